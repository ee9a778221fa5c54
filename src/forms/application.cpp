#include "forms/application.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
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

// The platforms QT_QPA_PLATFORM asks for, in the order Qt tries them and
// without their options; none when it is unset and Qt takes its default.
QStringList requestedPlatforms()
{
    QStringList names;
    const QStringList entries = qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (!name.isEmpty())
            names += name;
    }
    return names;
}

// The platform names the installed plugins answer to, read from each
// plugin's metadata in the folders Qt searches; no plugin is loaded.
QStringList installedPlatforms()
{
    const auto paths = [](const char *variable) {
        return qEnvironmentVariable(variable).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    };
    QStringList dirs = paths("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &dir : paths("QT_PLUGIN_PATH"))
        dirs += dir + QStringLiteral("/platforms");
    dirs += QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");

    QStringList keys;
    for (const QString &dir : std::as_const(dirs)) {
        const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
        for (const QFileInfo &file : files) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.filePath()).metaData().value(u"MetaData").toObject();
            const QJsonArray names = meta.value(u"Keys").toArray();
            for (const QJsonValue &name : names)
                keys += name.toString();
        }
    }
    keys.removeAll(QString());
    keys.removeDuplicates();
    keys.sort(Qt::CaseInsensitive);
    return keys;
}

// Why the platform could not start, in one line for the user. Asked for no
// platform in particular, or for a display one that is installed, the
// display is what failed; asked for one that is not installed, the name
// and the ones there are say it; any other is given its plugin's own words:
// the fatal message or, where that is Qt's general one, the plugin's last
// warning before it.
std::string startFailure(const QString &fatal)
{
    const QStringList requested = requestedPlatforms();
    const QStringList installed = installedPlatforms();
    const auto isInstalled = [&](const QString &name) {
        return installed.contains(name, Qt::CaseInsensitive);
    };
    const auto found = std::find_if(requested.begin(), requested.end(), isInstalled);
    const QString noDisplay = QStringLiteral("it needs a graphical display, and none could be opened");

    if (requested.isEmpty())
        return noDisplay.toStdString();
    if (found == requested.end()) {
        QString line =
            QStringLiteral("no platform plugin \"%1\" is installed (QT_QPA_PLATFORM asks for it); ")
                .arg(requested.join(QStringLiteral("\", \"")));
        line += installed.isEmpty()
                    ? QStringLiteral("none is installed at all")
                    : QStringLiteral("those installed are ") + installed.join(QStringLiteral(", "));
        return line.toStdString();
    }
    if (found->compare(u"xcb", Qt::CaseInsensitive) == 0 ||
        found->startsWith(u"wayland", Qt::CaseInsensitive))
        return noDisplay.toStdString();

    QString why = fatal.section(u'\n', 0, 0);
    if (fatal.contains(u"no Qt platform plugin could be initialized")) {
        const auto said =
            std::find_if(g_held.rbegin(), g_held.rend(), [](const Held &m) { return m.type != QtDebugMsg; });
        why = said != g_held.rend() ? said->text : QString();
    }
    QString line = QStringLiteral("the platform plugin \"%1\" failed to start").arg(*found);
    if (!why.simplified().isEmpty())
        line += QStringLiteral(": ") + why.simplified();
    return line.toStdString();
}

// While the platform plugin loads, hold its chatter back: if it fails,
// one plain line is all the user should see.
void holdMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot start: %s\n", g_program, startFailure(text).c_str());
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
    installQtTranslations();
    return app;
}

namespace {

// Qt's texts are wanted only once one of its standard menus or dialogs
// opens, which many runs never do; so the file is read on the first text
// asked for. The file is read by a translator of its own, never installed,
// so that reading it posts no language change to every window.
class QtTranslations final : public QTranslator
{
public:
    QtTranslations(QString file, QObject *parent) : QTranslator(parent), m_file(std::move(file)) {}

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Installing asks at once which way the language reads, and Russian
        // reads left to right: no reason to read the file yet.
        if (qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        // Texts may be asked for from any thread. A file that does not load
        // leaves Qt's own English texts, as no file would.
        std::call_once(m_read, [this] { static_cast<void>(m_texts.load(m_file)); });
        return m_texts.translate(context, sourceText, disambiguation, n);
    }

private:
    QString m_file;
    mutable std::once_flag m_read;
    mutable QTranslator m_texts;
};

} // namespace

bool installQtTranslations()
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFileInfo::exists(file))
        return false;
    return QCoreApplication::installTranslator(new QtTranslations(file, QCoreApplication::instance()));
}

} // namespace forms
