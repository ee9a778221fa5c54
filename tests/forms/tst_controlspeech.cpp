// What the controls tell a screen reader through the announcer, seen as the
// platform's bridge gets it: the find dialog's count, its rows and its focus,
// and the page control's turns.

#include "forms/finddialog.h"
#include "forms/pagecontrol.h"

#include "accessibilityevents.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

using accessibility::announced;
using accessibility::seen;

namespace {

std::vector<forms::FoundRow> rowsFor(const QString &text)
{
    const std::vector<forms::FoundRow> all{{{"A 1", "alpha"}, 1}, {{"A 2", "alps"}, 2}, {{"B 1", "beta"}, 3}};
    std::vector<forms::FoundRow> found;
    for (const forms::FoundRow &row : all)
        if (!text.isEmpty() && row.columns[1].startsWith(text))
            found.push_back(row);
    return found;
}

struct Dialog {
    QWidget owner;
    forms::FindDialog dialog{"Find", "Name:", rowsFor, &owner};

    // Active, as a dialog the user works in is: in a window without the
    // keyboard, the list takes the focus for itself as a key moves its row.
    Dialog()
    {
        owner.resize(600, 400);
        owner.show();
        dialog.open();
        if (QTest::qWaitForWindowActive(&dialog))
            seen.clear();
    }
    QLineEdit *line() const { return dialog.line(); }
    // Whether the list, or any row of it, was said to have the focus.
    bool listClaimedFocus() const
    {
        return std::any_of(seen.begin(), seen.end(), [this](const accessibility::Seen &s) {
            return s.type == QAccessible::Focus && s.object == dialog.list();
        });
    }
};

} // namespace

class TestControlSpeech : public accessibility::EventsTest
{
    Q_OBJECT
private slots:
    // A word typed at speed is one count, said once the list has settled,
    // and the focus stays in the line however the rows change.
    void theCountIsSaidOnceTheListSettles()
    {
        Dialog d;
        QVERIFY(d.dialog.isActiveWindow());
        QTest::keyClicks(d.line(), "al");
        QVERIFY(QTest::qWaitFor([] { return !announced().isEmpty(); }));
        QCOMPARE(announced(), QStringList{"Найдено: 2"});
        QCOMPARE(d.dialog.list()->topLevelItemCount(), 2);
        QVERIFY(!d.listClaimedFocus());

        QTest::keyClicks(d.line(), "z");
        QVERIFY(QTest::qWaitFor([] { return announced().size() == 2; }));
        QCOMPARE(announced().last(), "Ничего не найдено");
        // Emptied, the line finds nothing and says nothing of it.
        d.line()->clear();
        QTest::qWait(600);
        QCOMPARE(announced().size(), 2);
        QVERIFY(!d.listClaimedFocus());
    }

    void enterWithNothingFoundSaysSo()
    {
        Dialog d;
        QTest::keyClicks(d.line(), "q");
        QTest::keyClick(d.line(), Qt::Key_Return);
        QCOMPARE(announced(), QStringList{"Ничего не найдено"});
        QVERIFY(d.dialog.isVisible());
        QCOMPARE(d.dialog.chosen(), std::nullopt);
        // The count pending for the same list is not said again after it.
        QTest::qWait(600);
        QCOMPARE(announced(), QStringList{"Ничего не найдено"});
    }

    // Up and Down from the line move the list's current row: the row is said,
    // and the focus stays in the line.
    void aRowMovedToFromTheLineIsSaid()
    {
        Dialog d;
        QTest::keyClicks(d.line(), "al");
        QTest::keyClick(d.line(), Qt::Key_Down);
        QCOMPARE(announced(), QStringList{"A 2 alps"});
        QTest::keyClick(d.line(), Qt::Key_Down); // at the end: nothing moves, nothing is said
        QTest::qWait(600);
        QCOMPARE(announced(), QStringList{"A 2 alps"});
        QVERIFY(!d.listClaimedFocus());
    }

    // In the list itself, the current row has the focus as a reader knows it.
    void theFocusedListStillTellsItsCurrentRow()
    {
        Dialog d;
        QTest::keyClicks(d.line(), "al");
        QTRY_COMPARE(d.dialog.list()->topLevelItemCount(), 2);
        d.dialog.list()->setFocus();
        seen.clear();
        d.dialog.list()->setCurrentItem(d.dialog.list()->topLevelItem(1));
        QVERIFY(d.listClaimedFocus());
    }

    void aTurnedPageIsSaidByNameAndPlace()
    {
        QWidget window;
        window.resize(400, 300);
        auto *pages = new forms::PageControl(&window);
        pages->setGeometry(0, 0, 400, 300);
        for (const char *caption : {"Первая", "Вторая", "Третья"})
            pages->addPage(QString(), QString::fromUtf8(caption), QIcon());
        pages->setCurrentIndex(1); // not shown yet: as the window is built
        QVERIFY(announced().isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pages->turnPages(1);
        pages->tab(0)->click();
        QCOMPARE(announced(), (QStringList{"Третья, 3 из 3", "Первая, 1 из 3"}));
    }
};

QTEST_MAIN(TestControlSpeech)
#include "tst_controlspeech.moc"
