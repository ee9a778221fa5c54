#include "forms/imagelist.h"

namespace forms {

QString twinFile(const QString &file)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash ? dot : file.size();
    return file.left(at) + QStringLiteral("@2x") + file.mid(at);
}

QIcon iconWithTwin(const QString &file)
{
    const QPixmap picture(file);
    QIcon icon(picture);
    const QPixmap twin(twinFile(file));
    if (!picture.isNull() && twin.size() == 2 * picture.size())
        icon.addPixmap(twin);
    return icon;
}

ImageList::ImageList(const QString &stripFile, int iconSize)
    : m_strip(stripFile), m_twin(twinFile(stripFile)), m_size(iconSize)
{
    if (m_twin.size() != 2 * m_strip.size())
        m_twin = QPixmap();
}

int ImageList::count() const
{
    return m_size > 0 ? m_strip.width() / m_size : 0;
}

void ImageList::add(QIcon &icon, int index, QIcon::Mode mode) const
{
    icon.addPixmap(m_strip.copy(index * m_size, 0, m_size, m_size), mode);
    if (hasTwin())
        icon.addPixmap(m_twin.copy(2 * index * m_size, 0, 2 * m_size, 2 * m_size), mode);
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= count())
        return {};
    QIcon icon;
    add(icon, index, QIcon::Normal);
    return icon;
}

QIcon ImageList::icon(int index, int disabledIndex) const
{
    if (index < 0 || index >= count() || disabledIndex < 0 || disabledIndex >= count())
        return {};
    QIcon icon;
    add(icon, index, QIcon::Normal);
    add(icon, disabledIndex, QIcon::Disabled);
    return icon;
}

} // namespace forms
