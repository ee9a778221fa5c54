#pragma once

#include <functional>

class QWidget;

namespace bench {

// Runs `then` from the event loop right after the next paint inside `window`
// (the window itself or any widget in it) has finished. Painting and putting
// the frame on the screen happen in one pass of the loop, so by then the frame
// is out.
void afterNextPaint(QWidget *window, std::function<void()> then);

} // namespace bench
