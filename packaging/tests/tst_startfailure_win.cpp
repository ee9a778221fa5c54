// The Windows program where Qt's platform cannot start: one message box,
// the program's own, in Russian (Qt's English one never shows), the same
// reason in one line on standard error, and exit status 1 once the box is
// closed. Run on a copy of the portable folder, as a user would meet it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

struct Box {
    HWND window = nullptr;
    QString title;
    QString text;
};

struct Search {
    DWORD process;
    QList<Box> found;
};

BOOL CALLBACK collectBox(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (owner != search->process || !IsWindowVisible(window) || QString::fromWCharArray(name) != u"#32770")
        return TRUE;
    wchar_t title[256] = {};
    wchar_t text[2048] = {};
    GetWindowTextW(window, title, 256);
    GetDlgItemTextW(window, 0xFFFF, text, 2048);
    search->found.append({window, QString::fromWCharArray(title), QString::fromWCharArray(text)});
    return TRUE;
}

// The dialog windows of one process, with their titles and texts (a
// message box's text is its control 0xFFFF).
QList<Box> boxesOf(DWORD process)
{
    Search search{process, {}};
    EnumWindows(collectBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), to + u'/' + name))
            return false;
    for (const QString &name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!copyFolder(source.filePath(name), to + u'/' + name))
            return false;
    return true;
}

} // namespace

class TestStartFailure : public QObject
{
    Q_OBJECT

private slots:
    void oneRussianBox_data()
    {
        QTest::addColumn<QString>("removed");  // a file of the folder that is not there
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, if any
        QTest::addColumn<QStringList>("said"); // in the box
        QTest::addColumn<QString>("line");     // on standard error
        QTest::newRow("platform plugin missing")
            << "platforms/qwindows.dll" << QString()
            << QStringList{QStringLiteral("«windows»"), QStringLiteral("platforms")}
            << "cannot start: no platform plugin \"windows\" is installed; none is installed at all";
        QTest::newRow("unknown platform asked for")
            << QString() << "bogus"
            << QStringList{QStringLiteral("«bogus»"), QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("Есть модули: windows.")}
            << "cannot start: no platform plugin \"bogus\" is installed (QT_QPA_PLATFORM asks for it); those "
               "installed are windows";
    }
    void oneRussianBox()
    {
        QFETCH(QString, removed);
        QFETCH(QString, platform);
        QFETCH(QStringList, said);
        QFETCH(QString, line);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("ladevir"));
        QVERIFY(copyFolder(QStringLiteral(LADEVIR_PORTABLE_DIR), folder));
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(folder + u'/' + removed));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(folder);
        app.start(folder + QStringLiteral("/ladevir.exe"), {});
        QVERIFY(app.waitForStarted(20000));
        const DWORD pid = DWORD(app.processId());

        QList<Box> boxes;
        QTRY_VERIFY_WITH_TIMEOUT(!(boxes = boxesOf(pid)).isEmpty() || app.state() == QProcess::NotRunning,
                                 20000);
        QCOMPARE(boxes.size(), 1);
        const Box box = boxes.first();
        QCOMPARE(box.title, QStringLiteral("ladevir"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Программа не может запуститься.")),
                 qPrintable(box.text));
        for (const QString &words : said)
            QVERIFY2(box.text.contains(words), qPrintable(box.text));
        QVERIFY2(!box.text.contains(QStringLiteral("This application")), qPrintable(box.text));

        // Until it is closed the program waits; then it ends, and shows no other box.
        QVERIFY(!app.waitForFinished(500));
        PostMessageW(box.window, WM_COMMAND, IDOK, 0);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(app.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().trimmed().endsWith(line), qPrintable(lines.first()));
    }
};

QTEST_GUILESS_MAIN(TestStartFailure)
#include "tst_startfailure_win.moc"
