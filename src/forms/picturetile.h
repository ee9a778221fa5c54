#pragma once

#include "jpeg.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <span>

namespace forms {

// A picture that reacts to clicks. It keeps its JPEG where the bytes already
// lie (they must outlive the tile), learns its size from the header alone,
// and decodes the picture the first time it is painted, once.
class PictureTile : public QWidget
{
    Q_OBJECT
public:
    explicit PictureTile(std::span<const std::byte> jpeg, QWidget *parent = nullptr);

    const std::optional<JpegHeader> &header() const { return m_header; }
    bool isDecoded() const { return m_decodes > 0; }
    int decodeCount() const { return m_decodes; }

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
    std::span<const std::byte> m_jpeg;
    std::optional<JpegHeader> m_header;
    QImage m_bitmap;
    int m_decodes = 0;
    bool m_pressed = false;
};

} // namespace forms
