#pragma once

#include "jpeg.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <span>

namespace forms {

// A JPEG kept where its bytes already lie (they must outlive it): its header
// is read at once, the picture itself decoded the first time it is asked
// for, and only then. A damaged picture decodes to nothing, and stays so.
class Picture
{
public:
    explicit Picture(std::span<const std::byte> jpeg = {});

    const std::optional<JpegHeader> &header() const { return m_header; }
    // The header's size; 0 x 0 when there is no readable header.
    QSize size() const { return m_header ? QSize(m_header->width, m_header->height) : QSize(0, 0); }

    // The decoded bitmap, null if the picture is damaged.
    const QImage &bitmap();
    bool isDecoded() const { return m_decodes > 0; }
    int decodeCount() const { return m_decodes; }

private:
    std::span<const std::byte> m_jpeg;
    std::optional<JpegHeader> m_header;
    QImage m_bitmap;
    int m_decodes = 0;
};

} // namespace forms
