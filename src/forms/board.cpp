#include "forms/board.h"

#include "forms/announcer.h"
#include "forms/keys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace forms {
namespace {

// The focus frame stands just outside the picture, so that it shows on any picture.
constexpr int kFrameMargin = 2;

QRect frameRect(const BoardTile *tile)
{
    return tile ? tile->geometry().adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin)
                : QRect();
}

bool navigable(const BoardTile *tile)
{
    return !tile->geometry().isEmpty();
}

// A tile or label as the screen reader sees it: a button that can be pressed,
// or static text, at its place on the screen.
class BoardItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit BoardItemAccessible(BoardItem *item) : m_item(item) {}

    bool isValid() const override { return m_item && m_item->board(); }
    QObject *object() const override { return m_item; }
    QWindow *window() const override
    {
        return isValid() ? m_item->board()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(m_item->board()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const BoardTile *tile = this->tile();
        if (t == QAccessible::Description && tile)
            return describe(tile);
        if (t != QAccessible::Name)
            return {};
        if (tile)
            return tile->accessibleName();
        return static_cast<const BoardLabel *>(m_item.data())->text();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_item->geometry();
        return {m_item->board()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return tile() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Board *board = m_item->board();
        s.invisible = !board->isVisible() || m_item->geometry().isEmpty();
        s.offscreen = s.invisible;
        if (const BoardTile *tile = this->tile()) {
            s.focusable = navigable(tile);
            s.focused = board->hasFocus() && board->currentTile() == tile;
        } else {
            s.readOnly = true;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && tile()
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override { return tile() ? QStringList{pressAction()} : QStringList{}; }
    void doAction(const QString &name) override
    {
        if (BoardTile *tile = this->tile(); tile && name == pressAction())
            tile->board()->press(tile);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return tile() && name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    BoardTile *tile() const { return qobject_cast<BoardTile *>(m_item.data()); }
    // The tile's own description, then its place: a reader offers no other
    // slot that both AT-SPI readers and UI Automation ones speak on focus.
    static QString describe(const BoardTile *tile)
    {
        const Board *board = tile->board();
        const int place = board->placeOf(tile);
        QString own = tile->accessibleDescription();
        if (place < 0)
            return own;
        const QString where = placeText(place, board->reachableCount());
        if (own.isEmpty())
            return where;
        if (!own.endsWith(QLatin1Char('.')))
            own += QLatin1Char('.');
        return own + QLatin1Char(' ') + where;
    }

    QPointer<BoardItem> m_item;
};

// The board holds its tiles, then its labels, as children; the focused one is the current tile.
class BoardAccessible final : public QAccessibleWidget
{
public:
    explicit BoardAccessible(Board *board) : QAccessibleWidget(board, QAccessible::Pane) {}

    int childCount() const override { return int(board()->tiles().size() + board()->labels().size()); }
    QAccessibleInterface *child(int index) const override
    {
        BoardItem *item = itemOf(index);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QObject *o = child ? child->object() : nullptr;
        const auto &tiles = board()->tiles();
        if (auto it = std::find(tiles.begin(), tiles.end(), o); it != tiles.end())
            return int(it - tiles.begin());
        const auto &labels = board()->labels();
        if (auto it = std::find(labels.begin(), labels.end(), o); it != labels.end())
            return int(tiles.size()) + int(it - labels.begin());
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        BoardItem *item = board()->itemAt(board()->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        BoardTile *tile = board()->hasFocus() ? board()->currentTile() : nullptr;
        return tile ? QAccessible::queryAccessibleInterface(tile) : nullptr;
    }

private:
    Board *board() const { return static_cast<Board *>(widget()); }
    BoardItem *itemOf(int index) const
    {
        const auto &tiles = board()->tiles();
        const auto &labels = board()->labels();
        if (index >= 0 && std::size_t(index) < tiles.size())
            return tiles[std::size_t(index)];
        if (index >= 0 && std::size_t(index) - tiles.size() < labels.size())
            return labels[std::size_t(index) - tiles.size()];
        return nullptr;
    }
};

QAccessibleInterface *boardAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Board::staticMetaObject.className()))
        return new BoardAccessible(static_cast<Board *>(object));
    if (className == QLatin1String(BoardTile::staticMetaObject.className()) ||
        className == QLatin1String(BoardLabel::staticMetaObject.className()))
        return new BoardItemAccessible(static_cast<BoardItem *>(object));
    return nullptr;
}

} // namespace

BoardItem::BoardItem(Board *board) : QObject(board)
{}

Board *BoardItem::board() const
{
    return static_cast<Board *>(parent());
}

BoardTile::BoardTile(Board *board, Picture picture, QPoint pos)
    : BoardItem(board), m_pos(pos), m_picture(std::move(picture))
{}

const Picture &BoardTile::settled() const
{
    if (const Board *b = board())
        b->m_decoding.finish();
    return m_picture;
}

BoardLabel::BoardLabel(Board *board, const QString &text, QPoint pos)
    : BoardItem(board), m_pos(pos), m_text(text)
{}

QRect BoardLabel::geometry() const
{
    board()->measureLabels();
    return {m_pos, m_size};
}

Board::Board(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(boardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Only Tab reaches the board: a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
}

// The items go with their board's QObject children; nothing is left pointing at them.
Board::~Board() = default;

BoardTile *Board::addTile(std::span<const std::byte> jpeg, QPoint pos, std::span<const std::byte> jpeg2x)
{
    auto *tile = new BoardTile(this, Picture(jpeg, jpeg2x), pos);
    m_tiles.push_back(tile);
    update();
    return tile;
}

BoardTile *Board::addTile(Picture::Source source, QPoint pos)
{
    auto *tile = new BoardTile(this, Picture(std::move(source)), pos);
    m_tiles.push_back(tile);
    update();
    return tile;
}

BoardLabel *Board::addLabel(const QString &text, QPoint pos)
{
    auto *label = new BoardLabel(this, text, pos);
    m_labels.push_back(label);
    m_labelsMeasured = false;
    update();
    return label;
}

void Board::measureLabels() const
{
    if (m_labelsMeasured)
        return;
    m_labelsMeasured = true;
    const QFontMetrics metrics(font());
    for (BoardLabel *label : m_labels)
        label->m_size = metrics.size(Qt::TextSingleLine, label->m_text);
}

BoardItem *Board::itemAt(QPoint pos) const
{
    measureLabels();
    for (auto it = m_labels.rbegin(); it != m_labels.rend(); ++it)
        if ((*it)->geometry().contains(pos))
            return *it;
    for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it)
        if ((*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

BoardTile *Board::currentTile() const
{
    if (m_current)
        return m_current;
    const auto first = std::find_if(m_tiles.begin(), m_tiles.end(), navigable);
    return first == m_tiles.end() ? nullptr : *first;
}

void Board::setCurrentTile(BoardTile *tile)
{
    if (!tile || tile->board() != this || !navigable(tile))
        return;
    BoardTile *old = currentTile();
    m_current = tile;
    updateFocusFrame(old);
    updateFocusFrame(tile);
    if (old != tile && hasFocus())
        notifyFocus();
}

void Board::showKeyboardCues()
{
    if (m_keyboardCues)
        return;
    m_keyboardCues = true;
    updateFocusFrame(currentTile());
}

void Board::press(BoardTile *tile)
{
    if (!tile || tile->board() != this)
        return;
    const auto index = std::find(m_tiles.begin(), m_tiles.end(), tile) - m_tiles.begin();
    emit tile->clicked();
    emit tileClicked(int(index));
}

int Board::placeOf(const BoardTile *tile) const
{
    if (!tile || tile->board() != this || !navigable(tile))
        return -1;
    const auto it = std::find(m_tiles.begin(), m_tiles.end(), tile);
    return int(std::count_if(m_tiles.begin(), it, navigable));
}

int Board::reachableCount() const
{
    return int(std::count_if(m_tiles.begin(), m_tiles.end(), navigable));
}

void Board::updateFocusFrame(BoardTile *tile)
{
    if (tile)
        update(frameRect(tile).adjusted(-1, -1, 1, 1));
}

void Board::notifyFocus()
{
    if (!QAccessible::isActive())
        return;
    if (BoardTile *tile = currentTile()) {
        QAccessibleEvent event(QAccessible::queryAccessibleInterface(tile), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

BoardTile *Board::neighbour(Qt::Key arrow) const
{
    const BoardTile *from = currentTile();
    if (!from)
        return nullptr;
    const QRect a = from->geometry();
    const bool horizontal = arrow == Qt::Key_Left || arrow == Qt::Key_Right;
    const int sign = arrow == Qt::Key_Right || arrow == Qt::Key_Down ? 1 : -1;
    // Doubled centres keep the arithmetic in integers.
    const auto centre = [horizontal](const QRect &r) {
        return horizontal ? QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height())
                          : QPoint(2 * r.top() + r.height(), 2 * r.left() + r.width());
    };
    // Along the arrow and across it, as intervals [begin, end).
    const auto along = [horizontal](const QRect &r) {
        return horizontal ? std::pair(r.left(), r.left() + r.width())
                          : std::pair(r.top(), r.top() + r.height());
    };
    const auto across = [horizontal](const QRect &r) {
        return horizontal ? std::pair(r.top(), r.top() + r.height())
                          : std::pair(r.left(), r.left() + r.width());
    };
    const QPoint ca = centre(a);
    BoardTile *best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max(), bestDistance = bestScore;
    for (BoardTile *tile : m_tiles) {
        if (tile == from || !navigable(tile))
            continue;
        const QRect b = tile->geometry();
        const QPoint cb = centre(b);
        if ((cb.x() - ca.x()) * sign <= 0)
            continue; // not in the arrow's direction
        const auto [a0, a1] = along(a);
        const auto [b0, b1] = along(b);
        const int gap = std::max(0, sign > 0 ? b0 - a1 : a0 - b1);
        const auto [x0, x1] = across(a);
        const auto [y0, y1] = across(b);
        const int offset = std::max({0, y0 - x1, x0 - y1});
        // Off the row (or column) counts for more than along it.
        const long long score = gap + 3LL * offset;
        const long long dx = cb.x() - ca.x(), dy = cb.y() - ca.y();
        const long long distance = dx * dx + 4 * dy * dy;
        if (score < bestScore || (score == bestScore && distance < bestDistance)) {
            best = tile;
            bestScore = score;
            bestDistance = distance;
        }
    }
    return best;
}

bool Board::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_labelsMeasured = false;
    else if (event->type() == QEvent::Show)
        startDecoding();
    else if (event->type() == QEvent::Leave && m_handCursor) {
        m_handCursor = false;
        unsetCursor();
    }
    return QWidget::event(event);
}

void Board::startDecoding()
{
    // A page's pictures are decoded as it is shown, while the window goes on
    // to its first paint: a board that is never shown decodes none. What an
    // earlier show began is finished before asking what is left.
    m_decoding.finish();
    std::vector<Picture *> undecoded;
    for (BoardTile *tile : m_tiles) {
        if (tile->m_picture.awaitsDecoding())
            undecoded.push_back(&tile->m_picture);
    }
    m_decoding.start(std::move(undecoded), devicePixelRatioF());
}

void Board::paintEvent(QPaintEvent *event)
{
    const QRegion &region = event->region();
    QPainter painter(this);
    // Whatever the show began is finished first; a paint with no show
    // before it decodes its pictures itself, side by side, before any is drawn.
    m_decoding.finish();
    std::vector<Picture *> undecoded;
    for (BoardTile *tile : m_tiles) {
        if (tile->m_picture.awaitsDecoding() && region.intersects(tile->geometry()))
            undecoded.push_back(&tile->m_picture);
    }
    decodeTogether(std::move(undecoded), painter.device()->devicePixelRatioF());
    for (BoardTile *tile : m_tiles) {
        const QRect r = tile->geometry();
        if (!region.intersects(r))
            continue;
        // At the tile's logical place and size whatever the screen's ratio.
        if (!tile->m_picture.paint(painter, r.topLeft()))
            painter.fillRect(r, palette().button());
    }
    measureLabels();
    painter.setPen(palette().color(QPalette::WindowText));
    for (const BoardLabel *label : m_labels) {
        const QRect r = label->geometry();
        if (!region.intersects(r))
            continue;
        painter.fillRect(r, palette().button());
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label->text());
    }
    if (showsFocusFrame()) {
        // The platform's focus rectangle: dots one pixel apart, in the text colour.
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::CustomDashLine);
        pen.setDashPattern({1, 1});
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frameRect(currentTile()).adjusted(0, 0, -1, -1));
    }
}

void Board::mousePressEvent(QMouseEvent *event)
{
    // Any press starts over: only a left press on a tile lying on top may end in a click.
    m_pressed = event->button() == Qt::LeftButton
                    ? qobject_cast<BoardTile *>(itemAt(event->position().toPoint()))
                    : nullptr;
    event->accept();
}

void Board::mouseReleaseEvent(QMouseEvent *event)
{
    BoardTile *tile = m_pressed;
    const bool click =
        tile && event->button() == Qt::LeftButton && tile->geometry().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = nullptr;
    event->accept();
    if (click) {
        setCurrentTile(tile);
        press(tile);
    }
}

void Board::mouseMoveEvent(QMouseEvent *event)
{
    const bool overTile = qobject_cast<BoardTile *>(itemAt(event->position().toPoint()));
    if (overTile != m_handCursor) {
        m_handCursor = overTile;
        if (overTile)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void Board::open(BoardTile *tile)
{
    if (m_openCaption.isEmpty() || !tile || tile->board() != this)
        return;
    emit tileOpened(int(std::find(m_tiles.begin(), m_tiles.end(), tile) - m_tiles.begin()));
}

void Board::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Each click of the two has pressed the tile, as clicks do.
    auto *tile = qobject_cast<BoardTile *>(itemAt(event->position().toPoint()));
    if (event->button() == Qt::LeftButton && tile)
        open(tile);
    event->accept();
}

void Board::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard (the menu key) it is the current tile's.
    BoardTile *tile = event->reason() == QContextMenuEvent::Keyboard
                          ? currentTile()
                          : qobject_cast<BoardTile *>(itemAt(event->pos()));
    if (m_openCaption.isEmpty() || !tile) {
        event->ignore();
        return;
    }
    if (event->reason() != QContextMenuEvent::Keyboard)
        setCurrentTile(tile);
    // One menu for the board, made on first need: the tile it opens is the current one.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->addAction(m_openCaption, this, [this] { open(currentTile()); });
    }
    m_menu->exec(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(tile->geometry().center())
                                                                : event->globalPos());
    event->accept();
}

void Board::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    BoardTile *target = nullptr;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier) {
            target = neighbour(Qt::Key(event->key()));
            if (!target)
                target = currentTile(); // at the edge: stay, but show where
        }
        break;
    // Plain Home belongs to the window's menu; first and last go with Ctrl.
    case Qt::Key_Home:
    case Qt::Key_End:
        if (modifiers == Qt::ControlModifier) {
            const auto pick = [](auto first, auto last) { return std::find_if(first, last, navigable); };
            if (event->key() == Qt::Key_Home) {
                const auto it = pick(m_tiles.begin(), m_tiles.end());
                target = it == m_tiles.end() ? nullptr : *it;
            } else {
                const auto it = pick(m_tiles.rbegin(), m_tiles.rend());
                target = it == m_tiles.rend() ? nullptr : *it;
            }
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::ControlModifier && event->key() != Qt::Key_Space && currentTile() &&
            !m_openCaption.isEmpty()) {
            showKeyboardCues();
            if (isNewPress(*event))
                open(currentTile());
            event->accept();
            return;
        }
        if (modifiers == Qt::NoModifier && currentTile()) {
            showKeyboardCues();
            if (!event->isAutoRepeat())
                press(currentTile());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_keyboardCues = true;
    setCurrentTile(target);
    event->accept();
}

void Board::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason)
        m_keyboardCues = true;
    updateFocusFrame(currentTile());
    // The window announces the board itself once this returns; the tile comes after.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                notifyFocus();
        },
        Qt::QueuedConnection);
    QWidget::focusInEvent(event);
}

void Board::focusOutEvent(QFocusEvent *event)
{
    updateFocusFrame(currentTile());
    QWidget::focusOutEvent(event);
}

} // namespace forms
