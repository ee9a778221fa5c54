#pragma once

// Driving a box that opens modally once the key that asks for it has been handled.

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace support {

// Presses `key` in `window`, which opens `box` modally once the press has
// been handled, and runs `whileOpen` inside the box's modal loop as soon as
// the box shows. Waits for the box to close again (hiding it after 10 s
// so that a fault fails instead of hanging). False if it never opened.
inline bool pressAndRunWhileOpen(QWindow *window, Qt::Key key, QWidget *box,
                                 const std::function<void()> &whileOpen)
{
    bool ran = false;
    QTimer inside;
    inside.setInterval(0);
    QObject::connect(&inside, &QTimer::timeout, box, [&] {
        if (!box->isVisible())
            return;
        inside.stop();
        ran = true;
        whileOpen();
    });
    inside.start();
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, box, &QWidget::hide);
    rescue.start(10000);
    QTest::keyClick(window, key);
    return QTest::qWaitFor([&] { return ran && box->isHidden(); }, 11000) && ran;
}

} // namespace support
