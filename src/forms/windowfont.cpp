#include "forms/windowfont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace forms {
namespace {

const QString kWindowFace = QStringLiteral("MS Sans Serif");
constexpr int kDesignedPixels = 11;
constexpr int kLeastPixels = 8;
// The designed face's line at that size: forms' labels are laid out that high.
constexpr int kDesignedLineHeight = 13;

// Both scripts the forms show.
QString sampleText()
{
    return QStringLiteral("Жирный шрифт, bold");
}

// The designed face's stand-ins, in the order they are preferred.
QStringList windowStandIns()
{
    QStringList faces;
#ifdef Q_OS_WIN
    // Its successor on Windows, then the face of the platform's own dialogs.
    faces << QStringLiteral("Microsoft Sans Serif") << QStringLiteral("Tahoma");
#endif
    // Faces drawn to the widths of that successor first, then Linux's common ones.
    faces << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("Nimbus Sans")
          << QStringLiteral("PT Sans") << QStringLiteral("Noto Sans") << QStringLiteral("DejaVu Sans");
    return faces;
}

// What windowFont() is: the designed face and size until a stand-in is
// settled on, once, rather than on every call.
struct Settled {
    QString face = kWindowFace;
    int pixels = kDesignedPixels;
};
Settled &settled()
{
    static Settled font;
    return font;
}

QFont fontOf(const QString &face, int pixels)
{
    QFont font(face);
    font.setPixelSize(pixels);
    // Full hinting keeps the stand-ins as narrow and crisp as the bitmap face
    // the layouts were designed with: labels fit their places to the pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The designed face and its stand-ins, those installed, in order. Faces are
// asked for by the names installed: asked for one it does not have, the font
// database would first search every fallback of that name, once for each
// script drawn in it. One list of the installed families: asked face by
// face, the database would first resolve each name as an alias, through
// the platform's whole matching.
QStringList installedFaces()
{
    const QStringList installed = QFontDatabase::families();
    QStringList faces;
    for (const QString &face : QStringList{kWindowFace} + windowStandIns()) {
        if (installed.contains(face, Qt::CaseInsensitive))
            faces << face;
    }
    return faces;
}

// Text Qt lays out on its own (the boxes' first empty document, for one)
// then uses the face loaded for the forms, not a second one. Menus are
// windows of their own and keep the font they had; the platform's fonts for
// other classes stay as they are.
void makeDefault(const QFont &font)
{
    const QFont menus = QApplication::font("QMenu");
    QGuiApplication::setFont(font);
    QApplication::setFont(menus, "QMenu");
}

qint64 inkOf(const QFont &font, QSize size, const QString &text)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(row[x]);
    }
    return ink;
}

} // namespace

QFont windowFont()
{
    return fontOf(settled().face, settled().pixels);
}

void substituteFace(const QString &face, const QString &windowsFace, const QStringList &standIns)
{
    // The designed face comes first wherever it is installed.
#ifdef Q_OS_WIN
    QFont::insertSubstitutions(face, QStringList{windowsFace} + standIns);
#else
    Q_UNUSED(windowsFace);
    QFont::insertSubstitutions(face, standIns);
#endif
}

bool drawsBold(const QFont &font)
{
    // A real bold lays a third to twice the ink of its regular at these
    // sizes, a bold drawn as regular a tenth more at most.
    const QString text = sampleText();
    QFont regular = font, bold = font;
    regular.setBold(false);
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height() + 4);
    return 4 * inkOf(bold, size, text) >= 5 * inkOf(regular, size, text);
}

namespace {

// Whether a face at a size can stand in for the designed one at all: its
// lines no taller than the designed face's, so that text keeps to the
// places laid out for it, and its bold showing.
bool standsIn(const QFont &font)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, sampleText()).height() <= kDesignedLineHeight &&
           drawsBold(font);
}

} // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitutions(kWindowFace, windowStandIns());
    const QStringList faces = installedFaces();
    settled() = {faces.isEmpty() ? kWindowFace : faces.front(), kDesignedPixels};
    for (const QString &face : faces) {
        if (standsIn(fontOf(face, kDesignedPixels))) {
            settled().face = face;
            break;
        }
    }
    makeDefault(windowFont());
}

bool fitWindowFont(const std::function<bool(const QFont &)> &fits)
{
    QStringList faces = installedFaces();
    // Last, whatever face the platform draws its own text in.
    const QString platformFace = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (!faces.contains(platformFace, Qt::CaseInsensitive))
        faces << platformFace;
    for (int pixels = kDesignedPixels; pixels >= kLeastPixels; --pixels) {
        for (const QString &face : std::as_const(faces)) {
            const QFont font = fontOf(face, pixels);
            if (standsIn(font) && fits(font)) {
                settled() = {face, pixels};
                makeDefault(windowFont());
                return true;
            }
        }
    }
    return false;
}

} // namespace forms
