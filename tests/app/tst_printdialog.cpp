// «Печать…» and «Сохранить в PDF…»: the dialog as the main window opens it,
// and the PDFs it writes, read back with poppler's tools.

#include "app/Unit1.h"
#include "app/printdialog.h"
#include "app/trainerdialog.h"
#include "catalogue/catalogue.h"
#include "support.h"
#include "window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

template <typename T> T *in(const QWidget *dialog, const QString &name)
{
    T *found = dialog->findChild<T *>(name);
    if (!found)
        qFatal("the print dialog has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// What a tool says on its standard output; the test fails where it cannot run.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// Text with every run of white space made one space: lines are broken where the page needs.
QString spaced(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString pdfInfo(const QString &pdf, const char *field)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The pictures' resolutions as pdfimages lists them: each image's smaller ppi.
QList<double> imageResolutions(const QString &pdf)
{
    QList<double> found;
    const QStringList rows = QString::fromUtf8(run(QStringLiteral("pdfimages"), {"-list", pdf})).split('\n');
    for (const QString &row : rows.mid(2)) {
        const QStringList columns = row.simplified().split(' ');
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        if (columns.size() < 14 || columns[2] != QLatin1String("image"))
            continue;
        found << std::min(columns[12].toDouble(), columns[13].toDouble());
    }
    return found;
}

} // namespace

class tst_PrintDialog : public support::WindowTest
{
    Q_OBJECT

    PrintDialog *dialog() const { return m_window->form()->printDialog(); }

    bool withPrintOpen(QKeyCombination key, const std::function<void(PrintDialog &)> &whileOpen)
    {
        return m_window->withDialogOpen<PrintDialog>(
            key, [this] { return dialog(); }, whileOpen);
    }

    // The choices set as a user sets them.
    static void choose(PrintDialog &d, const QString &what, const QString &layout, bool large,
                       const QString &paper, bool landscape)
    {
        if (what.startsWith(QLatin1String("Section"))) {
            in<QRadioButton>(&d, QStringLiteral("SomeSections"))->setChecked(true);
            for (const QString &s : what.split(QLatin1Char(',')))
                in<QCheckBox>(&d, s)->setChecked(true);
        } else {
            in<QRadioButton>(&d, what)->setChecked(true);
        }
        in<QRadioButton>(&d, layout)->setChecked(true);
        in<QCheckBox>(&d, QStringLiteral("Large"))->setChecked(large);
        auto *papers = in<QComboBox>(&d, QStringLiteral("Paper"));
        papers->setCurrentIndex(papers->findText(paper));
        in<QRadioButton>(&d, landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"))
            ->setChecked(true);
    }

private slots:
    // Nothing of it is made until it first opens, from Ctrl+P or either
    // command; then it is the main window's, modal, kept, and Esc closes it.
    void opensFromCtrlPAndTheMenu()
    {
        QVERIFY(!dialog());
        m_window->pages()->setCurrentIndex(2);
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P, [&](PrintDialog &d) {
            QCOMPARE(d.parentWidget(), m_window->form());
            QVERIFY(d.isModal());
            QVERIFY(in<QRadioButton>(&d, QStringLiteral("ThisSection"))->isChecked());
            QVERIFY(
                in<QRadioButton>(&d, QStringLiteral("ThisSection"))->text().endsWith("Запрещающие знаки"));
            QVERIFY(!in<QRadioButton>(&d, QStringLiteral("MySigns"))->isEnabled()); // nothing missed yet
            QVERIFY(in<QPushButton>(&d, QStringLiteral("Print"))->isDefault());
            // The keyboard is on the command's button once the dialog has it.
            QVERIFY(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
            QCOMPARE(QApplication::focusWidget(), in<QPushButton>(&d, QStringLiteral("Print")));
            QVERIFY(d.width() <= 1024 && d.frameGeometry().height() <= 768);
            QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
            QVERIFY(d.isHidden());
        }));
        QVERIFY(m_window->form()->isVisible()); // Esc closed the dialog only
        // «Сохранить в PDF…» from the menu: the same dialog, saving by default.
        PrintDialog *first = dialog();
        bool saves = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!first->isVisible())
                return;
            poll.stop();
            saves = in<QPushButton>(first, QStringLiteral("SavePdf"))->isDefault();
            first->reject();
        });
        poll.start();
        m_window->action("N12")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !poll.isActive() && first->isHidden(); }));
        QCOMPARE(dialog(), first);
        QVERIFY(saves);
    }

    // Tab goes round every control, a radio group once, by its chosen
    // button; Space chooses, Enter presses the focused button, PgUp steps back.
    void theKeyboardReachesEverything()
    {
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P, [&](PrintDialog &d) {
            QVERIFY(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
            QStringList reached;
            for (int i = 0; i < 40; ++i) {
                reached << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QStringList expected{"ThisSection", "Table",   "Large", "Paper",   "Portrait",
                                 "Print",       "SavePdf", "Close", "Preview", "NextPage"};
            for (int s = 1; s <= catalogue::kSectionCount; ++s)
                expected << QStringLiteral("Section%1").arg(s);
            for (const QString &name : expected)
                QVERIFY2(reached.contains(name), qPrintable(reached.join(' ')));

            QVERIFY(in<QRadioButton>(&d, QStringLiteral("Table"))->isChecked());
            auto *cards = in<QRadioButton>(&d, QStringLiteral("Cards"));
            QVERIFY(cards->text().contains(QStringLiteral("&К")));
            cards->setFocus();
            QTest::keyClick(cards, Qt::Key_Space);
            QVERIFY(cards->isChecked());
            QVERIFY(d.printout().longEdgeDuplex());

            auto *next = in<QPushButton>(&d, QStringLiteral("NextPage"));
            next->setFocus();
            QTest::keyClick(next, Qt::Key_Return);
            QCOMPARE(d.currentPage(), 1);
            QCOMPARE(in<QLabel>(&d, QStringLiteral("PageNumber"))->text(), "Страница 2 из 12 (обороты)");
            QTest::keyClick(next, Qt::Key_PageUp);
            QCOMPARE(d.currentPage(), 0);
        }));
    }

    // A sign missed in the trainer can be printed by «Мои ошибки».
    void printsTheTrainersMistakes()
    {
        QVERIFY(m_window->withDialogOpen<TrainerDialog>(
            Qt::CTRL | Qt::Key_T, [this] { return m_window->form()->trainer(); },
            [](TrainerDialog &t) {
                in<QRadioButton>(&t, QStringLiteral("Kind0"))->setChecked(true);
                QTest::keyClick(t.windowHandle(), Qt::Key_Return);
                const catalogue::Question &q = *t.session().round()->current();
                QTest::keyClick(t.windowHandle(), Qt::Key(Qt::Key_1 + (q.right + 1) % 4));
            }));
        const std::vector<int> missed = m_window->form()->trainer()->session().mistakes();
        QCOMPARE(missed.size(), std::size_t(1));
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P, [&](PrintDialog &d) {
            auto *mine = in<QRadioButton>(&d, QStringLiteral("MySigns"));
            QVERIFY(mine->isEnabled());
            mine->setChecked(true);
            const std::vector<forms::PrintEntry> entries = d.chosenEntries();
            QCOMPARE(entries.size(), std::size_t(1));
            QCOMPARE(entries[0].number, QString::fromUtf8(catalogue::labelOf(missed[0])->figure->number));
            QCOMPARE(d.printout().pageCount(), 1);
        }));
    }

    // Cancelled, the save dialog leaves nothing; a failed save says why in a message.
    void cancelledOrFailedSavesWriteNothing()
    {
        QTemporaryDir dir;
        int asked = 0;
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P, [&](PrintDialog &d) {
            d.setAskFileName([&](QWidget *parent, const QString &suggested) {
                ++asked;
                [&] {
                    QCOMPARE(parent, &d);
                    QVERIFY(suggested.endsWith(".pdf"));
                }();
                return QString();
            });
            QTest::mouseClick(in<QPushButton>(&d, QStringLiteral("SavePdf")), Qt::LeftButton);
            QCOMPARE(asked, 1);
            QVERIFY(QDir(dir.path()).isEmpty());

            const QString nowhere = dir.filePath(QStringLiteral("missing/out.pdf"));
            d.setAskFileName([&](QWidget *, const QString &) { return nowhere; });
            QString said;
            QTimer::singleShot(0, &d, [&] {
                QVERIFY(QTest::qWaitFor(
                    [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }));
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                said = box->text();
                box->reject();
            });
            QTest::mouseClick(in<QPushButton>(&d, QStringLiteral("SavePdf")), Qt::LeftButton);
            QVERIFY2(said.contains("не найдена"), qPrintable(said));
            QVERIFY(QDir(dir.path()).isEmpty());
        }));
    }

    // The PDF of each kind of choice: its pages, every text as text, every
    // picture as outlines, the title and creator.
    void pdfs_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<std::vector<int>>("sections"); // what it holds; none: all
        QTest::addColumn<int>("pages");
        // clang-format off
        QTest::newRow("this section, table")      << "ThisSection"        << "Table" << false << "A4"     << false << std::vector<int>{3}    << 4;
        QTest::newRow("two sections, landscape")  << "Section1,Section2"  << "Table" << false << "Letter" << true  << std::vector<int>{1, 2} << 9;
        QTest::newRow("all signs, table")         << "AllSigns"           << "Table" << false << "A4"     << false << std::vector<int>{}     << 27;
        QTest::newRow("section 2, cards")         << "Section2"           << "Cards" << false << "A4"     << false << std::vector<int>{2}    << 4;
        QTest::newRow("section 2, cards, landscape") << "Section2"        << "Cards" << false << "Letter" << true  << std::vector<int>{2}    << 4;
        QTest::newRow("section 2, large cards")   << "Section2"           << "Cards" << true  << "A4"     << false << std::vector<int>{2}    << 18;
        QTest::newRow("section 2, large table")   << "Section2"           << "Table" << true  << "A4"     << false << std::vector<int>{2}    << 3;
        // clang-format on
    }
    void pdfs()
    {
        QFETCH(QString, what);
        QFETCH(QString, layout);
        QFETCH(bool, large);
        QFETCH(QString, paper);
        QFETCH(bool, landscape);
        QFETCH(std::vector<int>, sections);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("знаки.pdf"));
        m_window->pages()->setCurrentIndex(2);
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P, [&](PrintDialog &d) {
            choose(d, what, layout, large, paper, landscape);
            d.setAskFileName([&](QWidget *, const QString &) { return pdf; });
            QTest::mouseClick(in<QPushButton>(&d, QStringLiteral("SavePdf")), Qt::LeftButton);
        }));
        QVERIFY(QFileInfo::exists(pdf));
        // To look at: LADEVIR_PRINT_SHOTS=folder keeps a copy of each.
        if (const QString keep = qEnvironmentVariable("LADEVIR_PRINT_SHOTS"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QString::fromUtf8(QTest::currentDataTag()) + ".pdf"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"знаки.pdf"});
        QCOMPARE(pdfInfo(pdf, "Pages").toInt(), pages);
        QCOMPARE(pdfInfo(pdf, "Creator"), QStringLiteral("Ладевир РФ 2006"));
        QVERIFY(pdfInfo(pdf, "Title").startsWith("Дорожные знаки — "));
        QVERIFY(pdfInfo(pdf, "Page size").contains(paper, Qt::CaseInsensitive));

        // In the order painted, so that cards side by side are not read across.
        const QString text = spaced(QString::fromUtf8(run(QStringLiteral("pdftotext"), {"-raw", pdf, "-"})));
        const std::vector<forms::PrintEntry> entries = signEntries(sections);
        for (const forms::PrintEntry &e : entries) {
            QVERIFY2(text.contains(e.number), qPrintable(e.number));
            QVERIFY2(text.contains(spaced(e.caption)), qPrintable(e.caption));
            for (const QString &line : e.lines)
                QVERIFY2(text.contains(spaced(line)), qPrintable(line));
        }
        // The pictures are outlines, no image at any resolution (that they
        // are drawn is aPageLooksAsItShould's).
        QCOMPARE(imageResolutions(pdf), QList<double>{});
    }

    // One page as poppler draws it, against the reference looked at by eye:
    // section 3's table, its first page.
    void aPageLooksAsItShould()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        m_window->pages()->setCurrentIndex(2);
        QVERIFY(withPrintOpen(Qt::CTRL | Qt::Key_P,
                              [&](PrintDialog &d) { QCOMPARE(d.savePdfTo(pdf), QString()); }));
        run(QStringLiteral("pdftoppm"), {"-r", "40", "-f", "1", "-l", "1", "-png", "-singlefile", pdf,
                                         dir.filePath(QStringLiteral("page"))});
        const QImage drawn =
            QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
        const QImage reference = QImage(QStringLiteral(LADEVIR_TEST_DATA "/section3-table-page1.png"))
                                     .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!reference.isNull());
        QCOMPARE(drawn.size(), reference.size());
        // Drawn alike it differs by nothing; one picture left out costs 0.43,
        // one line of text 0.65: a little room for antialiasing alone.
        const double differs = support::difference(drawn, reference);
        QVERIFY2(differs < 0.25, qPrintable(QString::number(differs)));
    }
};

QTEST_MAIN(tst_PrintDialog)
#include "tst_printdialog.moc"
