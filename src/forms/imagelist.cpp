#include "imagelist.h"

namespace forms {

ImageList::ImageList(const QString &stripFile, int iconSize) : m_strip(stripFile), m_size(iconSize)
{}

int ImageList::count() const
{
    return m_size > 0 ? m_strip.width() / m_size : 0;
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QIcon(m_strip.copy(index * m_size, 0, m_size, m_size));
}

} // namespace forms
