// The committed sign pictures: one JPEG per tile of every section, each
// in the form the tiles read (JFIF, three components at full resolution,
// baseline or progressive by section, the tile's own size) and decoding
// through libjpeg without an error or a warning; and beside each its twin
// for high-density screens, the same but exactly twice the size. The other
// pictures and the icons have their twins too.

#include "catalogue/boards.h"
#include "catalogue/catalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

QString signsDir()
{
    return QStringLiteral(LADEVIR_SOURCE_DIR "/assets/signs");
}

QString pictureOf(int tile, int scale)
{
    return QStringLiteral("%1/%2%3.jpg")
        .arg(signsDir())
        .arg(tile, 3, 10, QLatin1Char('0'))
        .arg(scale == 1 ? QString() : QStringLiteral("@2x"));
}

// The start-of-frame marker: C0 baseline, C1 extended, C2 progressive.
int frameMarker(const QByteArray &jpeg)
{
    const auto *b = reinterpret_cast<const uchar *>(jpeg.constData());
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && b[i] == 0xff) {
        const uchar m = b[i + 1];
        if (m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc)
            return m;
        i += 2 + (b[i + 2] << 8 | b[i + 3]);
    }
    return -1;
}

struct Strict {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    QStringList problems;
};

QString messageOf(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    return QString::fromLocal8Bit(text);
}

void onError(j_common_ptr info)
{
    auto *s = reinterpret_cast<Strict *>(info->err);
    s->problems << messageOf(info);
    std::longjmp(s->jump, 1);
}

// Warnings (level -1) would otherwise pass silently: a damaged picture that
// still decodes is one of them.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        reinterpret_cast<Strict *>(info->err)->problems << messageOf(info);
}

struct Header {
    bool jfif = false;
    int components = 0;
    int width = 0, height = 0;
    bool progressive = false;
    bool fullChroma = false;
    int rows = 0;
};

// Everything read from the picture, or the problems libjpeg reported.
QStringList decode(const QByteArray &jpeg, Header *h)
{
    jpeg_decompress_struct info{};
    Strict strict{};
    info.err = jpeg_std_error(&strict.manager);
    strict.manager.error_exit = onError;
    strict.manager.emit_message = onMessage;
    if (setjmp(strict.jump)) {
        jpeg_destroy_decompress(&info);
        return strict.problems;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 (unsigned long)jpeg.size());
    jpeg_read_header(&info, TRUE);
    h->jfif = info.saw_JFIF_marker;
    h->components = info.num_components;
    h->width = int(info.image_width);
    h->height = int(info.image_height);
    h->progressive = info.progressive_mode;
    h->fullChroma = true;
    for (int c = 0; c < info.num_components; ++c)
        h->fullChroma =
            h->fullChroma && info.comp_info[c].h_samp_factor == 1 && info.comp_info[c].v_samp_factor == 1;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> line(size_t(info.output_width) * size_t(info.output_components));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = line.data();
        h->rows += int(jpeg_read_scanlines(&info, &row, 1));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return strict.problems;
}

} // namespace

class TestSignPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void everyCommittedPictureIsChecked();
    void otherPictures_data();
    void otherPictures();
};

void TestSignPictures::picture_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int section = 1; section <= catalogue::kSectionCount; ++section)
            for (const catalogue::Place &p : catalogue::boardOf(section)) {
                const catalogue::Entry *e = catalogue::entryOf(p.tile);
                QTest::addRow("tile %d (%s) at %dx", p.tile, e ? e->figure->number.data() : "?", scale)
                    << p.tile << section << scale;
            }
}

void TestSignPictures::picture()
{
    QFETCH(int, tile);
    QFETCH(int, section);
    QFETCH(int, scale);
    QFile file(pictureOf(tile, scale));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray jpeg = file.readAll();

    Header h;
    const QStringList problems = decode(jpeg, &h);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QVERIFY(h.jfif);
    QCOMPARE(h.components, 3);
    QVERIFY2(h.fullChroma, "colour is subsampled");

    const catalogue::Place *place = catalogue::placeOf(tile);
    QVERIFY(place);
    QCOMPARE(QSize(h.width, h.height), QSize(place->width, place->height) * scale);
    QCOMPARE(h.rows, place->height * scale);

    const bool progressive = section == 8;
    QCOMPARE(h.progressive, progressive);
    QCOMPARE(frameMarker(jpeg), progressive ? 0xc2 : 0xc0);
}

// A stray file, or a picture for a tile that no board places, would go
// unchecked.
void TestSignPictures::everyCommittedPictureIsChecked()
{
    const QStringList files = QDir(signsDir()).entryList(QDir::Files);
    for (const QString &name : files) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{3})(@2x)?\\.jpg$")).match(name);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        const int tile = m.captured(1).toInt();
        QVERIFY2(catalogue::entryOf(tile) && catalogue::placeOf(tile), qPrintable(name));
    }
}

// The about picture, the OK glyph and the icons: each twin is exactly twice
// its picture and in the same form (JPEG as the about picture, PNG with
// transparency as the icons).
void TestSignPictures::otherPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("about picture") << QStringLiteral("about.jpg") << QSize(170, 239);
    QTest::newRow("OK glyph") << QStringLiteral("icons/okglyph.png") << QSize(36, 18);
    QTest::newRow("icon set") << QStringLiteral("icons/imagelist.png") << QSize(208, 16);
    QTest::newRow("window icon") << QStringLiteral("icons/car32.png") << QSize(32, 32);
}

void TestSignPictures::otherPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString dir = QStringLiteral(LADEVIR_SOURCE_DIR "/assets/");
    const QString twin = QString(name).replace(QLatin1Char('.'), QStringLiteral("@2x."));
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    QFile one(dir + name), two(dir + twin);
    QVERIFY(one.open(QIODevice::ReadOnly));
    QVERIFY2(two.open(QIODevice::ReadOnly), qPrintable(two.fileName()));
    const QByteArray a = one.readAll(), b = two.readAll();
    if (jpeg) {
        Header h1, h2;
        QVERIFY(decode(a, &h1).isEmpty());
        const QStringList problems = decode(b, &h2);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        QCOMPARE(QSize(h1.width, h1.height), size);
        QCOMPARE(QSize(h2.width, h2.height), size * 2);
        QVERIFY(h2.jfif);
        QCOMPARE(h2.components, 3);
        QVERIFY(h2.fullChroma);
        QCOMPARE(h2.progressive, h1.progressive);
        QCOMPARE(h2.rows, 2 * size.height());
    } else {
        const QImage i1 = QImage::fromData(a, "PNG"), i2 = QImage::fromData(b, "PNG");
        QCOMPARE(i1.size(), size);
        QCOMPARE(i2.size(), size * 2);
        QVERIFY(i2.hasAlphaChannel());
        QCOMPARE(i2.hasAlphaChannel(), i1.hasAlphaChannel());
    }
}

QTEST_GUILESS_MAIN(TestSignPictures)
#include "tst_signpictures.moc"
