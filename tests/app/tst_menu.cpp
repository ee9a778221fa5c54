// The main menu: its items, their single-key shortcuts and access keys, with
// the shell replaced by a recorder.

#include "app/buildsettings.h"
#include "catalogue/boards.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/imagelist.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "support.h"
#include "window.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QtTest>

namespace {

using support::kHelp;
using support::pixels;

const QString kHomePage = QStringLiteral(LADEVIR_HOME_PAGE);
const QString kMail = QStringLiteral("mailto:" LADEVIR_AUTHOR_EMAIL);

// Every action of the menu bar in display order, submenus after their item.
QList<QAction *> menuActions(QMenuBar *bar)
{
    QList<QAction *> all;
    for (QAction *top : bar->actions()) {
        all << top;
        if (QMenu *menu = top->menu())
            all << menu->actions();
    }
    return all;
}

} // namespace

class TestMenu : public support::WindowTest
{
    Q_OBJECT

    QWindow *mainWindow() const { return m_window->handle(); }
    QAction *action(const char *name) const { return m_window->action(name); }

    // What the drop-down menus were given before any window was made.
    const QFont m_startingMenuFont = QApplication::font("QMenu");

private slots:
    // The window font is the default for text Qt lays out on its own; the
    // drop-down menus, windows of their own, keep the font they had.
    void menusKeepTheirFontWhileTheWindowFontIsTheDefault()
    {
        QCOMPARE(QFont().family(), forms::windowFont().family());
        QCOMPARE(QFont().pixelSize(), forms::windowFont().pixelSize());
        for (QAction *top : m_window->menuBar()->actions()) {
            QVERIFY(top->menu());
            QCOMPARE(top->menu()->font(), m_startingMenuFont);
        }
    }

    void menuShowsItsItemsInOrder()
    {
        QStringList names;
        for (QAction *a : menuActions(m_window->menuBar()))
            names << a->objectName();
        QCOMPARE(names,
                 QStringList({"N1", "N9", "N10", "N11", "N12", "N2", "N3", "N4", "N5", "N6", "N8", "N7"}));
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("parent"); // empty: on the menu bar
        QTest::addColumn<int>("icon");       // index in the icon set, -1 none
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("accessKey"); // Alt+ this, in its menu
        // clang-format off
        QTest::newRow("N1") << "N1" << "Файл"              << ""   << -1 << ""     << "Alt+Ф";
        QTest::newRow("N9") << "N9" << "Найти знак…"       << "N1" << -1 << "Ctrl+F" << "Alt+Н";
        QTest::newRow("N10") << "N10" << "Проверить себя…" << "N1" << -1 << "Ctrl+T" << "Alt+П";
        QTest::newRow("N11") << "N11" << "Печать…"         << "N1" << -1 << "Ctrl+P" << "Alt+Е";
        QTest::newRow("N12") << "N12" << "Сохранить в PDF…" << "N1" << -1 << ""    << "Alt+С";
        QTest::newRow("N2") << "N2" << "Выход"             << "N1" <<  3 << "Esc"  << "Alt+В";
        QTest::newRow("N3") << "N3" << "Помощь"            << ""   << -1 << ""     << "Alt+П";
        QTest::newRow("N4") << "N4" << "Справка"           << "N3" <<  4 << "F1"   << "Alt+С";
        QTest::newRow("N5") << "N5" << "Домашняя страница" << "N3" <<  2 << "Home" << "Alt+Д";
        QTest::newRow("N6") << "N6" << "Написать автору"   << "N3" <<  1 << "Ins"  << "Alt+Н";
        QTest::newRow("N8") << "N8" << ""                  << "N3" << -1 << ""     << "";
        QTest::newRow("N7") << "N7" << "О программе"       << "N3" <<  0 << "F6"   << "Alt+О";
        // clang-format on
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, parent);
        QFETCH(int, icon);
        QFETCH(QString, shortcut);
        QFETCH(QString, accessKey);
        QAction *a = m_window->find<QAction>(item);
        QCOMPARE(a->isSeparator(), item == QLatin1String("N8"));
        QCOMPARE(QString(a->text()).remove(QLatin1Char('&')), caption);
        QCOMPARE(QKeySequence::mnemonic(a->text()).toString(), accessKey);
        QCOMPARE(a->shortcut().toString(QKeySequence::NativeText), shortcut);
        if (parent.isEmpty()) {
            QVERIFY(m_window->menuBar()->actions().contains(a));
            QVERIFY(a->menu());
        } else {
            QVERIFY(action(qPrintable(parent))->menu()->actions().contains(a));
        }
        if (icon < 0) {
            QVERIFY(a->icon().isNull());
        } else {
            QVERIFY(!a->icon().isNull());
            QCOMPARE(pixels(a->icon(), QIcon::Normal, 16),
                     pixels(forms::ImageList(QStringLiteral(":/icons/imagelist.png"), 16).icon(icon),
                            QIcon::Normal, 16));
        }
    }

    // Shortcuts are matched before the focused control: Home and Insert run
    // their commands even in a description box, whose caret stays put.
    void shortcutsHandTheirTargetToTheShell_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("section"); // whose box has the focus; 0: none has
        // An editable box asks for Home and the keypad keys itself; the claim
        // of the menu must still win.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("target");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        // clang-format off
        QTest::newRow("F1")                        << int(Qt::Key_F1)     << none   << 0 << false << kHelp;
        QTest::newRow("Home")                      << int(Qt::Key_Home)   << none   << 0 << false << kHomePage;
        QTest::newRow("Ins")                       << int(Qt::Key_Insert) << none   << 0 << false << kMail;
        QTest::newRow("F1 in Memo1")               << int(Qt::Key_F1)     << none   << 1 << false << kHelp;
        QTest::newRow("Home in Memo1")             << int(Qt::Key_Home)   << none   << 1 << false << kHomePage;
        QTest::newRow("Ins in Memo1")              << int(Qt::Key_Insert) << none   << 1 << false << kMail;
        QTest::newRow("Home in Memo4, third page") << int(Qt::Key_Home)   << none   << 3 << false << kHomePage;
        QTest::newRow("Ins in Memo6, fifth page")  << int(Qt::Key_Insert) << none   << 5 << false << kMail;
        QTest::newRow("keypad Home in Memo1")      << int(Qt::Key_Home)   << keypad << 1 << false << kHomePage;
        QTest::newRow("keypad Ins in Memo1")       << int(Qt::Key_Insert) << keypad << 1 << false << kMail;
        QTest::newRow("Home, editable Memo1")      << int(Qt::Key_Home)   << none   << 1 << true  << kHomePage;
        QTest::newRow("Ins, editable Memo1")       << int(Qt::Key_Insert) << none   << 1 << true  << kMail;
        QTest::newRow("keypad Home, editable")     << int(Qt::Key_Home)   << keypad << 1 << true  << kHomePage;
        QTest::newRow("keypad Ins, editable")      << int(Qt::Key_Insert) << keypad << 1 << true  << kMail;
        // clang-format on
    }
    void shortcutsHandTheirTargetToTheShell()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, section);
        QFETCH(bool, editable);
        QFETCH(QString, target);
        forms::Memo *box = m_window->box(section ? section : 1);
        if (editable)
            box->setTextInteractionFlags(Qt::TextEditorInteraction);
        m_window->pages()->setCurrentIndex(section ? section - 1 : 0);
        m_window->form()->showSign(
            catalogue::boardOf(section ? section : 1).front().tile); // more than a line
        // The caret mid-line, neither at a start nor at the end.
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(5);
        box->setTextCursor(cursor);
        if (section) {
            box->setFocus();
            QCOMPARE(QApplication::focusWidget(), box);
        } else {
            box->clearFocus();
            QCOMPARE(QApplication::focusWidget(), nullptr);
        }
        const QString text = box->toPlainText();

        QTest::keyClick(mainWindow(), Qt::Key(key), modifiers);
        QCOMPARE(m_window->shell().targets, QStringList{target});
        QCOMPARE(box->textCursor().position(), 5);
        QCOMPARE(box->textCursor().anchor(), 5);
        QVERIFY(!box->overwriteMode());
        QCOMPARE(box->toPlainText(), text);
        QVERIFY(m_window->form()->isVisible());
    }

    // The keys that are no shortcut still reach the box.
    void otherKeysStillMoveTheCaret()
    {
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        QTest::keyClick(mainWindow(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
        QTest::keyClick(mainWindow(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(box->textCursor().position(), 0);
        QVERIFY(m_window->shell().targets.isEmpty());
    }

    void escapeClosesTheWindowAtOnce_data()
    {
        QTest::addColumn<int>("section"); // whose box has the focus
        QTest::addColumn<bool>("boxShownBefore");
        QTest::newRow("Memo1") << 1 << false;
        QTest::newRow("Memo8, last page") << 8 << false;
        QTest::newRow("after the box was shown") << 1 << true;
    }
    void escapeClosesTheWindowAtOnce()
    {
        QFETCH(int, section);
        QFETCH(bool, boxShownBefore);
        if (boxShownBefore)
            QVERIFY(m_window->withAboutBoxOpen([this] { m_window->okButton()->click(); }));
        m_window->pages()->setCurrentIndex(section - 1);
        m_window->box(section)->setFocus();
        QTest::keyClick(mainWindow(), Qt::Key_Escape);
        QVERIFY(!m_window->form()->isVisible()); // no event loop ran: nothing was asked
        QVERIFY(m_window->about()->isHidden());
        QVERIFY(m_window->shell().targets.isEmpty());
    }

    void menuItemsRunTheirCommands()
    {
        action("N4")->trigger();
        action("N5")->trigger();
        action("N6")->trigger();
        QCOMPARE(m_window->shell().targets, QStringList({kHelp, kHomePage, kMail}));
        action("N2")->trigger();
        QVERIFY(!m_window->form()->isVisible());
    }

    // Alt alone and F10 take the menu bar into keyboard mode on its first
    // menu, from the box; Esc then leaves the mode, not the program. F10
    // held down takes it there once, not in and out with each repeat.
    void altAndF10TakeTheMenuBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats");
        QTest::newRow("Alt") << int(Qt::Key_Alt) << 0;
        QTest::newRow("F10") << int(Qt::Key_F10) << 0;
        QTest::newRow("F10 held") << int(Qt::Key_F10) << 3;
    }
    void altAndF10TakeTheMenuBar()
    {
        QFETCH(int, key);
        QFETCH(int, repeats);
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        if (key == Qt::Key_Alt) {
            QTest::keyPress(mainWindow(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(mainWindow(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            QTest::simulateEvent(mainWindow(), true, key, {}, QString(), false);
            for (int repeat = 0; repeat < repeats; ++repeat)
                QTest::simulateEvent(mainWindow(), true, key, {}, QString(), true);
            QTest::simulateEvent(mainWindow(), false, key, {}, QString(), false);
        }
        QCOMPARE(m_window->menuBar()->activeAction(), action("N1"));
        QCOMPARE(QApplication::focusWidget(), m_window->menuBar());
        QTest::keyClick(mainWindow(), Qt::Key_Escape);
        QVERIFY(m_window->form()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(m_window->menuBar()->activeAction(), nullptr);
    }

    // The access keys are underlined while Alt is held and in a menu reached
    // from the keyboard; not otherwise, nor in one opened with the mouse.
    void accessKeysUnderlinedOnlyFromTheKeyboard()
    {
        QMenuBar *bar = m_window->menuBar();
        QMenu *help = action("N3")->menu();
        const auto underlined = [&](const QWidget *w) {
            QCoreApplication::processEvents();
            return w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w) != 0;
        };
        m_window->box(1)->setFocus();
        QVERIFY(!underlined(bar));
        QVERIFY(!underlined(help));
        QTest::keyPress(mainWindow(), Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(underlined(bar));
        QVERIFY(underlined(help));
        QTest::keyRelease(mainWindow(), Qt::Key_Alt, Qt::NoModifier); // the bar in keyboard mode
        QVERIFY(underlined(bar));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!underlined(bar));

        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action("N3")).center());
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!underlined(help));
        help->hide();
    }

    // Held down, a key runs its command once; each new press runs it again.
    void autoRepeatRunsACommandOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        QTest::newRow("F1") << int(Qt::Key_F1) << kHelp;
        QTest::newRow("Home") << int(Qt::Key_Home) << kHomePage;
        QTest::newRow("Ins") << int(Qt::Key_Insert) << kMail;
    }
    void autoRepeatRunsACommandOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(4);
        box->setTextCursor(cursor);
        for (int press = 0; press < 2; ++press) {
            QTest::simulateEvent(mainWindow(), true, key, {}, QString(), false);
            for (int repeat = 0; repeat < 5; ++repeat)
                QTest::simulateEvent(mainWindow(), true, key, {}, QString(), true);
            QTest::simulateEvent(mainWindow(), false, key, {}, QString(), false);
        }
        QCOMPARE(m_window->shell().targets, QStringList({target, target}));
        QCOMPARE(box->textCursor().position(), 4); // the repeats reached no box either
    }

    // Qt's own texts in Russian: the box's context menu, for one. Their file
    // is read only once the first of them is wanted, not at start.
    void standardMenusAreInRussian()
    {
#ifdef Q_OS_LINUX
        // Qt maps a translation file while it holds its texts.
        const auto textsRead = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/qtbase_ru.qm");
        };
        QVERIFY(!textsRead());
#endif
        QVERIFY(forms::installQtTranslations());
#ifdef Q_OS_LINUX
        QVERIFY2(!textsRead(), "read before any text was wanted");
#endif
        std::unique_ptr<QMenu> menu(m_window->box(1)->createStandardContextMenu());
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QVERIFY2(texts.size() >= 2, qPrintable(texts.join('|')));
        for (const QString &text : texts)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(text));
#ifdef Q_OS_LINUX
        QVERIFY(textsRead());
#endif
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
