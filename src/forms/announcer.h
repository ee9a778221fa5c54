#pragma once

#include <QString>

class QWidget;

namespace forms {

// Says `text` through the screen reader now, whatever has the focus, and
// leaves the focus and every control's own name and description as they
// are. This is the program's one way of telling a screen reader something
// that no focus move tells: a shown sign, a page turned, what a search found.
//
// A later announcement cuts off one still being spoken. `from` is any
// widget of the window the text concerns (it is spoken as coming from
// there); nothing happens while no screen reader is active, or for empty text.
//
// How it reaches the screen reader: each window keeps one unseen
// notification object whose name is the text, and shows it anew for each
// announcement (AT-SPI readers speak a notification as it shows). On Windows
// the text also goes, as a value change with a string, on the focused
// object, which Qt's UI Automation bridge raises as a notification event.
void announce(QWidget *from, const QString &text);

// "3 из 35": the place of item `index` (from 0) among `count`, as the
// program says where something stands in its set.
QString placeText(int index, int count);

} // namespace forms
