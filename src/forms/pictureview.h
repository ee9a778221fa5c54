#pragma once

#include "forms/picture.h"

#include <QIcon>
#include <QWidget>

namespace forms {

// A picture shown larger than designed, from its twin at twice the size:
// `zoom` times its designed size, centred, and made smaller where that would
// not fit the view. Never larger than the pixels it has allow: a picture
// without a twin is shown at its designed size at most.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QSize size, qreal zoom = 2, QWidget *parent = nullptr);

    void setPicture(Picture picture);
    void clear() { setPicture(Picture()); }
    const Picture &picture() const { return m_picture; }
    // Where the picture lies in the view, in logical pixels; empty without one.
    QRect pictureRect() const;

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
    qreal m_zoom;
};

// An icon that draws the picture, fitted to whatever size it is asked for,
// from its twin; it keeps no pixmaps of it (a pixmap icon fills the
// application's pixmap cache with each new picture).
QIcon pictureIcon(Picture picture);

} // namespace forms
