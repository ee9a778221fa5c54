#include "core/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <array>
#include <cstddef>

namespace signgen {
namespace {

struct FaceFile {
    Face face;
    const char *path;
    const char *family;
    const char *style;
    const char *ownStyle; // the style name the file gives itself, which is what we check
};

// clang-format off
constexpr FaceFile kFaces[] = {
    {Face::NarrowBold,           "/usr/share/fonts/truetype/paratype/PTN77F.ttf",                     "PT Sans Narrow",         "Bold",    "Bold"},
    {Face::Narrow,               "/usr/share/fonts/truetype/paratype/PTN57F.ttf",                     "PT Sans Narrow",         "Regular", "Regular"},
    {Face::SansBold,             "/usr/share/fonts/truetype/paratype/PTS75F.ttf",                     "PT Sans",                "Bold",    "Bold"},
    {Face::Sans,                 "/usr/share/fonts/truetype/paratype/PTS55F.ttf",                     "PT Sans",                "Regular", "Regular"},
    {Face::LiberationNarrowBold, "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", "Liberation Sans Narrow", "Bold",    "Bold"},
    {Face::CondensedBold,        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",     "DejaVu Sans Condensed",  "Bold",    "Condensed Bold"},
};
// clang-format on
static_assert(std::size(kFaces) == size_t(Face::CondensedBold) + 1, "one file per face");

struct Loaded {
    QString family;
    QString style;
    double capRatio = 0;
};
std::array<Loaded, std::size(kFaces)> g_loaded;

QFont make(const Loaded &l, int pixelSize, int stretch)
{
    QFont f(l.family);
    f.setStyleName(l.style);
    f.setPixelSize(pixelSize);
    f.setStretch(stretch);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setKerning(true);
    return f;
}

} // namespace

bool loadFaces(QString *error)
{
    for (const FaceFile &file : kFaces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file.path));
        if (id < 0) {
            *error = QStringLiteral("cannot load the font %1").arg(QString::fromUtf8(file.path));
            return false;
        }
        Loaded &l = g_loaded[size_t(file.face)];
        l.family = QString::fromUtf8(file.family);
        l.style = QString::fromUtf8(file.style);
        if (!QFontDatabase::applicationFontFamilies(id).contains(l.family)) {
            *error = QStringLiteral("%1 holds no family %2").arg(QString::fromUtf8(file.path), l.family);
            return false;
        }

        const QFont f = make(l, 100, 100);
        const QFontInfo info(f);
        const QRawFont raw = QRawFont::fromFont(f);
        const QString own = QString::fromUtf8(file.ownStyle);
        if (info.family() != l.family || info.styleName() != own || raw.familyName() != l.family ||
            raw.styleName() != own) {
            *error = QStringLiteral("asked for %1 %2 from %3 and got %4 %5")
                         .arg(l.family, own, QString::fromUtf8(file.path), raw.familyName(), raw.styleName());
            return false;
        }
        l.capRatio = QFontMetricsF(f).capHeight() / 100.0;
    }
    return true;
}

QFont font(Face face, int pixelSize, int stretch)
{
    return make(g_loaded[size_t(face)], pixelSize, stretch);
}

double capRatio(Face face)
{
    return g_loaded[size_t(face)].capRatio;
}

} // namespace signgen
