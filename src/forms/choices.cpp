/*
 * Shows a question's options as a grid of buttons and reports a single answer for each set. Mouse
 * clicks, Space and Enter reach ChoiceGroup::choose() through a button's clicked signal, while
 * digit keys reach it through chooseByKey(). The first valid choice closes the group until
 * setChoices() fills it again. Marking the right and wrong options is a separate step that the
 * caller takes through mark(). A button's index equals its position in the group's list, and the
 * digits, arrow keys and marks all rely on that.
 */
#include "forms/choices.h"

#include "forms/keys.h"

#include <QAccessibleWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace forms {

namespace {

constexpr int kMarkSize = 20;
constexpr int kPadding = 6;
constexpr qreal kMostZoom = 4; // a picture fills its button, up to four times its size

// A tick or a cross, in a thick stroke: the shape says it without the colour.
void paintMark(QPainter &painter, QRectF box, bool right)
{
    // Saved and restored so that the caller's pen and render hints survive. The shape is given in
    // fractions of the box, with a stroke a sixth of its width, so it scales to any size.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(right ? QColor(0x1E, 0x7B, 0x1E) : QColor(0xC0, 0x10, 0x10), box.width() / 6, Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const qreal w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    QPainterPath path;
    if (right) {
        path.moveTo(o + QPointF(w * 0.15, h * 0.55));
        path.lineTo(o + QPointF(w * 0.40, h * 0.80));
        path.lineTo(o + QPointF(w * 0.88, h * 0.20));
    } else {
        path.moveTo(o + QPointF(w * 0.2, h * 0.2));
        path.lineTo(o + QPointF(w * 0.8, h * 0.8));
        path.moveTo(o + QPointF(w * 0.8, h * 0.2));
        path.lineTo(o + QPointF(w * 0.2, h * 0.8));
    }
    painter.drawPath(path);
    painter.restore();
}

int digitOf(const QKeyEvent &key)
{
    // Shift and the keypad are let through, but Ctrl, Alt and the like make the key no digit,
    // leaving such shortcuts to others. Key 1 gives 0, key 9 gives 8, and 0 gives -1.
    if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return -1;
    return key.key() >= Qt::Key_1 && key.key() <= Qt::Key_9 ? key.key() - Qt::Key_1 : -1;
}

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

QPixmap answerMark(bool right, int size, qreal ratio)
{
    // At size 20 and ratio 1.5 the pixmap has 30 by 30 pixels, yet painting still uses 20 by 20
    // logical units. A new pixmap holds undefined content, hence the transparent fill.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintMark(painter, QRectF(0, 0, size, size), right);
    return pixmap;
}

ChoiceButton::ChoiceButton(int index, ChoiceGroup *group)
    : QAbstractButton(group), m_group(group), m_index(index)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every way of clicking the button ends in choose(), which decides whether an answer is still
    // accepted.
    connect(this, &QAbstractButton::clicked, group, [this] { m_group->choose(m_index); });
}

QSize ChoiceButton::sizeHint() const
{
    // setChoices() fixes the button's size, which also sets its minimum, so that size becomes the
    // hint; the default serves a button not yet sized.
    return minimumSize().isEmpty() ? QSize(120, 32) : minimumSize();
}

QRect ChoiceButton::room() const
{
    return rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
}

void ChoiceButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inside = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The digit that chooses it, in the corner.
    const QString digit = QString::number(m_index + 1);
    // Disabled buttons take their text colour from the disabled palette group.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    if (!m_picture.isEmpty()) {
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, digit);
        m_picture.paint(painter, room(), kMostZoom);
    } else {
        // The width of a sample digit with two spaces reserves the same column in every button, so
        // the texts line up.
        const int digitWidth = fontMetrics().horizontalAdvance(QStringLiteral("8  "));
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter, digit);
        // Room for the mark is kept free even while there is none, so the text does not wrap anew
        // when the answer is marked.
        painter.drawText(inside.adjusted(digitWidth, 0, -kMarkSize - kPadding, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    }
    // The mark sits at the right: at the top over a picture, centred vertically beside text. In an
    // inner height of 40 the centred mark starts 10 pixels down.
    if (m_mark != Mark::None)
        paintMark(painter,
                  QRectF(inside.right() - kMarkSize,
                         inside.top() + (m_picture.isEmpty() ? (inside.height() - kMarkSize) / 2 : 0),
                         kMarkSize, kMarkSize),
                  m_mark == Mark::Right);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Shown however the keyboard came here: the options are answered by keys.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ChoiceButton::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys are consumed even at the edge of the grid, so QAbstractButton does not apply its
    // own arrow navigation.
    if (m_group->moveFocus(this, event->key())) {
        event->accept();
        return;
    }
    // Enter presses the focused option, as it does a dialog's focused button.
    if (isEnter(*event) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (isNewPress(*event))
            click();
        event->accept();
        return;
    }
    // The base class handles Space and ignores keys it does not use, so a digit travels on to the
    // group's keyPressEvent().
    QAbstractButton::keyPressEvent(event);
}

namespace {

// A group of options, named by what it asks: a screen reader says the name
// as the keyboard comes into the group.
QAccessibleInterface *accessibleGroup(const QString &className, QObject *object)
{
    if (className == QLatin1String("forms::ChoiceGroup") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

ChoiceGroup::ChoiceGroup(QWidget *parent) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleGroup), true);
    Q_UNUSED(installed);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
}

void ChoiceGroup::setChoices(std::span<const Choice> choices, int columns, QSize buttonSize)
{
    // Noted before any button is deleted, since deleting the focused one would lose the focus that
    // is restored at the end.
    const bool hadKeyboard = isAncestorOf(focusWidget()) && focusWidget()->hasFocus();
    auto *grid = static_cast<QGridLayout *>(layout());
    // Buttons are reused, and surplus ones are removed from the back, so each remaining m_index
    // still matches its position.
    while (m_buttons.size() > choices.size()) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    while (m_buttons.size() < choices.size())
        m_buttons.push_back(new ChoiceButton(int(m_buttons.size()), this));
    // At least one column, because the count is used as a divisor below.
    m_columns = std::max(1, columns);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ChoiceButton *button = m_buttons[i];
        // Fills row by row: with 3 columns, option 4 goes to row 1, column 1. A button already in
        // the grid is moved to its new cell.
        grid->addWidget(button, int(i) / m_columns, int(i) % m_columns);
        button->setFixedSize(buttonSize);
        button->setText(choices[i].text);
        button->m_picture = EnlargedPicture(choices[i].picture, choices[i].vector);
        button->m_mark = ChoiceButton::Mark::None;
        button->setAccessibleName(choices[i].accessibleName.isEmpty() ? choices[i].text
                                                                      : choices[i].accessibleName);
        button->update();
    }
    for (std::size_t i = 1; i < m_buttons.size(); ++i)
        setTabOrder(m_buttons[i - 1], m_buttons[i]);
    // Opens the group for one new answer; an empty set stays closed.
    m_open = !m_buttons.empty();
    if (hadKeyboard && m_open)
        m_buttons.front()->setFocus(Qt::OtherFocusReason);
}

void ChoiceGroup::mark(int right, int chosen)
{
    for (ChoiceButton *button : m_buttons) {
        // The right option is tested first, so a correct choice gets only the tick. With right 2
        // and chosen 0, button 2 gets a tick, button 0 a cross, and the rest are cleared.
        const ChoiceButton::Mark mark = button->m_index == right    ? ChoiceButton::Mark::Right
                                        : button->m_index == chosen ? ChoiceButton::Mark::Wrong
                                                                    : ChoiceButton::Mark::None;
        if (mark != button->m_mark) {
            button->m_mark = mark;
            button->update();
        }
    }
}

void ChoiceGroup::choose(int index)
{
    if (!m_open || index < 0 || index >= count())
        return;
    // Closed before the signal, so a slot may call setChoices() at once and the reopened group
    // stays open.
    m_open = false;
    emit chosen(index);
}

bool ChoiceGroup::chooseByKey(const QKeyEvent &key)
{
    const int index = digitOf(key);
    // A digit beyond the options, such as 5 among four, is left for others to handle.
    if (index < 0 || index >= count())
        return false;
    // A digit that names an option counts as handled even when it chooses nothing, as when the
    // group is already closed.
    if (isNewPress(key))
        choose(index);
    return true;
}

void ChoiceGroup::keyPressEvent(QKeyEvent *event)
{
    if (!chooseByKey(*event))
        QWidget::keyPressEvent(event);
}

bool ChoiceGroup::moveFocus(const ChoiceButton *from, int key)
{
    // With 5 options in 3 columns, Down from 1 reaches 4, while Down from 2 would reach 5 and so
    // stays put. Left and Right run on across row ends: Left from 3 goes to 2.
    const int at = from->m_index, n = count();
    int to = at;
    switch (key) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        to = at - m_columns;
        break;
    case Qt::Key_Down:
        to = at + m_columns;
        break;
    default:
        return false;
    }
    if (to >= 0 && to < n)
        m_buttons[std::size_t(to)]->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace forms
