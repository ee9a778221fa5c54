#include "forms/keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace forms {

bool HeldKeys::isNewPress(const QKeyEvent &press)
{
    // An event made up without the platform (by a test, or by Qt passing on
    // one that code sent) names no key on the keyboard, and may carry no
    // time: it goes by its flag alone, and leaves no key down.
    const quint32 key = press.nativeScanCode();
    if (key == 0)
        return !press.isAutoRepeat();
    const quint64 time = press.timestamp();
    if (m_lastPress && m_lastPress->key == key && m_lastPress->time == time &&
        m_lastPress->flagged == press.isAutoRepeat() && m_down.contains(key))
        return m_lastPress->isNew;
    // With a screen reader listening, Qt holds each press back until the
    // reader has seen it, then posts a copy that has lost its time: the
    // copy is the press judged already.
    if (time == 0 && m_lastPress && m_lastPress->key == key && m_lastPress->flagged == press.isAutoRepeat())
        return m_lastPress->isNew;
    // No one lets a key up and presses it again within the same
    // millisecond; X's repeats do.
    const bool pressedAsReleased = m_lastRelease && m_lastRelease->key == key && m_lastRelease->time == time;
    const bool isNew = !press.isAutoRepeat() && !m_down.contains(key) && !pressedAsReleased;
    m_down.insert(key);
    m_lastPress = Press{key, time, press.isAutoRepeat(), isNew};
    return isNew;
}

void HeldKeys::release(const QKeyEvent &release)
{
    // Flagged, it is the first half of a repeat: the key is still down.
    const quint32 key = release.nativeScanCode();
    if (key == 0 || release.isAutoRepeat())
        return;
    m_down.remove(key);
    m_lastRelease = Release{key, release.timestamp()};
}

void HeldKeys::clear()
{
    // The last release stays: its repeat's press may be on its way.
    m_down.clear();
    m_lastPress.reset();
}

namespace {

// Sees every key event on its way, before the shortcut map and the controls
// do; a press sends the focused control a shortcut override first, then
// either a shortcut to whatever the key is one of, or the press itself.
class KeyTracker : public QObject
{
public:
    explicit KeyTracker(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool isNewPress(const QKeyEvent &press) { return m_keys.isNewPress(press); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            m_pressIsNew = m_keys.isNewPress(*static_cast<QKeyEvent *>(event));
            break;
        case QEvent::KeyPress:
            m_pressIsNew = m_keys.isNewPress(*static_cast<QKeyEvent *>(event));
            // A button held down is pressed once, as on the platform: under X
            // each repeat's release would click it again.
            return !m_pressIsNew && pressesButton(watched, *static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
            m_keys.release(*static_cast<QKeyEvent *>(event));
            break;
        case QEvent::Shortcut:
            // The shortcut map has taken the press from the focused control
            // already: held down, the key does nothing at all.
            return !m_pressIsNew && !wantsRepeats(watched);
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() !=
                Qt::ApplicationActive)
                m_keys.clear();
            break;
        case QEvent::WindowUnblocked:
            // While a modal window was up, Qt let no key through to this one,
            // nor a release of a key that went down here before.
            m_keys.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool pressesButton(const QObject *receiver, const QKeyEvent &press)
    {
        switch (press.key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            return qobject_cast<const QAbstractButton *>(receiver);
        default:
            return false;
        }
    }

    static bool wantsRepeats(const QObject *receiver)
    {
        if (const auto *action = qobject_cast<const QAction *>(receiver))
            return action->autoRepeat();
        if (const auto *shortcut = qobject_cast<const QShortcut *>(receiver))
            return shortcut->autoRepeat();
        return false; // an access key, a button's or a menu bar's
    }

    HeldKeys m_keys;
    bool m_pressIsNew = true;
};

QPointer<KeyTracker> &tracker()
{
    static QPointer<KeyTracker> instance;
    return instance;
}

} // namespace

void trackHeldKeys()
{
    if (!tracker() && qApp)
        tracker() = new KeyTracker(qApp);
}

bool isNewPress(const QKeyEvent &press)
{
    return tracker() ? tracker()->isNewPress(press) : !press.isAutoRepeat();
}

} // namespace forms
