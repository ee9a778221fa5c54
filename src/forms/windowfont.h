#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

namespace forms {

// The window font of the platform's forms: "MS Sans Serif", 11 pixels, or
// the stand-in that installFontSubstitutes() or fitWindowFont() settled on.
QFont windowFont();

// Registers stand-ins for a designed face, for where it is not installed:
// on Windows its nearest face there, then the stand-ins that Linux has.
void substituteFace(const QString &face, const QString &windowsFace, const QStringList &standIns);

// Registers stand-ins for the window font, settles which face windowFont()
// asks for and makes it the application's default font: the designed face
// where it is installed and stands in for itself, else the first stand-in
// that is installed and does. A face stands in where its lines are no
// taller than the designed face's 13 pixels and its bold shows. Before any
// control asks for the window font.
void installFontSubstitutes();

// Faces differ in width, and a stand-in may lay out wider than the designed
// face did. This takes the first face that stands in, at the designed size
// or else the largest below it, in which `fits` holds; it becomes the window
// font and the application's default. False, and nothing changed, where
// none does.
bool fitWindowFont(const std::function<bool(const QFont &)> &fits);

// Whether text in this font's bold lays clearly more ink than in its
// regular: a bitmap face the platform cannot embolden, or a face whose
// hinting thins its bold stems at small sizes, draws its bold as regular.
bool drawsBold(const QFont &font);

} // namespace forms
