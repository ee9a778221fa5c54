// The main window as start-up builds it: pages, boxes, geometry, show sign.

#include "forms/imagelist.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/resources.h"
#include "forms/shell.h"
#include "support.h"
#include "window.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>

namespace {

using support::kPrompt;

} // namespace

// Compares the main window, reached through m_window, with literal expectations for its pages,
// tabs, boxes, geometry and fonts. A slot with a _data partner runs once per row that the partner
// adds, and its QFETCH names and types must match the columns there. Sections are numbered from 1
// while pages, tabs and the lists from allBoxes() are indexed from 0, hence the recurring section
// - 1. The start-up refusal test leaves m_window alone and runs the program as a separate process,
// judging it by its exit status and standard error.
class TestMainWindow : public support::WindowTest
{
    Q_OBJECT

private slots:
    void startsWithEveryBoxPrompting()
    {
        // These are memo numbers, not section numbers: Memo2 is the box of section 6. Going from 1
        // to 8 reaches the same eight boxes either way.
        for (int n = 1; n <= 8; ++n) {
            forms::Memo *box = m_window->memo(n);
            QCOMPARE(box->lines(), kPrompt);
            QCOMPARE(box->toPlainText(), QStringLiteral("Описание знака!!!\n"));
        }
        QCOMPARE(m_window->pages()->currentIndex(), 0);
        QCOMPARE(m_window->pages()->page(0)->objectName(), QStringLiteral("TabSheet1"));
    }

    void pagesFollowTheSectionTable_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRect>("boxPlace");
        QTest::addColumn<int>("icon"); // the tab's, in the image list
        // QRect takes x, y, width and height, so the usual box ends at y 460 + 100 = 560. Section
        // 5's starts 10 lower and is 5 shorter, ending at 470 + 95 = 565.
        const QRect usual(32, 460, 681, 100);
        // clang-format off
        QTest::newRow("1")            << 1 << "TabSheet1" << "Memo1" << usual                   << 11;
        // From here to section 5 the box number runs one ahead of the section, because Memo2
        // belongs to section 6; from 7 on the two agree again. The icon is section + 3 for
        // sections 2 to 7, while 1 and 8 take 11 and 12.
        QTest::newRow("2")            << 2 << "TabSheet2" << "Memo3" << usual                   << 5;
        QTest::newRow("3")            << 3 << "TabSheet3" << "Memo4" << usual                   << 6;
        QTest::newRow("4")            << 4 << "TabSheet4" << "Memo5" << usual                   << 7;
        QTest::newRow("5 sits lower") << 5 << "TabSheet5" << "Memo6" << QRect(32, 470, 681, 95) << 8;
        QTest::newRow("6 owns Memo2") << 6 << "TabSheet6" << "Memo2" << usual                   << 9;
        QTest::newRow("7")            << 7 << "TabSheet7" << "Memo7" << usual                   << 10;
        QTest::newRow("8")            << 8 << "TabSheet8" << "Memo8" << usual                   << 12;
        // clang-format on
    }
    void pagesFollowTheSectionTable()
    {
        QFETCH(int, section);
        QFETCH(QString, page);
        QFETCH(QString, box);
        QFETCH(QRect, boxPlace);
        QFETCH(int, icon);
        QWidget *sheet = m_window->pages()->page(section - 1);
        QCOMPARE(sheet->objectName(), page);
        // Searching under the sheet, not the whole window, proves that the box lies on this page;
        // a box of that name on another page would give null here.
        auto *memo = sheet->findChild<forms::Memo *>(box);
        QVERIFY(memo);
        // The lookup by section must arrive at the very same widget as the lookup by object name.
        QCOMPARE(memo, m_window->box(section));
        QCOMPARE(memo->geometry(), boxPlace);
        QAbstractButton *tab = m_window->pages()->tab(section - 1);
        QCOMPARE(tab->text(), forms::fromUtf8(catalogue::sectionOf(section)->caption));
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and their pixels
        // compared.
        QCOMPARE(support::pixels(tab->icon(), QIcon::Normal, 16),
                 support::pixels(forms::ImageList(QStringLiteral(":/icons/imagelist.png"), 16).icon(icon),
                                 QIcon::Normal, 16));
    }

    void windowHasItsDesignedGeometry()
    {
        QCOMPARE(m_window->form()->client()->size(), QSize(746, 619));
        // The client area starts right below the menu bar, so the bar's height adds to the form
        // and takes nothing from the 619 pixels of the client.
        QCOMPARE(m_window->form()->client()->mapTo(m_window->form(), QPoint(0, 0)).y(),
                 m_window->menuBar()->height());
        QCOMPARE(m_window->pages()->geometry(), QRect(0, 0, 745, 617));
        QCOMPARE(m_window->form()->windowTitle(), QStringLiteral("Ладевир РФ 2006"));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(m_window->form()->minimumSize(), m_window->form()->maximumSize());
        const Qt::WindowFlags flags = m_window->form()->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    // The boards reach x 736 and section 5's box ends at y 565: every page must
    // keep that much room below the tabs, with the font actually in use.
    void everyTabVisibleAndEveryPageRoomy()
    {
        forms::PageControl *pc = m_window->pages();
        QCOMPARE(pc->count(), 8);
        // Collects the distinct y positions of the tabs; its size is the number of rows they are
        // laid out in.
        QSet<int> rows;
        for (int i = 0; i < pc->count(); ++i) {
            QAbstractButton *tab = pc->tab(i);
            QVERIFY(tab->isVisible());
            QVERIFY2(pc->rect().contains(tab->geometry()), qPrintable(tab->text()));
            QVERIFY(!tab->icon().isNull());
            rows.insert(tab->y());
            QWidget *page = pc->page(i);
            // A page must include x 736, counted from 0, which takes a width of 737. The height of
            // 565 is where section 5's box ends.
            QVERIFY2(page->width() >= 737 && page->height() >= 565,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(i).arg(page->width()).arg(page->height())));
            // Checked against each tab in turn, so the page has to start below the lowest row, not
            // just below the first. QRect::bottom() is top + height - 1: a tab at y 20 that is 20
            // high gives 39.
            QVERIFY(page->mapTo(pc, QPoint(0, 0)).y() >= tab->geometry().bottom());
        }
        QVERIFY(rows.size() >= 2);
    }

    void showSignFillsOnlyItsOwnSectionsBox_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("lines");
        QTest::newRow("tile 1, one line") << 1 << 1 << 1;
        QTest::newRow("tile 3, two lines") << 3 << 1 << 2;
        QTest::newRow("tile 44 goes to Memo2") << 44 << 6 << 1;
        QTest::newRow("tile 68, three lines") << 68 << 3 << 3;
        QTest::newRow("tile 110, four lines") << 110 << 4 << 4;
    }
    void showSignFillsOnlyItsOwnSectionsBox()
    {
        QFETCH(int, tile);
        QFETCH(int, section);
        QFETCH(int, lines);
        // Focus is put in section 1's box so that the end of the test can tell whether filling
        // another section's box moved it.
        forms::Memo *first = m_window->box(1);
        first->setFocus();
        const QList<QStringList> before = m_window->allBoxes();

        m_window->form()->showSign(tile);
        m_window->form()->showSign(tile); // a refill, not a longer list
        const QList<QStringList> after = m_window->allBoxes();
        // For tile 44 the list at index 5 must have one line, and the other seven must equal what
        // they held before.
        for (int s = 1; s <= 8; ++s) {
            if (s == section)
                QCOMPARE(after[s - 1].size(), lines);
            else
                QCOMPARE(after[s - 1], before[s - 1]);
        }
        const QString caption =
            QString::fromStdString(catalogue::captionLine(*catalogue::entryOf(tile)->figure));
        QCOMPARE(after[section - 1].first(), caption);
        forms::Memo *box = m_window->box(section);
        // The text closes with a line break that lines() does not count: tile 1 gives one line
        // although its text ends in a newline.
        QVERIFY(box->toPlainText().endsWith(QLatin1Char('\n')));
        // The caret at the start, where a screen reader's reading begins.
        QCOMPARE(box->textCursor().position(), 0);
        QVERIFY(!box->textCursor().hasSelection());
        // The page stays at the first even when the filled box is on another one, as with tile 44
        // on page index 5.
        QCOMPARE(m_window->pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void switchingPagesKeepsEveryBox()
    {
        m_window->form()->showSign(68);
        m_window->form()->showSign(44);
        const QList<QStringList> before = m_window->allBoxes();
        // The tour passes the pages of both filled boxes, index 2 for sign 68 in section 3 and
        // index 5 for sign 44 in section 6, and ends on the page it began with.
        for (int i : {2, 0, 5, 7, 4, 0})
            m_window->pages()->setCurrentIndex(i);
        QCOMPARE(m_window->allBoxes(), before);
        QCOMPARE(m_window->pages()->currentIndex(), 0);
    }

    void clickingATabShowsItsPage()
    {
        forms::PageControl *pc = m_window->pages();
        QTest::mouseClick(pc->tab(4), Qt::LeftButton);
        QCOMPARE(pc->currentIndex(), 4);
        QVERIFY(pc->page(4)->isVisible());
        QVERIFY(!pc->page(0)->isVisible());
        QVERIFY(pc->tab(4)->isChecked());
        QVERIFY(!pc->tab(0)->isChecked());
    }

    void boxesAreReadOnlyButSelectable()
    {
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        // The keys go straight to the box, so the menu's shortcuts play no part; the unchanged
        // lines show that the box itself refuses typing and deleting.
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->lines(), kPrompt);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // QTextCursor::selectedText() gives line breaks as U+2029, not as a newline, so the
        // expected text ends in ParagraphSeparator.
        QCOMPARE(box->textCursor().selectedText(),
                 QStringLiteral("Описание знака!!!") + QChar::ParagraphSeparator);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // The boxes are in the window font, bold, and the bold shows: their text
    // lays clearly more ink than in the same face's regular. CTest runs this
    // suite also with fontconfig set-ups that hide every face but one
    // (app/fonts/); LADEVIR_FONT then names the face and size the window
    // must have taken.
    void boxesAreInTheWindowFontInBold()
    {
        const QFont window = m_window->form()->font();
        const QFontInfo used(window);
        const QString face = used.family().section(QStringLiteral(" ["), 0, 0); // without its foundry
        qInfo("window font: %s, %d px", qPrintable(face), used.pixelSize());
        // The expected value has the form "face size" with the size in pixels. Where the variable
        // is unset or empty this check is skipped and the rest still runs.
        if (const QString expected = qEnvironmentVariable("LADEVIR_FONT"); !expected.isEmpty())
            QCOMPARE(QStringLiteral("%1 %2").arg(face).arg(used.pixelSize()), expected);
        for (int section = 1; section <= catalogue::kSectionCount; ++section) {
            const QFont font = m_window->box(section)->font();
            QVERIFY(font.bold());
            QCOMPARE(font.family(), window.family());
            QCOMPARE(font.pixelSize(), window.pixelSize());
        }

        forms::Memo *box = m_window->box(1);
        // Sums the darkness of the whole grabbed widget: a white pixel adds 0, a black one 255, a
        // grey of 200 adds 55. Frame and scroll bar are counted too, so a figure means something
        // only after the empty box's ink is subtracted.
        const auto ink = [box] {
            const QImage image = box->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    sum += 255 - image.constScanLine(y)[x];
            return sum;
        };
        box->setCursorWidth(0); // the caret blinks
        const qint64 bold = ink();
        QFont regular = box->font();
        regular.setBold(false);
        box->setFont(regular);
        const qint64 plain = ink();
        // Clearing comes last, since both measurements of the text need it in place. What is left
        // is the ink of the box alone.
        box->clear();
        const qint64 empty = ink();
        // Bold must lay at least 5/4 of the regular ink, written as products to stay in integers:
        // if regular text adds 1000, bold needs 1250 or more.
        QVERIFY2(
            4 * (bold - empty) >= 5 * (plain - empty),
            qPrintable(
                QStringLiteral("text ink %1 in bold, %2 in regular").arg(bold - empty).arg(plain - empty)));
    }

    // Where the platform cannot start the program says why in one line and
    // ends with status 1: no display, or a platform that is not installed.
    void refusesToStartWithoutAPlatform_data()
    {
        // An empty platform or display leaves that variable unset. Each text in said must occur in
        // the message; unsaid must not, and when empty it is not checked.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("unsaid");
        // The platform this test runs on is one that is installed, wherever it runs.
        const QString here = QGuiApplication::platformName();
        const QStringList noDisplay{QStringLiteral("graphical display")};
        QTest::newRow("no display") << QString() << QString() << noDisplay << QString();
        QTest::newRow("no server there") << QString() << QStringLiteral(":97531") << noDisplay << QString();
        QTest::newRow("xcb asked for, no server there")
            << QStringLiteral("xcb") << QStringLiteral(":97531") << noDisplay << QString();
        // A wrong platform name must be reported as such, with the installed ones listed, and not
        // be put down to a missing display, although there is no server at this one either.
        QTest::newRow("unknown platform")
            << QStringLiteral("bogus") << QStringLiteral(":97531")
            << QStringList{QStringLiteral("\"bogus\""), QStringLiteral("those installed are "), here}
            << QStringLiteral("graphical display");
        // The variable may list several platforms separated by semicolons, each with options after
        // a colon. The message has to quote the bare names, so "size" must not show up in it.
        QTest::newRow("unknown platforms, with options")
            << QStringLiteral("bogus:size=1;nothere") << QString()
            << QStringList{QStringLiteral("\"bogus\", \"nothere\""), here} << QStringLiteral("size");
    }
    void refusesToStartWithoutAPlatform()
    {
        QFETCH(QString, platform);
#ifdef Q_OS_WIN
        // Windows has no display to miss, and there the program says why in a
        // message box that waits to be closed: tst_startfailure_win closes it.
        QSKIP("no display to miss on Windows; the message box is tst_startfailure_win's");
#endif
        QFETCH(QString, display);
        QFETCH(QStringList, said);
        QFETCH(QString, unsaid);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child inherits the environment of the test run. These three are removed first so
        // that the row alone decides which platform and display it sees.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(LADEVIR_EXE), {});
        QVERIFY(app.waitForFinished(20000));
        // Checked before the exit code, which means something only if the process ended by itself
        // and did not crash.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 1);
        // Empty parts are dropped, so the closing newline does not count as a second line. Any
        // further output on standard error, a warning for instance, fails the size check below.
        const QStringList lines =
            QString::fromLocal8Bit(app.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        const QString &line = lines.first();
        QVERIFY2(line.contains(QStringLiteral("cannot start: ")), qPrintable(line));
        for (const QString &text : said)
            QVERIFY2(line.contains(text), qPrintable(line));
        if (!unsaid.isEmpty())
            QVERIFY2(!line.contains(unsaid), qPrintable(line));
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
