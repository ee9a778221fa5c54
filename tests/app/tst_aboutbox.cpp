// The about box: where it opens and what it shows, how it closes, and that
// the main window waits while it is open.

#include "app/buildsettings.h"
#include "forms/form.h"
#include "forms/memo.h"
#include "forms/picturetile.h"
#include "support.h"
#include "window.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QtTest>

namespace {

using support::kHelp;
using support::pixels;

} // namespace

class TestAboutBox : public support::WindowTest
{
    Q_OBJECT

    QWindow *mainWindow() const { return m_window->handle(); }

    bool withBoxOpen(const std::function<void()> &whileOpen) { return m_window->withAboutBoxOpen(whileOpen); }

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
        QCOMPARE(m_window->shell().targets, QStringList());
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
        QCOMPARE(m_window->shell().targets, QStringList{kHelp});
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

    // A plain picture, with the ordinary cursor, drawn from its progressive JPEG.
    void boxPicture()
    {
        forms::PictureTile *image = m_window->inAbout<forms::PictureTile>(QStringLiteral("Image1"));
        QCOMPARE(m_window->about()->findChildren<forms::PictureTile *>(), {image});
        QVERIFY(image->header());
        QCOMPARE(QSize(image->header()->width, image->header()->height), QSize(170, 239));
        QVERIFY(image->header()->progressive);
        QVERIFY(!image->header()->greyscale);
        QCOMPARE(image->geometry(), QRect(8, 8, 170, 239));
        QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);

        m_window->about()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->about()));
        QTRY_VERIFY(image->isDecoded());
        const QImage drawn = image->grab().toImage();
        QCOMPARE(drawn.size(), QSize(170, 239));
        QVERIFY(drawn.pixel(85, 120) != m_window->about()->palette().color(QPalette::Button).rgb());
        m_window->about()->hide();
    }

    void okButton()
    {
        QPushButton *ok = m_window->okButton();
        // The only button, so the only control that takes the focus.
        QCOMPARE(m_window->about()->findChildren<QAbstractButton *>(), {ok});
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
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
