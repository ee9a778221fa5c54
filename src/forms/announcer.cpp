#include "forms/announcer.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

// A window's unseen speaker: an object of its own, not a widget, so that it
// takes no room, no focus and no place among the window's controls. To a
// reader it stands directly under the application: one that found it inside
// a dialog would say the dialog's name before every announcement.
class Notice final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QWidget *owner() const { return static_cast<QWidget *>(parent()); }

    QString text;
    bool shown = false;
};

class NoticeAccessible final : public QAccessibleInterface
{
public:
    explicit NoticeAccessible(Notice *notice) : m_notice(notice) {}

    bool isValid() const override { return m_notice; }
    QObject *object() const override { return m_notice; }
    QWindow *window() const override { return m_notice ? m_notice->owner()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return m_notice && t == QAccessible::Name ? m_notice->text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !m_notice;
        s.invisible = !m_notice || !m_notice->shown;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<Notice> m_notice;
};

QAccessibleInterface *noticeFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new NoticeAccessible(static_cast<Notice *>(object));
    return nullptr;
}

Notice *noticeOf(QWidget *window)
{
    static const bool factoryInstalled = (QAccessible::installFactory(noticeFactory), true);
    Q_UNUSED(factoryInstalled);
    if (auto *notice = window->findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly))
        return notice;
    auto *notice = new Notice(window);
    notice->setObjectName(QStringLiteral("qt_announcer"));
    return notice;
}

void send(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

#ifdef Q_OS_WIN
// The object the keyboard is on, down to a board's tile or a list's row.
QAccessibleInterface *focusedObject(QWidget *window)
{
    QWidget *widget = window->focusWidget() ? window->focusWidget() : window;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    for (int depth = 0; iface && depth < 8; ++depth) {
        QAccessibleInterface *child = iface->focusChild();
        if (!child || child == iface)
            break;
        iface = child;
    }
    // A combo box would take the text for an item to select.
    if (!iface || iface->role() == QAccessible::ComboBox)
        iface = QAccessible::queryAccessibleInterface(window);
    return iface;
}
#endif

} // namespace

void announce(QWidget *from, const QString &text)
{
    if (!from || text.isEmpty() || !QAccessible::isActive())
        return;
    QWidget *window = from->window();
    Notice *notice = noticeOf(window);
    // Hidden first if it shows an earlier text: a reader speaks a
    // notification as it comes to show, not while it stays shown.
    if (notice->shown) {
        notice->shown = false;
        send(QAccessibleEvent(notice, QAccessible::ObjectHide));
    }
    notice->text = text;
    // Readers that keep names they have read learn of the new one first.
    send(QAccessibleEvent(notice, QAccessible::NameChanged));
    notice->shown = true;
    send(QAccessibleEvent(notice, QAccessible::ObjectShow));
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge raises a value change that carries a string
    // as a notification event (Windows 10 1709 and later), which Narrator
    // and NVDA speak; it passes over the showing of a notification.
    if (QAccessibleInterface *focused = focusedObject(window))
        send(QAccessibleValueChangeEvent(focused, text));
#endif
}

QString placeText(int index, int count)
{
    return QStringLiteral("%1 из %2").arg(index + 1).arg(count);
}

} // namespace forms

#include "announcer.moc"
