#include "firstframe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace bench {
namespace {

// Watches every event of the application: the first paint may reach any of
// the window's widgets first, depending on which of them are opaque.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(QWidget *window, std::function<void()> then) : m_window(window), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (widget != m_window && !m_window->isAncestorOf(widget))
            return false;
        qApp->removeEventFilter(this);
        // Queued: the rest of this pass paints the other widgets and flushes.
        QMetaObject::invokeMethod(qApp, std::move(m_then), Qt::QueuedConnection);
        deleteLater();
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_then;
};

} // namespace

void afterNextPaint(QWidget *window, std::function<void()> then)
{
    new PaintWatcher(window, std::move(then));
}

} // namespace bench
