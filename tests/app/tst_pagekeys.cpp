// Turning pages from the keyboard, and the tab row as a focus stop.

#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "support.h"
#include "window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

class TestPageKeys : public support::WindowTest
{
    Q_OBJECT

    forms::PageControl *pages() const { return m_window->pages(); }
    QWindow *window() const { return m_window->form()->windowHandle(); }

private slots:
    void keysTurnThePagesRound_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 0 << 1;
        QTest::newRow("Ctrl+Tab from the last") << int(Qt::Key_Tab) << ctrl << 7 << 0;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << 3 << 2;
        QTest::newRow("Ctrl+Shift+Tab from the first") << int(Qt::Key_Backtab) << ctrlShift << 0 << 7;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << 4 << 5;
        QTest::newRow("Ctrl+PgUp from the first") << int(Qt::Key_PageUp) << ctrl << 0 << 7;
    }
    // From the box, every box keeps its text and its caret, and the focus
    // goes to the new page's box.
    void keysTurnThePagesRound()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, from);
        QFETCH(int, to);
        m_window->form()->showSign(68);
        m_window->form()->showSign(3);
        pages()->setCurrentIndex(from);
        forms::Memo *box = m_window->box(from + 1);
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(2);
        box->setTextCursor(cursor);
        QList<QString> texts;
        QList<int> carets;
        for (int s = 1; s <= 8; ++s) {
            texts << m_window->box(s)->toPlainText();
            carets << m_window->box(s)->textCursor().position();
        }

        QTest::keyClick(window(), Qt::Key(key), modifiers);
        QCOMPARE(pages()->currentIndex(), to);
        QVERIFY(pages()->page(to)->isVisible());
        QVERIFY(!pages()->page(from)->isVisible());
        QVERIFY(pages()->tab(to)->isChecked());
        QCOMPARE(QApplication::focusWidget(), m_window->box(to + 1));
        for (int s = 1; s <= 8; ++s) {
            QCOMPARE(m_window->box(s)->toPlainText(), texts[s - 1]);
            QCOMPARE(m_window->box(s)->textCursor().position(), carets[s - 1]);
        }
    }

    QWidget *boardOf(int section) const
    {
        return m_window->box(section)->parentWidget()->findChild<forms::Board *>();
    }

    // Box, board, then the current tab, then the box again: one stop for the row.
    void tabRowIsOneStopAfterTheBoxAndBoard()
    {
        pages()->setCurrentIndex(2);
        QCOMPARE(QApplication::focusWidget(), m_window->box(3));
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boardOf(3));
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pages()->tab(2));
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_window->box(3));
        QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), pages()->tab(2));
    }

    // On the focused tab the arrows go to the neighbouring page, the focus
    // with them, stopping at either end.
    void arrowsOnTheTabRow()
    {
        pages()->tab(0)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pages()->tab(0));
        QTest::keyClick(window(), Qt::Key_Left);
        QCOMPARE(pages()->currentIndex(), 0);
        QTest::keyClick(window(), Qt::Key_Right);
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(pages()->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), pages()->tab(2));
        QVERIFY(pages()->page(2)->isVisible());
        QTest::keyClick(window(), Qt::Key_Left);
        QCOMPARE(pages()->currentIndex(), 1);
        // Tab still leaves the row for the new page's box.
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_window->box(2));
    }

    // A tab toggled without a click, as an accessibility client does it,
    // shows its page: tab and page never disagree.
    void toggledTabShowsItsPage()
    {
        pages()->tab(5)->toggle();
        QCOMPARE(pages()->currentIndex(), 5);
        QVERIFY(pages()->page(5)->isVisible());
        QVERIFY(!pages()->page(0)->isVisible());
        pages()->tab(5)->toggle(); // the checked tab of an exclusive row stays checked
        QVERIFY(pages()->tab(5)->isChecked());
        QCOMPARE(pages()->currentIndex(), 5);
    }

    // To a screen reader a tab is a page tab, selected while its page shows;
    // pressing it is a click.
    void accessibleTabs()
    {
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(pages()->tab(3));
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), pages()->tab(3)->text());
        QVERIFY(!tab->state().selected);
        QAccessibleActionInterface *actions = tab->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pages()->currentIndex(), 3);
        QVERIFY(pages()->page(3)->isVisible());
        QVERIFY(tab->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(pages()->tab(0))->state().selected);
    }

    void boxesAreNamedByTheirPage()
    {
        for (int s = 1; s <= 8; ++s) {
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_window->box(s));
            QVERIFY(box);
            QCOMPARE(box->text(QAccessible::Name),
                     QStringLiteral("Описание знака: ") + pages()->tab(s - 1)->text());
        }
    }
};

QTEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"
