#pragma once

#include "forms/picture.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <span>

namespace forms {

// A vector form of a picture, gzip-compressed SVG, drawn at any size by
// Qt's SVG image plugin, which is loaded when the first one is drawn. The
// bytes must outlive it. Null where it cannot be drawn (no plugin, damaged).
QImage drawVector(std::span<const std::byte> svgz, QSize pixels);

// A picture drawn larger than designed, centred in a room: from its vector
// form where it has one (drawn again only when its size in pixels changes),
// else from its twin, and never larger than its pixels allow (twice its
// designed size from a twin, its designed size without one).
class EnlargedPicture
{
public:
    EnlargedPicture() = default;
    EnlargedPicture(Picture picture, std::span<const std::byte> vector);

    const Picture &picture() const { return m_picture; }
    bool isEmpty() const { return m_picture.size().isEmpty(); }
    // Where it lies in `room` at up to `zoom` times its designed size; empty without a picture.
    QRect placeIn(const QRect &room, qreal zoom) const;
    // Draws it there; where its vector form cannot be drawn (no plugin), from
    // its pixels from then on. Whether the vector form was drawn.
    bool paint(QPainter &painter, const QRect &room, qreal zoom);

private:
    bool hasVector() const { return !m_vector.empty() && m_vectorWorks; }

    Picture m_picture;
    std::span<const std::byte> m_vector;
    QImage m_drawn;            // the vector form as last drawn, at its size in pixels
    bool m_vectorWorks = true; // until it fails
};

// A picture shown larger than designed (see EnlargedPicture): `zoom` times
// its designed size, made smaller where that would not fit the view.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QSize size, qreal zoom = 2, QWidget *parent = nullptr);

    void setPicture(Picture picture, std::span<const std::byte> vector = {});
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
