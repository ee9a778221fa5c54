#include "label.h"

#include <QEvent>

namespace forms {

bool Label::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish)
        adjustSize();
    return handled;
}

} // namespace forms
