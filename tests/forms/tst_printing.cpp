// Printing through the module forms::print loads: what happens without it,
// that nothing of Qt's print support is in the process before the first
// print, and the print dialog, cancelled and accepted, printing to a PDF
// file (the seam) that poppler's tools read back.
//
// This program links no print support itself, so that the first case can
// look for it in the process; it reaches the dialog as a QDialog. Windows'
// print dialog is its own, no Qt widget, and offers no PDF file: there the
// module is only loaded, or refused.

#include "printjob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Runs `act` on the print dialog once it is the modal window, from inside
// its own loop; gives up after 20 s, with `seen` still false.
class OnDialog
{
public:
    explicit OnDialog(std::function<void(QDialog *)> act) : act_(std::move(act)) { deadline_.start(); }
    void arm()
    {
        QTimer::singleShot(10, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("QPrintDialog") && dialog->isVisible()) {
                seen = true;
                act_(dialog);
                // Closed all the same where a check of act's failed.
                if (dialog->isVisible())
                    dialog->reject();
            } else if (deadline_.elapsed() < 20000) {
                arm();
            }
        });
    }
    bool seen = false;

private:
    std::function<void(QDialog *)> act_;
    QElapsedTimer deadline_;
};

bool printSupportLoaded()
{
#ifdef Q_OS_WIN
    return GetModuleHandleW(L"Qt6PrintSupport.dll") != nullptr;
#else
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
#endif
}

QString moduleName()
{
    return QFileInfo(QStringLiteral(LADEVIR_PRINT_MODULE_FILE)).fileName();
}

// A plugin of Qt's: a library, without the module's entry point.
QString anotherLibrary()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("qoffscreen.dll");
#else
    const QString name = QStringLiteral("libqoffscreen.so");
#endif
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/") + name;
}

// A poppler tool's output for the file.
QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(pdfFile());
        forms::setPrintSeam({QStringLiteral(LADEVIR_PRINT_MODULE_FILE), pdfFile()});
    }
    void cleanup() { forms::setPrintSeam({}); }

    // Without a module that works, nothing is printed and the user is told why.
    void unavailableWithoutTheModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/") + moduleName()
                                 << QStringLiteral("Печать недоступна: не найден модуль печати");
        QTest::newRow("another library")
            << anotherLibrary() << QStringLiteral("Печать недоступна: модуль печати");
        QTest::newRow("no library") << QStringLiteral(LADEVIR_SOURCE_FILE)
                                    << QStringLiteral("Печать недоступна: модуль печати");
    }
    void unavailableWithoutTheModule()
    {
        QFETCH(QString, module);
        QFETCH(QString, message);
        QVERIFY(QFileInfo::exists(module) || module.startsWith(QStringLiteral("/nonexistent/")));
        forms::setPrintSeam({module, pdfFile()});
        QList<int> painted;
        QString error;
        if (!module.startsWith(QStringLiteral("/nonexistent/")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^forms::print: ")));
        QCOMPARE(forms::print(nullptr, printtest::sampleJob(&painted), &error),
                 forms::PrintOutcome::Unavailable);
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QVERIFY2(error.contains(moduleName()), qPrintable(error));
        QVERIFY(painted.isEmpty());
        QVERIFY(!QFileInfo::exists(pdfFile()));
        QVERIFY(!printSupportLoaded());
    }

    // The module and Qt's print support come in with the first print; the
    // dialog is the owner's window's, and modal; Cancel prints nothing. (A
    // PDF file is printed on one side: the duplex preset is seen in the print
    // system's test, tests/print/.)
    void cancelPrintsNothing()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows' own print dialog");
#endif
        QVERIFY2(!printSupportLoaded(), "Qt's print support was loaded before the first print");
        QWidget window;
        auto *inner = new QWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QList<int> painted;
        OnDialog onDialog([&](QDialog *dialog) {
            QCOMPARE(dialog->parentWidget(), &window);
            QVERIFY(dialog->isModal());
            dialog->reject();
        });
        onDialog.arm();
        QString error;
        QCOMPARE(forms::print(inner, printtest::sampleJob(&painted), &error), forms::PrintOutcome::Cancelled);
        QVERIFY(onDialog.seen);
        QVERIFY(painted.isEmpty());
        QVERIFY(!QFileInfo::exists(pdfFile()));
        QVERIFY(printSupportLoaded());
    }

    // Accepted, the dialog's pages are painted, in points, onto the job's
    // paper, and the document carries the job's title.
    void printsThePagesTheDialogChose_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("all") << 0 << 0 << QList<int>{0, 1};
        QTest::newRow("the second") << 2 << 2 << QList<int>{1};
    }
    void printsThePagesTheDialogChose()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, pages);
#ifdef Q_OS_WIN
        QSKIP("Windows' own print dialog");
#endif
        QList<int> painted;
        OnDialog onDialog([&](QDialog *dialog) {
            if (from > 0) {
                dialog->findChild<QAbstractButton *>(QStringLiteral("printRange"))->click();
                dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
                dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
            }
            dialog->accept();
        });
        onDialog.arm();
        QString error;
        QCOMPARE(forms::print(nullptr, printtest::sampleJob(&painted), &error), forms::PrintOutcome::Printed);
        QVERIFY(onDialog.seen);
        QCOMPARE(painted, pages);

        const QString info = poppler(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("\nPages: +%1\n").arg(pages.size()))),
                 qPrintable(info));
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("(^|\n)Title: +%1\n").arg(printtest::kTitle))),
            qPrintable(info));
        // A5 across: 210 × 148 mm.
        QVERIFY2(info.contains(QRegularExpression(
                     QStringLiteral("\nPage size: +595(\\.\\d+)? x (420|419\\.\\d+) pts"))),
                 qPrintable(info));

        // Each page's line, where the job put it: pdftotext's boxes are in
        // points from the page's corner, the margin included.
        const QString boxes = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile(), "-"});
        const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                     "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Страница</word>"));
        auto found = word.globalMatch(boxes);
        const qreal margin = printtest::kMargin * 72 / 25.4;
        for (int page : pages) {
            QVERIFY2(found.hasNext(), qPrintable(boxes));
            const auto match = found.next();
            QVERIFY2(qAbs(match.captured(1).toDouble() - (margin + printtest::kTextLeft)) < 2,
                     qPrintable(boxes));
            const qreal baseline = margin + printtest::kTextTop;
            QVERIFY2(match.captured(2).toDouble() < baseline && match.captured(3).toDouble() > baseline,
                     qPrintable(boxes));
            Q_UNUSED(page);
        }
        QVERIFY(!found.hasNext());
        const QString text = poppler(QStringLiteral("pdftotext"), {pdfFile(), "-"});
        for (int page : pages)
            QVERIFY2(text.contains(printtest::pageText(page)), qPrintable(text));
    }

    // A job without pages is refused before any dialog.
    void refusesAnEmptyJob()
    {
        forms::PrintJob job = printtest::sampleJob();
        job.pageCount = 0;
        QString error;
        QCOMPARE(forms::print(nullptr, job, &error), forms::PrintOutcome::Failed);
        QCOMPARE(error, QStringLiteral("Печатать нечего: в документе нет страниц."));
    }

private:
    QString pdfFile() const
    {
        return dir_.filePath(QStringLiteral("printed.pdf"));
    }
    QTemporaryDir dir_;
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
