// «Найти знак…» in the main window: Ctrl+F, a word or a number, Enter, and
// the sign is shown as a click on its tile shows it, on its own page, with
// the keyboard on its tile and the focus frame round it.

#include "forms/board.h"
#include "forms/finddialog.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "support.h"
#include "window.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

// Types Cyrillic as a keyboard would, which QTest::keyClicks does only for ASCII.
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class tst_FindSign : public support::WindowTest
{
    Q_OBJECT

    // Presses Ctrl+F in the main window, wherever its focus is, and runs
    // `whileOpen` on the dialog inside its modal loop. Whatever it leaves open is closed
    // afterwards, so a fault fails the test instead of hanging it.
    bool withFindOpen(const std::function<void(forms::FindDialog &)> &whileOpen)
    {
        return m_window->withDialogOpen<forms::FindDialog>(
            Qt::CTRL | Qt::Key_F, [this] { return m_window->form()->findChild<forms::FindDialog *>(); },
            whileOpen);
    }

private slots:
    void dialogListsLabelsAndTitles()
    {
        QStringList rows;
        QString title;
        QWidget *owner = nullptr;
        bool filled = false;
        QVERIFY(withFindOpen([&](forms::FindDialog &dialog) {
            title = dialog.windowTitle();
            owner = dialog.parentWidget();
            type(dialog.line(), "обгон");
            filled = QTest::qWaitFor([&] { return dialog.list()->topLevelItemCount() > 0; });
            for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i)
                rows << dialog.list()->topLevelItem(i)->text(0) + " | " +
                            dialog.list()->topLevelItem(i)->text(1);
        }));
        QVERIFY(filled);
        QCOMPARE(title, "Найти знак");
        QCOMPARE(owner, m_window->form());
        // The titles that begin with the word first.
        QCOMPARE(rows,
                 (QStringList{"Рис. 3.20 | Обгон запрещен", "Рис. 3.22 | Обгон грузовым автомобилям запрещен",
                              "Рис. 3.21 | Конец зоны запрещения обгона",
                              "Рис. 3.23 | Конец зоны запрещения обгона грузовым автомобилям"}));
    }

    // `downs`: Down presses in the line before Enter. `focusBox`: the section whose
    // box has the keyboard when Ctrl+F is pressed, 0 for the window.
    void enterShowsTheSignOnItsPage_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("focusBox");
        QTest::addColumn<int>("tile");
        QTest::newRow("a word") << "обгон" << 0 << 0 << 86;
        QTest::newRow("the second row") << "обгон" << 1 << 0 << 88;
        QTest::newRow("a title before a description") << "пешеходн дорожк" << 0 << 0 << 112;
        QTest::newRow("a number in full") << "3.20" << 0 << 0 << 86;
        QTest::newRow("a label as its board shows it") << "Рис. 3.24" << 0 << 0 << 90;
        QTest::newRow("from a description box") << "1.1" << 0 << 4 << 1;
        QTest::newRow("a sign of section 6, in Memo2") << "6.3" << 0 << 0 << 46;
        QTest::newRow("variants, through the first tile") << "5.25" << 0 << 0 << 160;
        QTest::newRow("four lines") << "4.4" << 0 << 0 << 110;
    }
    void enterShowsTheSignOnItsPage()
    {
        QFETCH(QString, query);
        QFETCH(int, downs);
        QFETCH(int, focusBox);
        QFETCH(int, tile);
        const int section = catalogue::entryOf(tile)->section;
        if (focusBox) {
            m_window->pages()->setCurrentIndex(focusBox - 1);
            m_window->box(focusBox)->setFocus();
        }
        QList<QStringList> expected = m_window->allBoxes();
        expected[section - 1] = support::linesOf(tile);

        bool closed = false;
        QVERIFY(withFindOpen([&](forms::FindDialog &dialog) {
            type(dialog.line(), query);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(dialog.line(), Qt::Key_Down);
            QTest::keyClick(dialog.line(), Qt::Key_Return);
            closed = !dialog.isVisible();
        }));
        QVERIFY(closed);
        QCOMPARE(m_window->pages()->currentIndex(), section - 1);
        QCOMPARE(m_window->allBoxes(), expected);
        QVERIFY(m_window->form()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_window->form()));
        // The keyboard is on the found tile, on the board of its page, and the frame shows it.
        const auto *board = qobject_cast<const forms::Board *>(QApplication::focusWidget());
        QVERIFY(board);
        QCOMPARE(board->parentWidget(), m_window->pages()->page(section - 1));
        QVERIFY(board->currentTile());
        QCOMPARE(board->currentTile()->objectName(), QStringLiteral("Image%1").arg(tile));
        QVERIFY(board->showsFocusFrame());
    }

    // The frame is there before any key, also on a board that had the
    // keyboard without it, and the first arrow moves on from the found tile.
    void theFirstArrowMovesFromTheFoundTile()
    {
        forms::Board *board = m_window->board(3);
        m_window->showPageOf(86);
        board->setFocus(Qt::OtherFocusReason);
        QVERIFY(board->hasFocus());
        QVERIFY(!board->showsFocusFrame());
        const QImage unframed = board->grab().toImage();

        QVERIFY(withFindOpen([&](forms::FindDialog &dialog) {
            type(dialog.line(), "обгон");
            QTest::keyClick(dialog.line(), Qt::Key_Return);
        }));
        QVERIFY(QTest::qWaitForWindowActive(m_window->form()));
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->currentTile(), m_window->tile(86));
        QVERIFY(board->showsFocusFrame());
        QVERIFY(board->grab().toImage() != unframed);

        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Right);
        QCOMPARE(board->currentTile(), m_window->tile(87));
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Space);
        QCOMPARE(m_window->box(3)->lines(), support::linesOf(87));
    }

    // Esc closes the dialog and nothing else: not the program, not a page, not a box.
    void escapeChangesNothing()
    {
        m_window->form()->showSign(1);
        m_window->pages()->setCurrentIndex(1);
        const QList<QStringList> before = m_window->allBoxes();
        bool closed = false;
        QVERIFY(withFindOpen([&](forms::FindDialog &dialog) {
            type(dialog.line(), "обгон");
            QTest::keyClick(dialog.line(), Qt::Key_Escape);
            closed = !dialog.isVisible();
        }));
        QVERIFY(closed);
        QVERIFY(m_window->form()->isVisible());
        QCOMPARE(m_window->pages()->currentIndex(), 1);
        QCOMPARE(m_window->allBoxes(), before);
        // The window has the keyboard back: its own Esc still ends the program.
        QVERIFY(QTest::qWaitForWindowActive(m_window->form()));
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Escape);
        QVERIFY(!m_window->form()->isVisible());
    }
};

QTEST_MAIN(tst_FindSign)
#include "tst_findsign.moc"
