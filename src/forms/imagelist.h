#pragma once

#include <QIcon>
#include <QPixmap>

#include <memory>

namespace forms {

// A row of equally sized icons cut from one picture. Where the picture has a
// twin at twice the size beside it (name@2x.png for name.png), every icon
// holds both sizes, and a high-density screen draws the finer one. The twin
// is decoded only when such a screen first asks for one of its icons.
class ImageList
{
public:
    ImageList(const QString &stripFile, int iconSize);

    int count() const;
    // Whether a twin of exactly twice the size is there, as far as its header shows.
    bool hasTwin() const { return m_twin != nullptr; }
    // A null icon outside 0..count()-1.
    QIcon icon(int index) const;
    // The icon at index, drawn from the one at disabledIndex where its
    // control is disabled (a button's glyph strip holds both); null unless
    // both are in the list.
    QIcon icon(int index, int disabledIndex) const;

private:
    // disabledIndex -1: the icon has no drawing of its own when disabled.
    QIcon make(int index, int disabledIndex) const;

    QPixmap m_strip;
    // Null when there is no twin of exactly twice the size.
    std::shared_ptr<class TwinStrip> m_twin;
    int m_size;
};

// The file's twin at twice the size: "car32@2x.png" for "car32.png".
QString twinFile(const QString &file);

// The picture in file and, where it has one, its twin at twice the size, as
// one icon.
QIcon iconWithTwin(const QString &file);

} // namespace forms
