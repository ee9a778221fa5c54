#include "app/Unit2.h"

#include "app/buildsettings.h"
#include "forms/imagelist.h"
#include "forms/label.h"
#include "forms/picturetile.h"
#include "forms/resources.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// 485 x 287 with the frame: a sizeable frame of 4 px all round and a 19 px caption.
constexpr QSize kClientSize{477, 260};
constexpr QPoint kFirstPosition{207, 128};
constexpr QPoint kPicturePlace{8, 8};
constexpr QRect kButtonPlace{392, 224, 75, 25};
constexpr QColor kLabelColour{0xFF, 0x00, 0xFF};
constexpr int kGlyphSize = 18; // the glyph strip holds two of these: normal, disabled

struct LabelDef {
    const char *name;
    int left, top;
    const char *text;
    const char *font;
    int pixels;
    bool bold, italic;
};

// clang-format off
const LabelDef kLabels[] = {
//   name      left  top  text                          font                pixels bold   italic
    {"Label1", 184,   8, "Ладевир",                     "MS Mincho",        32,    true,  false},
    {"Label2", 184,  48, "Российской Федерации",        "MS Mincho",        24,    true,  false},
    {"Label4", 184,  80, "Автор: " LADEVIR_MAKER_NAME, "Monotype Corsiva", 24,    false, true},
    {"Label3", 184, 112, "Версия: 2.0",                 "Monotype Corsiva", 24,    false, true},
    {"Label5", 184, 144, "Выпуск: Февраль 2006 года",   "Monotype Corsiva", 21,    false, true},
};
// clang-format on

// The labels' faces: a bold serif for the title lines, a chancery italic for
// the rest; the designed ones are often missing.
void installLabelFaces()
{
    forms::substituteFace(QStringLiteral("MS Mincho"), QStringLiteral("Times New Roman"),
                          {QStringLiteral("PT Serif"), QStringLiteral("Liberation Serif")});
    forms::substituteFace(QStringLiteral("Monotype Corsiva"), QStringLiteral("Times New Roman"),
                          {QStringLiteral("Z003"), QStringLiteral("PT Serif")});
}

// The picture and its twin at twice the size, for high-density screens.
forms::Picture aboutPicture()
{
    return forms::Picture(forms::resourceBytes(QStringLiteral(":/about.jpg")),
                          forms::resourceBytes(QStringLiteral(":/about@2x.jpg")));
}

// The glyph strip holds the button's picture, then its disabled one.
QIcon okGlyph()
{
    return forms::ImageList(QStringLiteral(":/icons/okglyph.png"), kGlyphSize).icon(0, 1);
}

} // namespace

TForm2::TForm2(QWidget *owner)
    : forms::Form(Border::Sizeable, owner), Image1(new forms::PictureTile(aboutPicture(), client())),
      BitBtn1(new QPushButton(QStringLiteral("&OK"), client()))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setClientSize(kClientSize);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(kPicturePlace);

    [[maybe_unused]] static const bool facesInstalled = (installLabelFaces(), true);
    for (const LabelDef &def : kLabels) {
        auto *label = new forms::Label(QString::fromUtf8(def.text), client());
        label->setObjectName(QString::fromLatin1(def.name));
        QFont font(QString::fromLatin1(def.font));
        font.setPixelSize(def.pixels);
        font.setBold(def.bold);
        font.setItalic(def.italic);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(label->foregroundRole(), kLabelColour);
        label->setPalette(palette);
        label->move(def.left, def.top);
    }

    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // What a screen reader says as the box opens, with OK, which has the
    // keyboard: every line of it, as for a message box.
    QStringList lines;
    for (const LabelDef &def : kLabels)
        lines << QString::fromUtf8(def.text);
    setAccessibleDescription(lines.join(QStringLiteral(". ")));
    BitBtn1->setAccessibleDescription(accessibleDescription());
    // The box's default button, as a screen reader is told.
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(kButtonPlace);
    BitBtn1->setIcon(okGlyph());
    BitBtn1->setIconSize(QSize(kGlyphSize, kGlyphSize));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    placeFrameAt(kFirstPosition);
}

void TForm2::BitBtn1Click()
{
    hide();
}
