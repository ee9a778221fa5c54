// Saving a file whole or not at all: the old file stays until the new one
// is complete, and each kind of failure says what went wrong and leaves
// nothing behind. Run by savefile.sh, which gives a read-only folder and a
// full one.

#include "forms/savefile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QString folderFrom(const char *variable)
{
    const QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty())
        qFatal("%s is not set: run the test through savefile.sh", variable);
    return folder;
}

} // namespace

class tst_SaveFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_scratch;

private slots:
    // While the new file is written the old one is as it was; then it is the new one.
    void replacesOnlyOnceComplete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("знаки.pdf"));
        write(path, "old");
        bool checked = false;
        const QString error = forms::saveWhole(path, [&](QIODevice &out) {
            out.write("new, ");
            checked = contents(path) == "old";
            out.write("whole");
            return true;
        });
        QCOMPARE(error, QString());
        QVERIFY(checked);
        QCOMPARE(contents(path), QByteArray("new, whole"));
        QCOMPARE(filesIn(dir.path()), QStringList{"знаки.pdf"});
    }

    // A document that could not be made leaves the old file, and no other.
    void failedWriteKeepsTheOld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        write(path, "old");
        const QString error = forms::saveWhole(path, [](QIODevice &out) {
            out.write("half");
            return false;
        });
        QVERIFY(error.startsWith("Не удалось сохранить файл «old.pdf»"));
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(filesIn(dir.path()), QStringList{"old.pdf"});
    }

    void faults_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("read-only folder") << folderFrom("LADEVIR_READONLY_DIR") << "old.pdf"
                                          << "нет права записи в папку";
        QTest::newRow("full disk") << folderFrom("LADEVIR_FULL_DIR") << "old.pdf"
                                   << "на диске не хватает места";
        QTest::newRow("name too long") << m_scratch.path() << QString(200, QChar(0x44F)) + ".pdf"
                                       << "недопустимое имя файла";
        QTest::newRow("no such folder") << m_scratch.filePath("нет") << "new.pdf"
                                        << "не найдена";
    }
    // Each says why, in its message, and leaves every file as it was.
    void faults()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, said);
        const QStringList before = filesIn(folder);
        const QString path = QDir(folder).filePath(name);
        const QByteArray old = contents(path);
        // A megabyte, more than the full folder holds, written as a PDF
        // writer writes: without looking at what each write returns.
        const QString error = forms::saveWhole(path, [](QIODevice &out) {
            const QByteArray block(64 * 1024, 'x');
            for (int i = 0; i < 16; ++i)
                out.write(block);
            return true;
        });
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(name)),
                 qPrintable(error));
        QVERIFY2(error.contains(said), qPrintable(error));
        QCOMPARE(filesIn(folder), before);
        QCOMPARE(contents(path), old);
    }
};

QTEST_GUILESS_MAIN(tst_SaveFile)
#include "tst_savefile.moc"
