// The main menu, its single-key shortcuts and the about box they lead to,
// with the shell replaced by a recorder; and the desktop shell itself.

#include "app/buildsettings.h"
#include "catalogue/boards.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/imagelist.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/picturetile.h"
#include "forms/shell.h"
#include "modal.h"
#include "support.h"
#include "window.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

using support::RecordingShell;

// What QDesktopServices hands on, caught before it reaches the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

const QString kHelp = QStringLiteral("Help.chm");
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

QImage pixels(const QIcon &icon, QIcon::Mode mode, int size)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

    RecordingShell m_shell;
    std::optional<support::Window> m_window;

    QWindow *mainWindow() const { return m_window->form()->windowHandle(); }

    QAction *action(const char *name) const { return m_window->action(name); }

    // Presses F6 in the main window and runs `whileOpen` inside the box's
    // modal loop. Whatever it leaves open is closed afterwards, so a fault
    // fails the test instead of hanging it. False if the box never opened.
    bool withBoxOpen(const std::function<void()> &whileOpen)
    {
        return support::pressAndRunWhileOpen(mainWindow(), Qt::Key_F6, m_window->about(), [&] {
            // As a user would, act once the box is up and has the keyboard.
            if (QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window->about(); }))
                whileOpen();
            m_window->about()->hide();
        });
    }

    // Whether pressing the key started an event loop of its own, as a second
    // modal showing would. Such a loop is ended at once.
    bool pressStartsALoop(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        bool nested = false;
        const int level = QThread::currentThread()->loopLevel();
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            if (QThread::currentThread()->loopLevel() > level) {
                nested = true;
                m_window->about()->hide();
            }
        });
        probe.start(0);
        QTest::keyClick(window, key, modifiers);
        QTest::qWait(50); // a modal opening is queued: give it its chance
        return nested;
    }

private slots:
    void init()
    {
        m_shell.targets.clear();
        m_window.emplace(m_shell);
        QVERIFY(m_window->show());
        QVERIFY(m_window->about()->isHidden());
    }
    void cleanup() { m_window.reset(); }

    void menuShowsItsItemsInOrder()
    {
        QStringList names;
        for (QAction *a : menuActions(m_window->menuBar()))
            names << a->objectName();
        QCOMPARE(names, QStringList({"N1", "N9", "N2", "N3", "N4", "N5", "N6", "N8", "N7"}));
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
        QVERIFY(a);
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
        QCOMPARE(m_shell.targets, QStringList{target});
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
        QVERIFY(m_shell.targets.isEmpty());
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
            QVERIFY(withBoxOpen([this] { m_window->okButton()->click(); }));
        m_window->pages()->setCurrentIndex(section - 1);
        m_window->box(section)->setFocus();
        QTest::keyClick(mainWindow(), Qt::Key_Escape);
        QVERIFY(!m_window->form()->isVisible()); // no event loop ran: nothing was asked
        QVERIFY(m_window->about()->isHidden());
        QVERIFY(m_shell.targets.isEmpty());
    }

    void menuItemsRunTheirCommands()
    {
        action("N4")->trigger();
        action("N5")->trigger();
        action("N6")->trigger();
        QCOMPARE(m_shell.targets, QStringList({kHelp, kHomePage, kMail}));
        action("N2")->trigger();
        QVERIFY(!m_window->form()->isVisible());
    }

    void boxOpensAtItsPlaceWithTheFocusOnOk()
    {
        QPoint place;
        QWidget *focus = nullptr;
        bool modal = false;
        QWidget *active = nullptr;
        QVERIFY(withBoxOpen([&] {
            place = m_window->about()->pos();
            focus = QApplication::focusWidget();
            modal = QApplication::activeModalWidget() == m_window->about();
            active = QApplication::activeWindow();
        }));
        QCOMPARE(place, QPoint(207, 128));
        QCOMPARE(focus, m_window->okButton());
        QVERIFY(modal);
        QCOMPARE(active, m_window->about());
    }

    // The second F6 lands on the open box, which has no such shortcut.
    void f6TwiceOpensTheBoxOnce()
    {
        bool nested = true;
        bool stillOpen = false;
        QVERIFY(withBoxOpen([&] {
            nested = pressStartsALoop(QGuiApplication::focusWindow(), Qt::Key_F6);
            stillOpen = m_window->about()->isVisible();
        }));
        QVERIFY(!nested);
        QVERIFY(stillOpen);
        QVERIFY(m_window->about()->isHidden());
    }

    // The main window takes no input while the box is open: neither where
    // the keys go (the box) nor in the main window itself.
    void shortcutsDoNothingWhileTheBoxIsOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toMainWindow");
        const std::pair<Qt::Key, const char *> keys[] = {
            {Qt::Key_Escape, "Esc"}, {Qt::Key_F1, "F1"}, {Qt::Key_Home, "Home"},
            {Qt::Key_Insert, "Ins"}, {Qt::Key_F6, "F6"},
        };
        for (const auto &[key, name] : keys) {
            QTest::addRow("%s in the box", name) << int(key) << false;
            QTest::addRow("%s in the main window", name) << int(key) << true;
        }
    }
    void shortcutsDoNothingWhileTheBoxIsOpen()
    {
        QFETCH(int, key);
        QFETCH(bool, toMainWindow);
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(3);
        box->setTextCursor(cursor);
        bool nested = true;
        bool formVisible = false;
        bool boxVisible = false;
        QVERIFY(withBoxOpen([&] {
            nested =
                pressStartsALoop(toMainWindow ? mainWindow() : QGuiApplication::focusWindow(), Qt::Key(key));
            formVisible = m_window->form()->isVisible();
            boxVisible = m_window->about()->isVisible();
        }));
        QVERIFY(!nested);
        QVERIFY(formVisible);
        QVERIFY(boxVisible);
        QCOMPARE(m_shell.targets, QStringList());
        QCOMPARE(box->textCursor().position(), 3);
    }

    // However the box is closed, it is only hidden, the modal call returns and
    // the main window has the keyboard again.
    void closingTheBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Space on OK") << "space";
        QTest::newRow("Alt+O") << "alt+o";
        QTest::newRow("Enter on OK") << "return";
        QTest::newRow("keypad Enter on OK") << "enter";
        QTest::newRow("title-bar close button") << "close event";
    }
    void closingTheBox()
    {
        QFETCH(QString, how);
        forms::Memo *memo = m_window->box(1);
        memo->setFocus();
        QWindow *boxWindow = nullptr;
        bool hidden = false;
        bool closeAccepted = false;
        QVERIFY(withBoxOpen([&] {
            boxWindow = m_window->about()->windowHandle();
            QWindow *focus = QGuiApplication::focusWindow();
            QVERIFY(focus);
            if (how == QLatin1String("click")) {
                QTest::mouseClick(m_window->okButton(), Qt::LeftButton);
            } else if (how == QLatin1String("space")) {
                QTest::keyClick(focus, Qt::Key_Space);
            } else if (how == QLatin1String("alt+o")) {
                QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
            } else if (how == QLatin1String("return")) {
                QTest::keyClick(focus, Qt::Key_Return);
            } else if (how == QLatin1String("enter")) {
                QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            } else {
                // What the platform sends when the frame's close button is pressed.
                QCloseEvent close;
                QCoreApplication::sendEvent(boxWindow, &close);
                closeAccepted = close.isAccepted();
            }
            // The access key presses the button the way a click would, shortly after.
            hidden = QTest::qWaitFor([&] { return m_window->about()->isHidden(); }, 1000);
        }));
        QVERIFY(hidden);
        if (how == QLatin1String("close event"))
            QVERIFY(closeAccepted);
        QCOMPARE(m_window->about()->windowHandle(), boxWindow); // hidden, not destroyed
        QVERIFY(m_window->form()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), m_window->form());
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(mainWindow(), Qt::Key_F1);
        QCOMPARE(m_shell.targets, QStringList{kHelp});
    }

    void reopenedBoxIsTheSameWindowWhereItWasLeft()
    {
        QWindow *first = nullptr;
        QVERIFY(withBoxOpen([&] {
            first = m_window->about()->windowHandle();
            m_window->about()->move(300, 211);
            m_window->about()->resize(520, 300);
            m_window->okButton()->click();
        }));
        QPoint place;
        QSize size;
        QWindow *second = nullptr;
        QVERIFY(withBoxOpen([&] {
            second = m_window->about()->windowHandle();
            place = m_window->about()->pos();
            size = m_window->about()->size();
        }));
        QCOMPARE(second, first);
        QCOMPARE(place, QPoint(300, 211));
        QCOMPARE(size, QSize(520, 300));
    }

    // 485 x 287 outside a frame of 4 px borders and a 19 px caption.
    void boxWindow()
    {
        QCOMPARE(m_window->about()->pos(), QPoint(207, 128));
        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        QCOMPARE(m_window->about()->objectName(), QStringLiteral("Form2"));
        QCOMPARE(m_window->about()->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(m_window->about()->client()->size(), QSize(477, 260));
        QCOMPARE(m_window->about()->size(), QSize(477, 260));
        QCOMPARE(m_window->about()->pos(), QPoint(207, 128));
        const Qt::WindowFlags flags = m_window->about()->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_window->about()->minimumSize() != m_window->about()->maximumSize());
        m_window->about()->hide();
    }

    void boxControlsKeepTheirPlacesWhenResized_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(700, 500);
        QTest::newRow("smaller") << QSize(200, 120);
    }
    void boxControlsKeepTheirPlacesWhenResized()
    {
        QFETCH(QSize, size);
        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        QMap<QString, QRect> before;
        for (QWidget *w : m_window->about()->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            before.insert(w->objectName(), w->geometry());
        QCOMPARE(before.size(), 7);
        QCOMPARE(before.value("Image1"), QRect(8, 8, 170, 239));
        QCOMPARE(before.value("BitBtn1"), QRect(392, 224, 75, 25));
        m_window->about()->resize(size);
        QTRY_COMPARE(m_window->about()->size(), size);
        for (QWidget *w : m_window->about()->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(w->geometry(), before.value(w->objectName()));
        m_window->about()->hide();
    }

    void boxLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // clang-format off
        QTest::newRow("Label1") << "Label1" << QPoint(184, 8)   << "Ладевир"
                                << "MS Mincho"        << 32 << true  << false;
        QTest::newRow("Label2") << "Label2" << QPoint(184, 48)  << "Российской Федерации"
                                << "MS Mincho"        << 24 << true  << false;
        QTest::newRow("Label4") << "Label4" << QPoint(184, 80)  << "Автор: " LADEVIR_MAKER_NAME
                                << "Monotype Corsiva" << 24 << false << true;
        QTest::newRow("Label3") << "Label3" << QPoint(184, 112) << "Версия: 2.0"
                                << "Monotype Corsiva" << 24 << false << true;
        QTest::newRow("Label5") << "Label5" << QPoint(184, 144) << "Выпуск: Февраль 2006 года"
                                << "Monotype Corsiva" << 21 << false << true;
        // clang-format on
    }
    void boxLabels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        auto *label = m_window->inAbout<QLabel>(name);
        QVERIFY(label);
        // Only once the box is opened is a label sized to its text.
        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);

        // The face really drawn is one of the stand-ins, in the right style,
        // and has every letter of the text.
        const QFontInfo info(label->font());
        QVERIFY2(QFont::substitutes(family).contains(info.family().section(QLatin1String(" ["), 0, 0),
                                                     Qt::CaseInsensitive),
                 qPrintable(info.family() + " not in " + QFont::substitutes(family).join(',')));
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
        const QFontMetrics metrics(label->font());
        for (const QChar c : text)
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));

        // Drawn in fuchsia: the strokes' insides are pure #FF00FF.
        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Edges blend it with the light grey behind, which keeps red and blue high.
        int fuchsia = 0;
        int other = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y);
                if (p == qRgb(0xFF, 0x00, 0xFF))
                    ++fuchsia;
                else if (qRed(p) < 0xE0 || qBlue(p) < 0xE0 || qGreen(p) > qRed(p))
                    ++other;
            }
        }
        QVERIFY2(fuchsia > 20, qPrintable(QString::number(fuchsia)));
        QCOMPARE(other, 0);
        m_window->about()->hide();
    }

    // A plain picture: the ordinary cursor, and clicks go nowhere.
    void boxPicture()
    {
        forms::PictureTile *image = m_window->inAbout<forms::PictureTile>(QStringLiteral("Image1"));
        QCOMPARE(image->objectName(), QStringLiteral("Image1"));
        QVERIFY(image->header());
        QCOMPARE(QSize(image->header()->width, image->header()->height), QSize(170, 239));
        QVERIFY(image->header()->progressive);
        QVERIFY(!image->header()->greyscale);
        QCOMPARE(image->geometry(), QRect(8, 8, 170, 239));
        QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);

        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        QSignalSpy clicks(image, &forms::PictureTile::clicked);
        QTest::mouseClick(m_window->about()->windowHandle(), Qt::LeftButton, {},
                          image->mapTo(m_window->about(), QPoint(85, 120)));
        QCOMPARE(clicks.count(), 0);
        QTRY_VERIFY(image->isDecoded());
        const QImage drawn = image->grab().toImage();
        QCOMPARE(drawn.size(), QSize(170, 239));
        QVERIFY(drawn.pixel(85, 120) != m_window->about()->palette().color(QPalette::Button).rgb());
        m_window->about()->hide();
    }

    void okButton()
    {
        QPushButton *ok = m_window->okButton();
        QCOMPARE(ok->objectName(), QStringLiteral("BitBtn1"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->geometry(), QRect(392, 224, 75, 25));
        QCOMPARE(ok->font(), forms::windowFont());
        QCOMPARE(ok->iconSize(), QSize(18, 18));

        // The glyph: normal state from the left half, disabled from the right,
        // its olive background gone.
        const QImage glyph =
            QImage(QStringLiteral(":/icons/okglyph.png")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(glyph.size(), QSize(36, 18));
        QVERIFY(glyph.hasAlphaChannel());
        QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(glyph.pixel(35, 17)), 0);
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                QVERIFY(qAlpha(glyph.pixel(x, y)) == 0 || (glyph.pixel(x, y) & 0xFFFFFF) != 0x808000);
        QCOMPARE(pixels(ok->icon(), QIcon::Normal, 18), glyph.copy(0, 0, 18, 18));
        QCOMPARE(pixels(ok->icon(), QIcon::Disabled, 18), glyph.copy(18, 0, 18, 18));
        QVERIFY(glyph.copy(0, 0, 18, 18) != glyph.copy(18, 0, 18, 18));

        // Nothing else in the box can take the focus.
        QList<QWidget *> focusable;
        for (QWidget *w : m_window->about()->findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, QList<QWidget *>{ok});
    }

    // The platform picks each caption's first letter that no earlier caption
    // of the same menu has taken.
    void accessKeys_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters free")
            << QStringList{"Файл", "Помощь"} << QStringList{"&Файл", "&Помощь"};
        QTest::newRow("taken, in either case")
            << QStringList{"Open", "options", "Print"} << QStringList{"&Open", "o&ptions", "P&rint"};
        QTest::newRow("spaces and digits are skipped")
            << QStringList{"A", "1 a b"} << QStringList{"&A", "1 a &b"};
        QTest::newRow("no free letter") << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
        QTest::newRow("a literal ampersand stays visible")
            << QStringList{"&", "R&D"} << QStringList{"&&", "&R&&D"};
        QTest::newRow("empty") << QStringList{""} << QStringList{""};
    }
    void accessKeys()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(forms::withAccessKeys(captions), marked);
    }

    // Alt alone and F10 take the menu bar into keyboard mode on its first
    // menu, from the box; Esc then leaves the mode, not the program.
    void altAndF10TakeTheMenuBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Alt") << int(Qt::Key_Alt);
        QTest::newRow("F10") << int(Qt::Key_F10);
    }
    void altAndF10TakeTheMenuBar()
    {
        QFETCH(int, key);
        forms::Memo *box = m_window->box(1);
        box->setFocus();
        if (key == Qt::Key_Alt) {
            QTest::keyPress(mainWindow(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(mainWindow(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            QTest::keyClick(mainWindow(), Qt::Key_F10);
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
        QCOMPARE(m_shell.targets, QStringList({target, target}));
        QCOMPARE(box->textCursor().position(), 4); // the repeats reached no box either
    }

    void heldF6OpensTheBoxOnce()
    {
        int opened = 0;
        QVERIFY(support::pressAndRunWhileOpen(mainWindow(), Qt::Key_F6, m_window->about(), [&] {
            ++opened;
            m_window->about()->hide();
        }));
        for (int repeat = 0; repeat < 5; ++repeat)
            QTest::simulateEvent(mainWindow(), true, Qt::Key_F6, {}, QString(), true);
        QTest::qWait(50);
        QVERIFY(m_window->about()->isHidden());
        QCOMPARE(opened, 1);
    }

    // The box is the main window's dialog: above it, minimised with it, and
    // no reason on its own for the program to go on.
    void boxIsTheMainWindowsDialog()
    {
        QCOMPARE(m_window->about()->parentWidget(), m_window->form());
        QCOMPARE(m_window->about()->windowType(), Qt::Dialog);
        QVERIFY(!(m_window->about()->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(m_window->about()->windowFlags() & Qt::WindowMaximizeButtonHint));
        bool transient = false;
        bool unmaximised = false;
        QVERIFY(withBoxOpen([&] {
            transient = m_window->about()->windowHandle()->transientParent() == mainWindow();
            // As a window manager that offers it anyway would ask.
            m_window->about()->setWindowState(Qt::WindowMaximized);
            unmaximised =
                QTest::qWaitFor([&] { return m_window->about()->windowState() == Qt::WindowNoState; }, 2000);
        }));
        QVERIFY(transient);
        QVERIFY(unmaximised);
    }

    void accessibleRoles()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window->form());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Ладевир РФ 2006"));
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_window->about());
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::Dialog);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("О программе"));
    }

    // Qt's own texts in Russian: the box's context menu, for one.
    void standardMenusAreInRussian()
    {
        QVERIFY(forms::installQtTranslations());
        std::unique_ptr<QMenu> menu(m_window->box(1)->createStandardContextMenu());
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QVERIFY2(texts.size() >= 2, qPrintable(texts.join('|')));
        for (const QString &text : texts)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(text));
    }

    // With the current directory gone there is no directory to put the name
    // in: the desktop gets the bare name, not a file in the root directory.
    void desktopShellHandsABareNameWhereTheDirectoryIsGone()
    {
#ifdef Q_OS_WIN
        QSKIP("On Windows a process's current directory cannot be removed");
#endif
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QString(), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        const QString started = QDir::currentPath();
        const auto back = qScopeGuard([&] {
            QDir::setCurrent(started);
            QDesktopServices::unsetUrlHandler(QString());
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        });
        {
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
        }
        QVERIFY(!QFileInfo::exists(QDir::currentPath()));
        forms::DesktopShell().open(kHelp);
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(kHelp)});
    }

    // A bare name is a file in the current directory at the moment of the
    // command, not where the program started.
    void desktopShellResolvesNamesInTheCurrentDirectory()
    {
#ifdef Q_OS_WIN
        QSKIP("On Windows the names go to the shell as they are, not through Qt (see realwindow_wine)");
#endif
        UrlRecorder recorder;
        for (const char *scheme : {"file", "http", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"file", "http", "mailto"})
                QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        });
        const QString started = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
        QTemporaryDir one;
        QTemporaryDir two;
        QVERIFY(one.isValid() && two.isValid());

        forms::DesktopShell shell;
        QVERIFY(QDir::setCurrent(one.path()));
        shell.open(kHelp);
        QVERIFY(QDir::setCurrent(two.path()));
        shell.open(kHelp);
        shell.open(kHomePage);
        shell.open(kMail);

        QCOMPARE(recorder.urls.size(), 4);
        QCOMPARE(recorder.urls[0], QUrl::fromLocalFile(QDir(one.path()).absoluteFilePath(kHelp)));
        QCOMPARE(recorder.urls[1], QUrl::fromLocalFile(QDir(two.path()).absoluteFilePath(kHelp)));
        QCOMPARE(recorder.urls[2].toString(), kHomePage);
        QCOMPARE(recorder.urls[3].toString(), kMail);
        QCOMPARE(recorder.urls[3].scheme(), QStringLiteral("mailto"));
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
