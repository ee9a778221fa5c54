#pragma once

#include "forms/picture.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <optional>
#include <span>

namespace forms {

// A vector form of a picture, gzip-compressed SVG, drawn at any size by
// Qt's SVG image plugin, which is loaded when the first one is drawn. The
// bytes must outlive it. Null where it cannot be drawn (no plugin, damaged).
QImage drawVector(std::span<const std::byte> svgz, QSize pixels);

// A picture shown larger than designed: `zoom` times its designed size,
// centred, and made smaller where that would not fit the view. Drawn from
// its vector form where it has one, sharp at any size; else from its twin
// at twice the size, and never larger than those pixels allow (a picture
// without a twin is shown at its designed size at most).
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QSize size, qreal zoom = 2, QWidget *parent = nullptr);

    void setPicture(Picture picture, std::span<const std::byte> vector = {});
    void clear() { setPicture(Picture()); }
    const Picture &picture() const { return m_picture; }
    // Where the picture lies in the view, in logical pixels; empty without one.
    QRect pictureRect() const;
    // Whether the last paint drew the vector form.
    bool drewVector() const { return m_drewVector; }

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasVector() const;

    Picture m_picture;
    std::span<const std::byte> m_vector;
    QImage m_drawn; // the vector form as last drawn, at its size in pixels
    mutable std::optional<bool> m_vectorWorks;
    bool m_drewVector = false;
    qreal m_zoom;
};

// An icon that draws the picture, fitted to whatever size it is asked for,
// from its twin; it keeps no pixmaps of it (a pixmap icon fills the
// application's pixmap cache with each new picture).
QIcon pictureIcon(Picture picture);

} // namespace forms
