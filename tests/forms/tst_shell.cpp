// The desktop shell: what a command's target becomes on its way to the desktop.

#include "forms/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What QDesktopServices hands on, caught before it reaches the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

const QString kHelp = QStringLiteral("Help.chm");
const QString kHomePage = QStringLiteral("http://www.example.com/");
const QString kMail = QStringLiteral("mailto:author@example.com");

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // With the current directory gone there is no directory to put the name
    // in: the desktop gets the bare name, not a file in the root directory.
    void desktopShellHandsABareNameWhereTheDirectoryIsGone()
    {
#ifdef Q_OS_WIN
        QSKIP("On Windows a process's current directory cannot be removed");
#endif
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QString(), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        const QString started = QDir::currentPath();
        const auto back = qScopeGuard([&] {
            QDir::setCurrent(started);
            QDesktopServices::unsetUrlHandler(QString());
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        });
        {
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
        }
        QVERIFY(!QFileInfo::exists(QDir::currentPath()));
        forms::DesktopShell().open(kHelp);
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(kHelp)});
    }

    // A bare name is a file in the current directory at the moment of the
    // command, not where the program started.
    void desktopShellResolvesNamesInTheCurrentDirectory()
    {
#ifdef Q_OS_WIN
        QSKIP("On Windows the names go to the shell as they are, not through Qt (see realwindow_wine)");
#endif
        UrlRecorder recorder;
        for (const char *scheme : {"file", "http", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"file", "http", "mailto"})
                QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        });
        const QString started = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
        QTemporaryDir one;
        QTemporaryDir two;
        QVERIFY(one.isValid() && two.isValid());

        forms::DesktopShell shell;
        QVERIFY(QDir::setCurrent(one.path()));
        shell.open(kHelp);
        QVERIFY(QDir::setCurrent(two.path()));
        shell.open(kHelp);
        shell.open(kHomePage);
        shell.open(kMail);

        QCOMPARE(recorder.urls.size(), 4);
        QCOMPARE(recorder.urls[0], QUrl::fromLocalFile(QDir(one.path()).absoluteFilePath(kHelp)));
        QCOMPARE(recorder.urls[1], QUrl::fromLocalFile(QDir(two.path()).absoluteFilePath(kHelp)));
        QCOMPARE(recorder.urls[2].toString(), kHomePage);
        QCOMPARE(recorder.urls[3].toString(), kMail);
        QCOMPARE(recorder.urls[3].scheme(), QStringLiteral("mailto"));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
