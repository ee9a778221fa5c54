#pragma once

#include "forms/picture.h"
#include "forms/vector.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

namespace forms {

// A picture drawn larger than designed, centred in a room: from its vector
// form where it has one (drawn again only when its size in pixels changes),
// else from its twin, and never larger than its pixels allow (twice its
// designed size from a twin, its designed size without one).
class EnlargedPicture
{
public:
    EnlargedPicture() = default;
    EnlargedPicture(Picture picture, VectorPicture vector);

    const Picture &picture() const { return m_picture; }
    bool isEmpty() const { return m_picture.size().isEmpty(); }
    // Where it lies in `room` at up to `zoom` times its designed size; empty without a picture.
    QRect placeIn(const QRect &room, qreal zoom) const;
    // Draws it there. Whether the vector form was drawn.
    bool paint(QPainter &painter, const QRect &room, qreal zoom);

private:
    Picture m_picture;
    VectorPicture m_vector;
    QImage m_drawn; // the vector form as last drawn, at its size in pixels
};

// A picture shown larger than designed (see EnlargedPicture): `zoom` times
// its designed size, made smaller where that would not fit the view.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QSize size, qreal zoom = 2, QWidget *parent = nullptr);

    void setPicture(Picture picture, VectorPicture vector = {});
    void clear() { setPicture(Picture()); }
    const Picture &picture() const { return m_picture.picture(); }
    // Where the picture lies in the view, in logical pixels; empty without one.
    QRect pictureRect() const { return m_picture.placeIn(rect(), m_zoom); }
    // Whether the last paint drew the vector form.
    bool drewVector() const { return m_drewVector; }

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EnlargedPicture m_picture;
    bool m_drewVector = false;
    qreal m_zoom;
};

// An icon that draws the picture, fitted to whatever size it is asked for,
// from its twin; it keeps no pixmaps of it (a pixmap icon fills the
// application's pixmap cache with each new picture).
QIcon pictureIcon(Picture picture);

} // namespace forms
