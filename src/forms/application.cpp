#include "application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace forms {
namespace {

struct Held {
    QtMsgType type;
    QString text;
};
std::vector<Held> g_held;
QtMessageHandler g_previous = nullptr;
const char *g_program = "";

// While the platform plugin loads, hold its chatter back: if it fails,
// one plain line is all the user should see.
void holdMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot start: it needs a graphical display, and none could be opened\n",
                     g_program);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held.push_back({type, text});
}

} // namespace

std::unique_ptr<QApplication> startApplication(const char *programName, const Identity &identity)
{
    static std::string name = programName;
    static int argc = 1;
    static char *argv[] = {name.data(), nullptr};
    g_program = name.c_str();

    g_previous = qInstallMessageHandler(holdMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previous);
    for (const Held &m : g_held)
        g_previous ? g_previous(m.type, QMessageLogContext(), m.text)
                   : void(std::fprintf(stderr, "%s\n", qPrintable(m.text)));
    g_held.clear();

    const auto given = [](const char *text) { return text && *text; };
    if (given(identity.applicationName))
        QCoreApplication::setApplicationName(QString::fromUtf8(identity.applicationName));
    if (given(identity.organizationName))
        QCoreApplication::setOrganizationName(QString::fromUtf8(identity.organizationName));
    if (given(identity.version))
        QCoreApplication::setApplicationVersion(QString::fromUtf8(identity.version));
    if (given(identity.desktopFileName))
        QGuiApplication::setDesktopFileName(QString::fromUtf8(identity.desktopFileName));
    return app;
}

} // namespace forms
