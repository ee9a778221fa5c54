#pragma once

#include "forms/picture.h"

#include <QWidget>

namespace forms {

// A single picture as a control of its own, sized by its header and decoded
// when first painted. The sign boards draw theirs without a control each.
class PictureTile : public QWidget
{
    Q_OBJECT
public:
    // A picture with a twin at twice the size paints the twin on a screen
    // above ratio 1.
    explicit PictureTile(Picture picture, QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    const std::optional<JpegHeader> &header() const { return m_picture.header(); }
    bool isDecoded() const { return m_picture.isDecoded(); }
    int decodeCount() const { return m_picture.decodeCount(); }

    // A tile that is only a picture shows the ordinary cursor and lets the
    // mouse through to what lies beneath, so it never reports a click.
    void setClickable(bool clickable);

signals:
    // The left button went down and came up over this tile.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Picture m_picture;
    bool m_pressed = false;
};

} // namespace forms
