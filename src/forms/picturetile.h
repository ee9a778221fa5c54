#pragma once

#include "forms/picture.h"

#include <QWidget>

namespace forms {

// A single picture as a control of its own, sized by its header and decoded
// when first painted. It is only a picture: the ordinary cursor, and the
// mouse goes through to what lies beneath. The sign boards, whose pictures
// are clicked, draw theirs without a control each.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};

} // namespace forms
