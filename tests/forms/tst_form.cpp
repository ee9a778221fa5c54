// The form on its own: its borders, its client area below the menu bar, an
// owned form as its owner's dialog, the designed place of its frame, modal
// showing that returns when it is hidden and hands the keyboard back, Enter
// on the focused button, F10 and Alt into the menu bar, and the keys its
// commands claim.

#include "forms/form.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using forms::Form;

namespace {

constexpr QSize kClient(300, 200);
constexpr QRect kButtonPlace(10, 40, 75, 25);

// A form with a line and two buttons at fixed places, and a menu bar if asked.
struct Dialog {
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<Form> form;
    QLineEdit *line = nullptr;
    QPushButton *first = nullptr, *second = nullptr;
    QMenuBar *bar = nullptr;

    Dialog(Form::Border border, bool owned, bool menuBar = false)
    {
        if (owned) {
            owner = std::make_unique<QWidget>();
            owner->setGeometry(400, 300, 200, 100);
            new QLineEdit(owner.get());
        }
        form = std::make_unique<Form>(border, owner.get());
        form->setWindowTitle(QStringLiteral("Окно"));
        if (menuBar) {
            bar = new QMenuBar(form.get());
            bar->addMenu(QStringLiteral("&Файл"))->addAction(QStringLiteral("&Выход"));
            bar->addMenu(QStringLiteral("&Помощь"))->addAction(QStringLiteral("&Справка"));
            form->setMenuBar(bar);
        }
        form->setClientSize(kClient);
        line = new QLineEdit(form->client());
        line->setGeometry(10, 10, 100, 20);
        first = new QPushButton(QStringLiteral("Первая"), form->client());
        first->setGeometry(kButtonPlace);
        second = new QPushButton(QStringLiteral("Вторая"), form->client());
        second->setGeometry(kButtonPlace.translated(100, 0));
    }
    // The owner shown and active first, as a dialog's owner would be.
    bool showOwner() const
    {
        owner->show();
        owner->activateWindow();
        owner->findChild<QLineEdit *>()->setFocus();
        return QTest::qWaitForWindowActive(owner.get());
    }
    bool show() const
    {
        form->show();
        form->activateWindow();
        line->setFocus();
        return QTest::qWaitForWindowActive(form.get());
    }
    QWindow *handle() const { return form->windowHandle(); }
};

// Runs `whileOpen` inside the form's modal loop once the form shows and has
// the keyboard, having started the loop with `start`. Whatever it leaves
// open is hidden afterwards, and after 10 s at the latest, so that a fault
// fails the test instead of hanging it. False if the form never opened.
bool runWhileOpen(Form &form, const std::function<void()> &start, const std::function<void()> &whileOpen)
{
    bool ran = false;
    QTimer inside;
    inside.setInterval(0);
    QObject::connect(&inside, &QTimer::timeout, &form, [&] {
        if (!form.isVisible() || QApplication::activeWindow() != &form)
            return;
        inside.stop();
        ran = true;
        whileOpen();
        form.hide();
    });
    inside.start();
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &form, &QWidget::hide);
    rescue.start(10000);
    start();
    return QTest::qWaitFor([&] { return ran && form.isHidden(); }, 11000) && ran;
}

bool underlinesAccessKeys(const QWidget *w)
{
    QCoreApplication::processEvents();
    return w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w) != 0;
}

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    // Single: a fixed size, minimize and close. Sizeable: a frame that
    // resizes, close only. Owned, either is its owner's dialog: above it,
    // minimised with it (so no minimize button of its own), never
    // maximised. Whatever the frame does, the controls keep their places.
    void bordersAndOwners_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("fixed");
        const int single = int(Form::Border::Single), sizeable = int(Form::Border::Sizeable);
        QTest::newRow("Single") << single << false << true << true;
        QTest::newRow("Sizeable") << sizeable << false << false << false;
        QTest::newRow("Single, owned") << single << true << false << true;
        QTest::newRow("Sizeable, owned") << sizeable << true << false << false;
    }
    void bordersAndOwners()
    {
        QFETCH(int, border);
        QFETCH(bool, owned);
        QFETCH(bool, minimize);
        QFETCH(bool, fixed);
        Dialog d(Form::Border(border), owned);
        if (owned)
            QVERIFY(d.showOwner());
        QVERIFY(d.show());
        Form &form = *d.form;
        QVERIFY(form.isWindow());
        QCOMPARE(form.parentWidget(), d.owner.get());
        QCOMPARE(form.windowType(), owned ? Qt::Dialog : Qt::Window);
        QCOMPARE(form.windowHandle()->transientParent(), owned ? d.owner->windowHandle() : nullptr);
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
        QCOMPARE(form.client()->size(), kClient);

        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(told);
        QCOMPARE(told->role(), owned ? QAccessible::Dialog : QAccessible::Window);
        QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Окно"));

        QCOMPARE(form.minimumSize() == form.maximumSize(), fixed);
        for (QSize size : {QSize(500, 400), QSize(120, 80)}) {
            form.resize(size);
            QTRY_COMPARE(form.size(), fixed ? kClient : size);
            QCOMPARE(d.first->geometry(), kButtonPlace);
            QCOMPARE(d.line->geometry(), QRect(10, 10, 100, 20));
        }

        if (owned) {
            // As a window manager that offers it anyway would ask.
            for (Qt::WindowState enlarged : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
                form.setWindowState(enlarged);
                QTRY_COMPARE(form.windowState(), Qt::WindowNoState);
            }
        }
    }

    // A plain dialog framed as the forms are: a caption and a close button
    // only, named and titled, in the window font.
    void aFramedDialog()
    {
        QWidget owner;
        QDialog dialog(&owner);
        forms::frameDialog(dialog, QStringLiteral("Some"), QStringLiteral("Диалог"));
        QCOMPARE(dialog.objectName(), QStringLiteral("Some"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Диалог"));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QCOMPARE(dialog.font(), forms::windowFont());
    }

    // setClientSize sizes the area below the menu bar, where the controls are.
    void theClientAreaIsBelowTheMenuBar_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("Single") << int(Form::Border::Single) << false;
        QTest::newRow("Single, with a menu bar") << int(Form::Border::Single) << true;
        QTest::newRow("Sizeable") << int(Form::Border::Sizeable) << false;
        QTest::newRow("Sizeable, with a menu bar") << int(Form::Border::Sizeable) << true;
    }
    void theClientAreaIsBelowTheMenuBar()
    {
        QFETCH(int, border);
        QFETCH(bool, menuBar);
        Dialog d(Form::Border(border), false, menuBar);
        QVERIFY(d.show());
        const int barHeight = menuBar ? d.bar->height() : 0;
        QVERIFY(!menuBar || barHeight > 0);
        QCOMPARE(d.form->client()->mapTo(d.form.get(), QPoint(0, 0)), QPoint(0, barHeight));
        QCOMPARE(d.form->client()->size(), kClient);
        QCOMPARE(d.form->size(), d.form->client()->size() + QSize(0, barHeight));
    }

    // The outer corner goes exactly where it is told, before the first show
    // or after it, for a dialog too (neither centred on its owner nor moved
    // with it), and stays there when shown again.
    void theFrameGoesWhereItIsPlaced_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("afterShow");
        QTest::newRow("a window") << false << false;
        QTest::newRow("a window, placed when shown") << false << true;
        QTest::newRow("a dialog") << true << false;
        QTest::newRow("a dialog, placed when shown") << true << true;
    }
    void theFrameGoesWhereItIsPlaced()
    {
        QFETCH(bool, owned);
        QFETCH(bool, afterShow);
        Dialog d(Form::Border::Single, owned, true);
        if (owned)
            QVERIFY(d.showOwner());
        const QPoint place(37, 23);
        if (!afterShow)
            d.form->placeFrameAt(place);
        QVERIFY(d.show());
        if (afterShow)
            d.form->placeFrameAt(place);
        QTRY_COMPARE(d.form->frameGeometry().topLeft(), place);
        QCOMPARE(d.form->pos(), place);
        const QMargins frame = d.handle()->frameMargins();
        QCOMPARE(d.form->geometry().topLeft(), place + QPoint(frame.left(), frame.top()));
        d.form->hide();
        QVERIFY(d.show());
        QCOMPARE(d.form->frameGeometry().topLeft(), place);
    }

    // However it is hidden, the modal showing returns then, and whoever had
    // the keyboard has it back; meanwhile the owner takes no input.
    void showModalReturnsOnceHidden_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("later");
        for (bool later : {false, true}) {
            const char *way = later ? "later" : "at once";
            QTest::addRow("hidden, %s", way) << "hide" << later;
            QTest::addRow("closed, %s", way) << "close" << later;
            QTest::addRow("a button that hides it, %s", way) << "button" << later;
        }
    }
    void showModalReturnsOnceHidden()
    {
        QFETCH(QString, how);
        QFETCH(bool, later);
        Dialog d(Form::Border::Sizeable, true);
        QObject::connect(d.first, &QPushButton::clicked, d.form.get(), &QWidget::hide);
        QVERIFY(d.showOwner());
        auto *ownersLine = d.owner->findChild<QLineEdit *>();
        QVERIFY(ownersLine->hasFocus());

        bool modal = false, shown = false, ownerTyped = false;
        const int level = QThread::currentThread()->loopLevel();
        const auto start = [&] {
            if (later) {
                d.form->showModalLater();
                // Not before whoever asked is done.
                shown = d.form->isVisible();
            } else {
                d.form->showModal();
            }
        };
        QVERIFY(runWhileOpen(*d.form, start, [&] {
            modal = QApplication::activeModalWidget() == d.form.get();
            QTest::keyClick(d.owner->windowHandle(), Qt::Key_A);
            ownerTyped = !ownersLine->text().isEmpty();
            if (how == "hide")
                d.form->hide();
            else if (how == "close")
                d.form->close();
            else
                QTest::mouseClick(d.first, Qt::LeftButton);
        }));
        QVERIFY(modal);
        QVERIFY(!shown);
        QVERIFY(!ownerTyped);
        QVERIFY(d.form->isHidden());
        QCOMPARE(QThread::currentThread()->loopLevel(), level);
        QTRY_COMPARE(QApplication::activeWindow(), d.owner.get());
        QCOMPARE(QApplication::focusWidget(), ownersLine);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A form already on screen is not shown modally over itself.
    void showModalOnAShownFormDoesNothing()
    {
        Dialog d(Form::Border::Single, false);
        QVERIFY(d.show());
        bool nested = false;
        QTimer probe;
        const int level = QThread::currentThread()->loopLevel();
        connect(&probe, &QTimer::timeout, d.form.get(), [&] {
            if (QThread::currentThread()->loopLevel() > level) {
                nested = true;
                d.form->hide();
            }
        });
        probe.start(0);
        d.form->showModal();
        probe.stop();
        QVERIFY(!nested);
        QVERIFY(d.form->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Enter presses the button that has the focus, as the platform's
    // dialogs do, and nothing where no button has it; Esc leaves the form be.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus"); // "first", "second" or "line"
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("firstClicks");
        QTest::addColumn<int>("secondClicks");
        const Qt::KeyboardModifiers none, keypad = Qt::KeypadModifier;
        // clang-format off
        QTest::newRow("Enter on the first")        << "first"  << int(Qt::Key_Return) << none   << 1 << 0;
        QTest::newRow("keypad Enter on the first") << "first"  << int(Qt::Key_Enter)  << keypad << 1 << 0;
        QTest::newRow("Enter on the second")       << "second" << int(Qt::Key_Return) << none   << 0 << 1;
        QTest::newRow("Enter in the line")         << "line"   << int(Qt::Key_Return) << none   << 0 << 0;
        QTest::newRow("Esc on the first")          << "first"  << int(Qt::Key_Escape) << none   << 0 << 0;
        // clang-format on
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, firstClicks);
        QFETCH(int, secondClicks);
        Dialog d(Form::Border::Sizeable, false);
        QVERIFY(d.show());
        QWidget *focused = focus == "first"    ? static_cast<QWidget *>(d.first)
                           : focus == "second" ? static_cast<QWidget *>(d.second)
                                               : d.line;
        focused->setFocus(Qt::TabFocusReason);
        QSignalSpy first(d.first, &QPushButton::clicked), second(d.second, &QPushButton::clicked);
        QTest::keyClick(d.handle(), Qt::Key(key), modifiers);
        QCOMPARE(first.size(), firstClicks);
        QCOMPARE(second.size(), secondClicks);
        QVERIFY(d.form->isVisible());
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // F10 takes the menu bar into keyboard mode on its first menu, as Alt
    // pressed alone does; Esc then gives the keyboard back to where it was.
    void f10AndAltTakeTheMenuBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("menuBar");
        QTest::addColumn<bool>("taken");
        const Qt::KeyboardModifiers none, keypad = Qt::KeypadModifier, alt = Qt::AltModifier,
                                          shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // clang-format off
        QTest::newRow("F10")              << int(Qt::Key_F10) << none   << true  << true;
        QTest::newRow("keypad F10")       << int(Qt::Key_F10) << keypad << true  << true;
        QTest::newRow("Alt")              << int(Qt::Key_Alt) << alt    << true  << true;
        QTest::newRow("Shift+F10")        << int(Qt::Key_F10) << shift  << true  << false;
        QTest::newRow("Ctrl+F10")         << int(Qt::Key_F10) << ctrl   << true  << false;
        QTest::newRow("F10, no menu bar") << int(Qt::Key_F10) << none   << false << false;
        // clang-format on
    }
    void f10AndAltTakeTheMenuBar()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, menuBar);
        QFETCH(bool, taken);
        Dialog d(Form::Border::Single, false, menuBar);
        QVERIFY(d.show());
        QVERIFY(d.line->hasFocus());
        if (key == Qt::Key_Alt) {
            QTest::keyPress(d.handle(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(d.handle(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            QTest::keyClick(d.handle(), Qt::Key(key), modifiers);
        }
        if (!taken) {
            QVERIFY(!d.bar || !d.bar->activeAction());
            QCOMPARE(QApplication::focusWidget(), d.line);
            return;
        }
        QCOMPARE(d.bar->activeAction(), d.bar->actions().first());
        QCOMPARE(QApplication::focusWidget(), d.bar);
        QTest::keyClick(d.handle(), Qt::Key_Escape);
        QVERIFY(d.form->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), d.line);
        QCOMPARE(d.bar->activeAction(), nullptr);
    }

    // The access keys are underlined while Alt is held and in a menu reached
    // from the keyboard; not otherwise, nor in one opened with the mouse.
    void accessKeysUnderlinedOnlyFromTheKeyboard()
    {
        Dialog d(Form::Border::Single, false, true);
        QVERIFY(d.show());
        QMenu *help = d.bar->actions().at(1)->menu();
        QVERIFY(!underlinesAccessKeys(d.bar));
        QVERIFY(!underlinesAccessKeys(help));
        QTest::keyPress(d.handle(), Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(underlinesAccessKeys(d.bar));
        QVERIFY(underlinesAccessKeys(help));
        QTest::keyRelease(d.handle(), Qt::Key_Alt, Qt::NoModifier); // the bar in keyboard mode
        QVERIFY(underlinesAccessKeys(d.bar));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!underlinesAccessKeys(d.bar));

        QTest::mouseClick(d.bar, Qt::LeftButton, {}, d.bar->actionGeometry(d.bar->actions().at(1)).center());
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!underlinesAccessKeys(help));
        help->hide();
    }

    // The keys of the form's own enabled commands, wherever they sit in it,
    // a keypad key as its main-block twin; not another window's, be it its
    // owner or its dialog.
    void claimsTheKeysOfItsCommands_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("askOwner");
        QTest::addColumn<bool>("claimed");
        const auto keypad = Qt::KeypadModifier;
        const auto ctrl = Qt::ControlModifier;
        // clang-format off
        QTest::newRow("Home, on the form")  << QKeyCombination(Qt::Key_Home)         << false << true;
        QTest::newRow("keypad Home")        << QKeyCombination(keypad, Qt::Key_Home) << false << true;
        QTest::newRow("Ctrl+F, in a menu")  << QKeyCombination(ctrl, Qt::Key_F)      << false << true;
        QTest::newRow("F alone")            << QKeyCombination(Qt::Key_F)            << false << false;
        QTest::newRow("Ctrl+Home")          << QKeyCombination(ctrl, Qt::Key_Home)   << false << false;
        QTest::newRow("Ins, disabled")      << QKeyCombination(Qt::Key_Insert)       << false << false;
        QTest::newRow("End, the owner's")   << QKeyCombination(Qt::Key_End)          << false << false;
        QTest::newRow("End, of the owner")  << QKeyCombination(Qt::Key_End)          << true  << true;
        QTest::newRow("Home, of the owner") << QKeyCombination(Qt::Key_Home)         << true  << false;
        // clang-format on
    }
    void claimsTheKeysOfItsCommands()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, askOwner);
        QFETCH(bool, claimed);
        Form owner(Form::Border::Single);
        Form form(Form::Border::Single, &owner);
        const auto command = [](QWidget *on, QKeySequence shortcut, bool enabled = true) {
            auto *action = new QAction(on);
            action->setShortcut(shortcut);
            action->setEnabled(enabled);
            on->addAction(action);
        };
        command(&form, Qt::Key_Home);
        command(&form, Qt::Key_Insert, false);
        command(&owner, Qt::Key_End);
        auto *bar = new QMenuBar(&form);
        bar->addMenu(QStringLiteral("Файл"))
            ->addAction(QStringLiteral("Найти"))
            ->setShortcut(Qt::CTRL | Qt::Key_F);
        form.setMenuBar(bar);
        QCOMPARE((askOwner ? owner : form).claimsKey(key), claimed);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
