#include "picture.h"

namespace forms {

Picture::Picture(std::span<const std::byte> jpeg) : m_jpeg(jpeg), m_header(readJpegHeader(jpeg))
{}

const QImage &Picture::bitmap()
{
    if (m_decodes == 0 && m_header) {
        ++m_decodes;
        m_bitmap = newBitmap(m_header->width, m_header->height);
        if (!decodeJpeg(m_jpeg, m_bitmap))
            m_bitmap = QImage();
    }
    return m_bitmap;
}

} // namespace forms
