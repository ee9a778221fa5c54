#pragma once

#include "forms/picture.h"

#include <QObject>
#include <QRect>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

class QMenu;

namespace forms {

class Board;

// Something drawn on a board: a light object that carries its designer's
// name, place and size, with no window of its own.
class BoardItem : public QObject
{
    Q_OBJECT
public:
    Board *board() const;
    virtual QRect geometry() const = 0;
    QPoint pos() const { return geometry().topLeft(); }
    QSize size() const { return geometry().size(); }

protected:
    explicit BoardItem(Board *board);
};

// A picture that reacts to clicks. Its size is its picture's header's, read
// when first asked for; a picture without a readable header takes no room at all.
class BoardTile final : public BoardItem
{
    Q_OBJECT
public:
    QRect geometry() const override { return {m_pos, m_picture.size()}; }

    const std::optional<JpegHeader> &header() const { return m_picture.header(); }
    bool isDecoded() const { return settled().isDecoded(); }
    int decodeCount() const { return settled().decodeCount(); }
    // 2 once the twin for a high-density screen is decoded, 1 for the designed picture.
    int decodedScale() const { return settled().decodedScale(); }

    // What a screen reader says of the tile. Given as a look-up, it is made
    // only when a screen reader asks, not for every tile at start.
    using NameSource = std::function<QString()>;
    QString accessibleName() const { return m_accessibleName ? m_accessibleName() : QString(); }
    void setAccessibleName(const QString &name)
    {
        m_accessibleName = [name] { return name; };
    }
    void setAccessibleName(NameSource name) { m_accessibleName = std::move(name); }
    // What a screen reader says of the tile after its name, made when asked
    // for as the name is. The reader hears the tile's place on its board
    // after it ("3 из 35"): the board adds that itself.
    QString accessibleDescription() const
    {
        return m_accessibleDescription ? m_accessibleDescription() : QString();
    }
    void setAccessibleDescription(NameSource description)
    {
        m_accessibleDescription = std::move(description);
    }

signals:
    // A click, Enter or Space on the focused tile, or the screen reader's press.
    void clicked();

private:
    friend class Board;
    BoardTile(Board *board, Picture picture, QPoint pos);
    // The picture, once the decoding its board may have begun has ended.
    const Picture &settled() const;

    QPoint m_pos;
    Picture m_picture;
    NameSource m_accessibleName;
    NameSource m_accessibleDescription;
};

// Static text in the board's font, sized to its text, on the button face;
// it never reacts, and it covers whatever tile it lies on.
class BoardLabel final : public BoardItem
{
    Q_OBJECT
public:
    QRect geometry() const override;
    QString text() const { return m_text; }

private:
    friend class Board;
    BoardLabel(Board *board, const QString &text, QPoint pos);

    QPoint m_pos;
    QString m_text;
    mutable QSize m_size; // measured on first need: fonts are not loaded at start-up for it
};

// A free-form area of pictures and labels, painted in one pass: tiles in the
// order they were added, a later one over an earlier one, and every label
// over the tiles. A click goes to what lies on top. From the keyboard it is
// one focus stop whose arrow keys move a focus frame from tile to tile.
// Showing it starts decoding its pictures on helper threads, each once, so
// that they are ready by its first paint.
class Board : public QWidget
{
    Q_OBJECT
public:
    explicit Board(QWidget *parent = nullptr);
    ~Board() override;

    // `jpeg` must outlive the board; nothing of it is read here.
    // `jpeg2x`, its twin at twice the size, is painted instead on a screen
    // above ratio 1.
    BoardTile *addTile(std::span<const std::byte> jpeg, QPoint pos, std::span<const std::byte> jpeg2x = {});
    // The same, with the bytes found only when the tile's size or picture is
    // first needed: a board that is never shown reads none of its pictures.
    BoardTile *addTile(Picture::Source source, QPoint pos);
    BoardLabel *addLabel(const QString &text, QPoint pos);

    const std::vector<BoardTile *> &tiles() const { return m_tiles; }
    const std::vector<BoardLabel *> &labels() const { return m_labels; }

    // What lies on top at `pos`: a label, a tile, or nothing.
    BoardItem *itemAt(QPoint pos) const;

    // The tile the keyboard acts on; the first one until another is chosen.
    BoardTile *currentTile() const;
    void setCurrentTile(BoardTile *tile);
    // Whether the focus frame is drawn: only once the keyboard has been used.
    bool showsFocusFrame() const { return hasFocus() && m_keyboardCues && currentTile(); }
    // Draws the focus frame from now on, as if the keyboard had been used
    // here: for a tile that a keyboard command elsewhere chose.
    void showKeyboardCues();

    // Clicks the tile as the mouse would.
    void press(BoardTile *tile);
    // The caption of the command that opens a tile (a double-click, Ctrl+Enter
    // on the current tile, and the one item of a tile's context menu); none
    // until it is given.
    void setOpenCaption(const QString &caption) { m_openCaption = caption; }

    // The tile's place among those the keyboard reaches, from 0, and how
    // many there are; -1 for a tile it does not reach.
    int placeOf(const BoardTile *tile) const;
    int reachableCount() const;

signals:
    // Any tile pressed, by its place in the order the tiles were added: one
    // connection serves a whole board.
    void tileClicked(int index);
    // A tile opened (see setOpenCaption), by its place, as tileClicked names it.
    void tileOpened(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class BoardLabel;
    friend class BoardTile;
    // Hands the pictures not decoded yet to helper threads, to be ready by the first paint.
    void startDecoding();
    void measureLabels() const;
    // The nearest tile from the current one in the direction of an arrow key.
    BoardTile *neighbour(Qt::Key arrow) const;
    void updateFocusFrame(BoardTile *tile);
    void notifyFocus();
    void open(BoardTile *tile);

    std::vector<BoardTile *> m_tiles;
    std::vector<BoardLabel *> m_labels;
    BoardTile *m_pressed = nullptr;
    BoardTile *m_current = nullptr;
    bool m_keyboardCues = false;
    bool m_handCursor = false;
    QString m_openCaption;
    QMenu *m_menu = nullptr;
    mutable bool m_labelsMeasured = false;
    mutable DecodeBatch m_decoding;
};

} // namespace forms
