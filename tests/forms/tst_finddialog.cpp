// The find dialog on its own: the list follows the line, the keys that move
// and choose, and what it gives back when it closes.

#include "forms/finddialog.h"

#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

using forms::FindDialog;
using forms::FoundRow;

namespace {

// Rows for whatever starts the words "alpha", "alps", "beta"; ids 1, 2, 3.
std::vector<FoundRow> rowsFor(const QString &text)
{
    const std::vector<FoundRow> all{{{"A 1", "alpha"}, 1}, {{"A 2", "alps"}, 2}, {{"B 1", "beta"}, 3}};
    std::vector<FoundRow> found;
    if (text.isEmpty())
        return found;
    for (const FoundRow &row : all)
        if (row.columns[1].startsWith(text))
            found.push_back(row);
    return found;
}

QStringList listed(const FindDialog &dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = dialog.list()->topLevelItem(i);
        rows << item->text(0) + '|' + item->text(1);
    }
    return rows;
}

QString current(const FindDialog &dialog)
{
    const QTreeWidgetItem *item = dialog.list()->currentItem();
    return item ? item->text(1) : QString();
}

// An owner window with a dialog open on it, as the program shows one.
struct Fixture {
    QWidget owner;
    std::unique_ptr<FindDialog> dialog;
    QStringList asked;

    Fixture()
    {
        owner.resize(600, 400);
        owner.show();
        dialog = std::make_unique<FindDialog>(
            "Find", "Name:",
            [this](const QString &text) {
                asked << text;
                return rowsFor(text);
            },
            &owner);
        dialog->open();
    }
    // Keys sent at once, as a burst that comes faster than the list is refilled.
    void type(const QString &text) { QTest::keyClicks(dialog->line(), text); }
    // Until the list is refilled for the line as it stands.
    bool caughtUp()
    {
        return QTest::qWaitFor([this] { return !asked.isEmpty() && asked.last() == dialog->line()->text(); });
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(dialog->line(), key, modifiers);
    }
};

} // namespace

class tst_FindDialog : public QObject
{
    Q_OBJECT
private slots:
    void listFollowsTheLine()
    {
        Fixture f;
        QVERIFY(listed(*f.dialog).isEmpty());
        f.type("al");
        QVERIFY(f.caughtUp());
        QCOMPARE(listed(*f.dialog), (QStringList{"A 1|alpha", "A 2|alps"}));
        QCOMPARE(current(*f.dialog), "alpha");
        f.type("p");
        f.key(Qt::Key_Down);
        QCOMPARE(current(*f.dialog), "alps");
        // A new list starts again from its first row.
        f.key(Qt::Key_Backspace);
        QVERIFY(f.caughtUp());
        QCOMPARE(current(*f.dialog), "alpha");
        f.type("z");
        QVERIFY(f.caughtUp());
        QVERIFY(listed(*f.dialog).isEmpty());
        QCOMPARE(f.dialog->list()->currentItem(), nullptr);
        f.dialog->line()->clear();
        QVERIFY(f.caughtUp());
        QVERIFY(listed(*f.dialog).isEmpty());
    }

    // Keys that come faster than the finder answers, a paste typed on or a
    // held Backspace, are one search for the line as they leave it.
    void aBurstOfKeysIsOneSearch()
    {
        Fixture f;
        f.type("alp");
        QVERIFY(f.caughtUp());
        QCOMPARE(f.asked, QStringList{"alp"});
        QCOMPARE(listed(*f.dialog), (QStringList{"A 1|alpha", "A 2|alps"}));
        for (int i = 0; i < 3; ++i)
            f.key(Qt::Key_Backspace);
        QVERIFY(f.caughtUp());
        QCOMPARE(f.asked, (QStringList{"alp", ""}));
        QVERIFY(listed(*f.dialog).isEmpty());
    }

    // A key that acts on the list, straight after a burst, acts on the list
    // the line asks for, not on the one before it.
    void theListCatchesUpBeforeAKeyActs_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Enter in the line") << false << int(Qt::Key_Return) << "beta" << 3;
        QTest::newRow("Enter in the list") << true << int(Qt::Key_Return) << "beta" << 3;
        QTest::newRow("Down in the line") << false << int(Qt::Key_Down) << "beta" << -1;
    }
    void theListCatchesUpBeforeAKeyActs()
    {
        QFETCH(bool, inList);
        QFETCH(int, key);
        QFETCH(QString, current);
        QFETCH(int, chosen);
        Fixture f;
        f.type("a");
        QVERIFY(f.caughtUp());
        f.key(Qt::Key_Backspace);
        f.type("b");
        QWidget *target = inList ? static_cast<QWidget *>(f.dialog->list()) : f.dialog->line();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(::current(*f.dialog), current);
        QCOMPARE(f.dialog->chosen(), chosen < 0 ? std::nullopt : std::optional<int>(chosen));
        QCOMPARE(f.asked, (QStringList{"a", "b"}));
    }

    // The list's keys, pressed in the line, move the current row and leave the line as it was.
    void movingFromTheLine_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("current");
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << "alps";
        QTest::newRow("down past the end") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "alps";
        QTest::newRow("down and up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "alpha";
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << "alpha";
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << "alps";
    }
    void movingFromTheLine()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, current);
        Fixture f;
        f.type("al");
        f.dialog->line()->setCursorPosition(1);
        for (int k : keys)
            f.key(Qt::Key(k));
        QCOMPARE(::current(*f.dialog), current);
        QCOMPARE(f.dialog->line()->text(), "al");
        QCOMPARE(f.dialog->line()->cursorPosition(), 1);
    }

    void choosing_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Enter in the line") << false << int(Qt::Key_Return) << 0 << 2;
        QTest::newRow("keypad Enter in the line")
            << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 2;
        QTest::newRow("Enter in the list") << true << int(Qt::Key_Return) << 0 << 2;
        QTest::newRow("Esc in the line") << false << int(Qt::Key_Escape) << 0 << -1;
        QTest::newRow("Esc in the list") << true << int(Qt::Key_Escape) << 0 << -1;
    }
    void choosing()
    {
        QFETCH(bool, inList);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, chosen);
        Fixture f;
        f.type("al");
        f.key(Qt::Key_Down);
        QWidget *target = inList ? static_cast<QWidget *>(f.dialog->list()) : f.dialog->line();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), chosen < 0 ? QDialog::Rejected : QDialog::Accepted);
        QCOMPARE(f.dialog->chosen(), chosen < 0 ? std::nullopt : std::optional<int>(chosen));
    }

    void doubleClickChooses()
    {
        Fixture f;
        f.type("a");
        QVERIFY(f.caughtUp());
        QTreeWidget *list = f.dialog->list();
        const QRect row = list->visualItemRect(list->topLevelItem(1));
        // As the platform delivers one: a click, then the second press as a double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(f.dialog->isVisible());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->chosen(), std::optional<int>(2));
    }

    // With nothing listed there is nothing to choose: Enter keeps the dialog open.
    void enterOnAnEmptyList()
    {
        Fixture f;
        f.key(Qt::Key_Return);
        f.type("q");
        f.key(Qt::Key_Return);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->chosen(), std::nullopt);
    }

    // It belongs to its owner, stays above it, and holds the rest of the program
    // off until it closes; the keyboard starts in the line.
    void modalOverItsOwner()
    {
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        FindDialog dialog("Find", "Name:", rowsFor, &owner);
        QVERIFY(dialog.isWindow());
        QCOMPARE(dialog.parentWidget(), &owner);
        // Looked at from inside the modal loop, compared once it has ended.
        QWidget *modal = nullptr, *focus = nullptr;
        QWindow *transientParent = nullptr;
        QTimer::singleShot(0, &dialog, [&] {
            modal = QApplication::activeModalWidget();
            focus = dialog.focusWidget();
            transientParent = dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
            QTest::keyClicks(dialog.line(), "b");
            QTest::keyClick(dialog.line(), Qt::Key_Return);
            dialog.reject(); // in case Enter did not close it
        });
        QCOMPARE(dialog.choose(), std::optional<int>(3));
        QCOMPARE(modal, &dialog);
        QCOMPARE(focus, dialog.line());
        QCOMPARE(transientParent, owner.windowHandle());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(tst_FindDialog)
#include "tst_finddialog.moc"
