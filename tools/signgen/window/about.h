#pragma once

// The about box's pictures: a traffic policeman raising a white-gloved hand
// before a red octagon, and the OK button's glyph.

#include <QImage>
#include <QString>

namespace signgen {

inline constexpr QSize kAboutPictureSize{170, 239};
inline constexpr int kGlyphSize = 18;

// 170 x 239, opaque; scale times that at a larger scale.
QImage aboutPicture(int scale = 1);

// 36 x 18 with alpha: a green check mark, then its grey outline for the
// disabled button. Where the button's olive background was, it is transparent.
QImage okGlyph(int scale = 1);

// dir/about.jpg (progressive) and dir/icons/okglyph.png, or at scale 2
// their twice as large twins about@2x.jpg and okglyph@2x.png; false with a
// message on failure.
bool writeAboutPictures(const QString &dir, int scale, QString *error);

} // namespace signgen
