// A choice group: options chosen by a click, a digit, or the arrows and
// Enter; one choice taken per set of options, however the keys go; marks
// for the right option and a wrong one chosen.

#include "forms/choices.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

namespace {

using forms::ChoiceButton;

// Four named options in two columns, on a window that has the keyboard.
struct Grid {
    QWidget window;
    forms::ChoiceGroup *group = new forms::ChoiceGroup(&window);
    QSignalSpy chosen{group, &forms::ChoiceGroup::chosen};

    Grid()
    {
        const std::vector<forms::ChoiceGroup::Choice> choices = {
            {QStringLiteral("Один"), forms::Picture(), QString()},
            {QStringLiteral("Два"), forms::Picture(), QString()},
            {QString(), forms::Picture(), QStringLiteral("Рисунок 3")},
            {QStringLiteral("Четыре"), forms::Picture(), QString()},
        };
        group->setChoices(choices, 2, QSize(100, 30));
        window.show();
        group->button(0)->setFocus();
    }
    QList<int> answers() const
    {
        QList<int> a;
        for (const QList<QVariant> &args : chosen)
            a << args.at(0).toInt();
        return a;
    }
};

} // namespace

class tst_Choices : public QObject
{
    Q_OBJECT
private slots:
    void keysAndClicksChooseOnce_data()
    {
        QTest::addColumn<QString>(
            "keys"); // d<N>: the digit N; arrows l r u d; e: Enter; s: Space; c<N>: a click
        QTest::addColumn<int>("chosen");
        QTest::newRow("a digit") << "d3" << 2;
        QTest::newRow("a digit past the options") << "d5 d2" << 1;
        QTest::newRow("right and Enter") << "r e" << 1;
        QTest::newRow("down and Space") << "d s" << 2;
        QTest::newRow("down, right, Enter") << "d r e" << 3;
        QTest::newRow("left at the edge stays") << "l u e" << 0;
        QTest::newRow("a click") << "c4" << 3;
        QTest::newRow("a second answer is not taken") << "d1 d2 e c3" << 0;
    }
    void keysAndClicksChooseOnce()
    {
        QFETCH(QString, keys);
        QFETCH(int, chosen);
        Grid grid;
        QVERIFY(QTest::qWaitForWindowActive(&grid.window));
        for (const QString &k : keys.split(QLatin1Char(' '))) {
            QWidget *focus = QApplication::focusWidget();
            const QChar c = k.at(0);
            if (k.size() == 2 && c == QLatin1Char('d'))
                QTest::keyClick(focus, Qt::Key(Qt::Key_0 + k.at(1).digitValue()));
            else if (c == QLatin1Char('c'))
                QTest::mouseClick(grid.group->button(k.at(1).digitValue() - 1), Qt::LeftButton);
            else
                QTest::keyClick(focus, c == QLatin1Char('l')   ? Qt::Key_Left
                                       : c == QLatin1Char('r') ? Qt::Key_Right
                                       : c == QLatin1Char('u') ? Qt::Key_Up
                                       : c == QLatin1Char('d') ? Qt::Key_Down
                                       : c == QLatin1Char('e') ? Qt::Key_Return
                                                               : Qt::Key_Space);
        }
        QCOMPARE(grid.answers(), QList<int>{chosen});
        QVERIFY(!grid.group->isOpen());
    }

    // New options open the group again; the marks show what was right.
    void marksAndNewOptions()
    {
        Grid grid;
        QTest::mouseClick(grid.group->button(1), Qt::LeftButton);
        grid.group->mark(2, 1);
        QCOMPARE(grid.group->button(2)->mark(), ChoiceButton::Mark::Right);
        QCOMPARE(grid.group->button(1)->mark(), ChoiceButton::Mark::Wrong);
        QCOMPARE(grid.group->button(0)->mark(), ChoiceButton::Mark::None);
        grid.group->mark(2, 2); // chosen right: one mark
        QCOMPARE(grid.group->button(1)->mark(), ChoiceButton::Mark::None);

        const std::vector<forms::ChoiceGroup::Choice> two = {
            {QStringLiteral("А"), forms::Picture(), QString()},
            {QStringLiteral("Б"), forms::Picture(), QString()}};
        grid.group->setChoices(two, 1, QSize(100, 30));
        QVERIFY(grid.group->isOpen());
        QCOMPARE(grid.group->count(), 2);
        QCOMPARE(grid.group->button(1)->mark(), ChoiceButton::Mark::None);
        QTest::mouseClick(grid.group->button(1), Qt::LeftButton);
        QCOMPARE(grid.answers(), QList<int>({1, 1}));
    }

    // Names for a screen reader: the text, or the name given instead.
    void accessibleNames()
    {
        Grid grid;
        QCOMPARE(grid.group->button(0)->accessibleName(), QStringLiteral("Один"));
        QCOMPARE(grid.group->button(2)->accessibleName(), QStringLiteral("Рисунок 3"));
        grid.group->setAccessibleName(QStringLiteral("Какой это знак?"));
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(grid.group);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Какой это знак?"));
        QCOMPARE(group->childCount(), 4);
    }
};

QTEST_MAIN(tst_Choices)
#include "tst_choices.moc"
