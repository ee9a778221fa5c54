#include "forms/form.h"

#include "forms/keys.h"
#include "forms/pagecontrol.h"
#include "forms/screenfit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace forms {
namespace {

Qt::WindowFlags flagsFor(Form::Border border, const QWidget *owner)
{
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A dialog is minimised with its owner, never on its own.
    if (border == Form::Border::Single && !owner)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// Screen readers are told what a form is: a frame, or a dialog when it has
// an owner. Qt would call either a plain client area.
QAccessibleInterface *accessibleForm(const QString &, QObject *object)
{
    auto *form = qobject_cast<Form *>(object);
    if (!form)
        return nullptr;
    return new QAccessibleWidget(form, form->parentWidget() ? QAccessible::Dialog : QAccessible::Window);
}

// Access keys are underlined only while the keyboard drives the menus: with
// Alt held, or in a menu reached from the keyboard, as on the platform.
class KeyboardCues : public QProxyStyle
{
public:
    explicit KeyboardCues(QMenuBar *bar) : m_bar(bar)
    {
        setParent(bar);
        qApp->installEventFilter(this);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_UnderlineShortcut)
            return m_shown;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            m_keyboard = true;
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                m_altDown = event->type() == QEvent::KeyPress;
            settleLater();
            break;
        case QEvent::MouseButtonPress:
            m_keyboard = false;
            settleLater();
            break;
        case QEvent::Hide:
        case QEvent::FocusOut:
            settleLater();
            break;
        default:
            break;
        }
        return QProxyStyle::eventFilter(watched, event);
    }

private:
    // After the menus have had the event: they decide whether they are active.
    void settleLater()
    {
        if (!m_settling) {
            m_settling = true;
            QTimer::singleShot(0, this, [this] { settle(); });
        }
    }
    void settle()
    {
        m_settling = false;
        const bool menuActive =
            m_bar->activeAction() || qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const bool shown = m_altDown || (m_keyboard && menuActive);
        if (shown == m_shown)
            return;
        m_shown = shown;
        m_bar->update();
        for (QMenu *menu : m_bar->findChildren<QMenu *>())
            menu->update();
    }

    QMenuBar *m_bar;
    bool m_shown = false;
    bool m_altDown = false;
    bool m_keyboard = false;
    bool m_settling = false;
};

} // namespace

Form::Form(Border border, QWidget *owner)
    : QWidget(owner, flagsFor(border, owner)), m_border(border), m_client(new QWidget(this))
{
    static const bool accessibleFormsInstalled = (QAccessible::installFactory(accessibleForm), true);
    Q_UNUSED(accessibleFormsInstalled);
    // A shortcut held down acts once, in whichever window its key went down.
    trackHeldKeys();
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(windowFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    // Controls keep their designed places whatever the frame does.
    layout->setSizeConstraint(border == Border::Single ? QLayout::SetFixedSize
                                                       : QLayout::SetDefaultConstraint);
}

void Form::setClientSize(QSize size)
{
    if (m_border == Border::Single) {
        m_client->setFixedSize(size);
    } else {
        // The frame holds the menu bar as well as the client area.
        m_client->setMinimumSize(0, 0);
        const QWidget *bar = layout()->menuBar();
        resize(size.width(), size.height() + (bar ? bar->heightForWidth(size.width()) : 0));
    }
}

void Form::setMenuBar(QMenuBar *menuBar)
{
    auto *cues = new KeyboardCues(menuBar);
    menuBar->setStyle(cues);
    for (QMenu *menu : menuBar->findChildren<QMenu *>())
        menu->setStyle(cues);
    layout()->setMenuBar(menuBar);
}

void Form::placeFrameAt(QPoint topLeft)
{
    move(topLeft);
    m_framePlace = topLeft;
}

void Form::setVisible(bool visible)
{
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        fitFont();
        // Qt tells the window manager whether a window's position includes
        // its frame when it makes the native window, and takes it to include
        // the frame only if no geometry has been set since the last move.
        // Polishing and the layout's fixed size set it as the window is first
        // shown; so they are settled first and the place given again.
        ensurePolished();
        if (layout())
            layout()->activate();
        if (m_framePlace)
            fitScreen();
    }
    QWidget::setVisible(visible);
}

void Form::fitFont()
{
    const QList<PageControl *> pageControls = findChildren<PageControl *>();
    const auto fits = [&](const QFont &font) {
        return std::all_of(pageControls.begin(), pageControls.end(),
                           [&](const PageControl *pages) { return pages->leavesPageRoom(font); });
    };
    if (fits(font()))
        return;
    const QFont before = font();
    if (!fitWindowFont(fits))
        return;
    // Every form in the window font takes the new one: the dialogs made already too.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form *>(window) && window->font() == before)
            window->setFont(windowFont());
    }
}

void Form::fitScreen()
{
    // Its frame is not known until the window is shown: the scale allows for
    // a title bar and borders, and the place is settled again once it is.
    constexpr QSize kFrameAllowance{16, 40};
    QScreen *on = screen();
    if (QGuiApplication::allWindows().isEmpty()) {
        const qreal scale = on->devicePixelRatio();
        const QSize area = (QSizeF(on->availableGeometry().size()) * scale).toSize();
        const qreal fitting = fittingScale(scale, QSizeF(size() + kFrameAllowance), area);
        if (fitting != scale)
            setScreenScale(on, fitting);
    }
    move(fittedCorner(*m_framePlace, size(), on->availableGeometry()));
    m_settling = true;
}

void Form::settlePlace()
{
    if (!m_settling || !m_framePlace || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QPoint corner = fittedCorner(*m_framePlace, frame.size(), screen()->availableGeometry());
    // Places go through device pixels: at a fractional scale one may come
    // back a pixel off, which is no reason to move.
    const QPoint off = frame.topLeft() - corner;
    if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
        move(corner);
    // Once the window manager has put its frame round the window, its place
    // is the user's to change.
    if (frame != geometry())
        m_settling = false;
}

void Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    settlePlace();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    settlePlace();
}

void Form::showModal()
{
    if (isVisible())
        return;
    // Whoever had the keyboard gets it back afterwards: without a window
    // manager to hand it on, it would otherwise go nowhere.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Hiding the window, by any means, ends the modal loop.
    struct HideWatcher : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    installEventFilter(&watcher);
    loop.exec();
    removeEventFilter(&watcher);
    if (previous && previous != this && previous->isVisible())
        previous->activateWindow();
}

void Form::showModalLater()
{
    QTimer::singleShot(0, this, &Form::showModal);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter presses the focused button, as in the platform's dialogs; no
    // button here is a cancel button, so Esc stays with the window.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && button->isEnabled() && isAncestorOf(button)) {
            button->click();
            return;
        }
    }
    // F10 takes the menu bar into keyboard mode, as Alt pressed alone does;
    // held down, it does not take it out again with each repeat.
    if (key == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        isNewPress(*event)) {
        if (auto *bar = findChild<QMenuBar *>(); bar && bar->isVisible()) {
            // The menu bar watches for Alt pressed and released alone: so
            // that is what it is shown.
            QWidget *target = focusWidget() ? focusWidget() : this;
            QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(target, &override);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &release);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A dialog has no maximise button; where the window manager maximises
    // it anyway (or makes it full screen), that is undone.
    const auto enlarged = [this] { return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); };
    if (event->type() == QEvent::WindowStateChange && parentWidget() && enlarged())
        QTimer::singleShot(0, this, [this, enlarged] { setWindowState(windowState() & ~enlarged()); });
}

bool Form::claimsKey(QKeyCombination key) const
{
    // The shortcut map takes a keypad key for its main-block twin (Home on the
    // keypad with Num Lock off), so the claim must too.
    const QKeySequence sequence(key);
    const QKeySequence mainBlock(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    // A dialog of this window, though its child, is a window of its own; a
    // menu, though a window too, is this one's.
    const auto ours = [this](const QAction *action) {
        for (const QObject *o = action->parent(); o && o != this; o = o->parent()) {
            const auto *widget = qobject_cast<const QWidget *>(o);
            if (widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget))
                return false;
        }
        return true;
    };
    for (const QAction *action : findChildren<QAction *>()) {
        if (action->isEnabled() && (action->shortcut() == sequence || action->shortcut() == mainBlock) &&
            ours(action))
            return true;
    }
    return false;
}

void giveAccessKeys(const QList<QWidget *> &controls)
{
    QStringList captions;
    for (const QWidget *w : controls) {
        const auto *label = qobject_cast<const QLabel *>(w);
        captions << (label ? label->text() : qobject_cast<const QAbstractButton *>(w)->text());
    }
    const QStringList marked = withAccessKeys(captions);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (auto *label = qobject_cast<QLabel *>(controls[i]))
            label->setText(marked[i]);
        else
            qobject_cast<QAbstractButton *>(controls[i])->setText(marked[i]);
    }
}

QStringList withAccessKeys(const QStringList &captions)
{
    QSet<QString> taken;
    QStringList result;
    for (const QString &caption : captions) {
        QString marked = caption;
        marked.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (qsizetype i = 0; i < marked.size(); ++i) {
            const QChar c = marked.at(i);
            if (c == QLatin1Char('&')) {
                ++i; // a doubled '&' is text
                continue;
            }
            const QString key = QString(c).toCaseFolded();
            if (c.isLetter() && !taken.contains(key)) {
                taken.insert(key);
                marked.insert(i, QLatin1Char('&'));
                break;
            }
        }
        result << marked;
    }
    return result;
}

void frameDialog(QDialog &dialog, const QString &name, const QString &title)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFont(windowFont());
}

} // namespace forms
