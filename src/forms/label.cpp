#include "forms/label.h"

#include <QEvent>

namespace forms {

bool Label::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // Not when polished: every new widget is polished in the first turn of
    // the event loop, shown or not, and a hidden window's faces would load at
    // start-up. Once, when first shown.
    if (event->type() == QEvent::Show && !m_sized) {
        m_sized = true;
        adjustSize();
    }
    return handled;
}

} // namespace forms
