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
#include <string_view>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// Why the platform could not start. Asked for no platform in particular,
// or for a display one that is installed, the display is what failed
// (Windows has no display to miss: there the default is its own platform);
// asked for one that is not installed, the name and the ones there are say
// it; any other failed with its plugin's own words: the fatal message or,
// where that is Qt's general one, the plugin's last warning before it.
struct StartFailure {
    enum Kind { NoDisplay, NotInstalled, Failed } kind = NoDisplay;
    QStringList requested; // what QT_QPA_PLATFORM asks for; none for the default
    QStringList installed;
    QString platform; // the one that failed, or the default that is missing
    QString why;
};

StartFailure startFailure(const QString &fatal)
{
    StartFailure failure;
    failure.requested = requestedPlatforms();
    failure.installed = installedPlatforms();
    const auto isInstalled = [&](const QString &name) {
        return failure.installed.contains(name, Qt::CaseInsensitive);
    };
#ifdef Q_OS_WIN
    const QStringList tried =
        failure.requested.isEmpty() ? QStringList{QStringLiteral("windows")} : failure.requested;
#else
    if (failure.requested.isEmpty())
        return failure;
    const QStringList &tried = failure.requested;
#endif
    const auto found = std::find_if(tried.begin(), tried.end(), isInstalled);
    if (found == tried.end()) {
        failure.kind = StartFailure::NotInstalled;
        failure.platform = tried.join(QStringLiteral("\", \""));
        return failure;
    }
    if (found->compare(u"xcb", Qt::CaseInsensitive) == 0 ||
        found->startsWith(u"wayland", Qt::CaseInsensitive))
        return failure;

    failure.kind = StartFailure::Failed;
    failure.platform = *found;
    failure.why = fatal.section(u'\n', 0, 0);
    if (fatal.contains(u"no Qt platform plugin could be initialized")) {
        const auto said =
            std::find_if(g_held.rbegin(), g_held.rend(), [](const Held &m) { return m.type != QtDebugMsg; });
        failure.why = said != g_held.rend() ? said->text : QString();
    }
    failure.why = failure.why.simplified();
    return failure;
}

// The failure in one line for the terminal.
std::string inEnglish(const StartFailure &failure)
{
    QString line;
    switch (failure.kind) {
    case StartFailure::NoDisplay:
        line = QStringLiteral("it needs a graphical display, and none could be opened");
        break;
    case StartFailure::NotInstalled:
        line = QStringLiteral("no platform plugin \"%1\" is installed").arg(failure.platform);
        if (!failure.requested.isEmpty())
            line += QStringLiteral(" (QT_QPA_PLATFORM asks for it)");
        line += failure.installed.isEmpty()
                    ? QStringLiteral("; none is installed at all")
                    : QStringLiteral("; those installed are ") + failure.installed.join(QStringLiteral(", "));
        break;
    case StartFailure::Failed:
        line = QStringLiteral("the platform plugin \"%1\" failed to start").arg(failure.platform);
        if (!failure.why.isEmpty())
            line += QStringLiteral(": ") + failure.why;
        break;
    }
    return line.toStdString();
}

#ifdef Q_OS_WIN
// The failure for the message box a Windows program shows, in the
// program's language.
QString inRussian(const StartFailure &failure)
{
    QString text = QStringLiteral("Программа не может запуститься.\n\n");
    switch (failure.kind) {
    case StartFailure::NoDisplay:
    case StartFailure::NotInstalled:
        if (failure.requested.isEmpty())
            text +=
                QStringLiteral("Не найден модуль платформы Qt «%1»: его файла нет в папке platforms рядом с "
                               "программой.")
                    .arg(failure.platform);
        else
            text += QStringLiteral("Модуля платформы Qt «%1», который задан переменной QT_QPA_PLATFORM, нет.")
                        .arg(failure.platform);
        text += failure.installed.isEmpty()
                    ? QStringLiteral(" Других модулей платформы тоже нет.")
                    : QStringLiteral(" Есть модули: %1.").arg(failure.installed.join(QStringLiteral(", ")));
        break;
    case StartFailure::Failed:
        text += QStringLiteral("Модуль платформы Qt «%1» не запустился.").arg(failure.platform);
        if (!failure.why.isEmpty())
            text += QStringLiteral("\n\n") + failure.why;
        break;
    }
    return text + QStringLiteral("\n\nПереустановите программу.");
}

// Where no platform starts, Qt shows a message box of its own, in English,
// just before its fatal message. While the platform loads, this hook on the
// thread's windows keeps that box from being made, so that the program's
// own box, in Russian, is the one the user sees.
HHOOK g_refuseQtBox = nullptr;

LRESULT CALLBACK refuseQtBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && QGuiApplication::platformName().isEmpty()) {
        wchar_t name[16] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
        if (std::wstring_view(name) == L"#32770") // a dialog: the message box
            return 1;
    } else if (!QGuiApplication::platformName().isEmpty()) {
        // The platform started: nothing left to refuse.
        UnhookWindowsHookEx(std::exchange(g_refuseQtBox, nullptr));
        return 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void showStartFailure(const StartFailure &failure)
{
    if (g_refuseQtBox)
        UnhookWindowsHookEx(std::exchange(g_refuseQtBox, nullptr));
    const std::wstring text = inRussian(failure).toStdWString();
    const std::wstring title = QFileInfo(QString::fromLocal8Bit(g_program)).completeBaseName().toStdWString();
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
#endif

// While the platform plugin loads, hold its chatter back: if it fails,
// one plain line is all the user should see (on Windows, one box).
void holdMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        const StartFailure failure = startFailure(text);
        std::fprintf(stderr, "%s: cannot start: %s\n", g_program, inEnglish(failure).c_str());
        std::fflush(stderr);
#ifdef Q_OS_WIN
        showStartFailure(failure);
#endif
        std::_Exit(1);
    }
#ifdef Q_OS_WIN
    // Qt says why a plugin failed before it shows its box.
    if (!g_refuseQtBox)
        g_refuseQtBox = SetWindowsHookExW(WH_CBT, refuseQtBox, nullptr, GetCurrentThreadId());
#endif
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
