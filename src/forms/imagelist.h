#pragma once

#include <QIcon>
#include <QPixmap>

namespace forms {

// A row of equally sized icons cut from one picture.
class ImageList
{
public:
    ImageList(const QString &stripFile, int iconSize);

    int count() const;
    // A null icon outside 0..count()-1.
    QIcon icon(int index) const;

private:
    QPixmap m_strip;
    int m_size;
};

} // namespace forms
