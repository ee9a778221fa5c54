// The committed vector pictures: one gzip-compressed SVG per tile, which Qt
// SVG reads and which, drawn by it and shrunk to the tile's size, looks like
// the tile's JPEG: over the whole picture and in every part of it, so that a
// lost text or symbol shows as well as a wrong colour or a shifted drawing.
// And the program's own renderer draws each as Qt SVG does.

#include "app/Unit1.h"
#include "catalogue/boards.h"
#include "catalogue/catalogue.h"
#include "forms/vector.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>
#include <QSvgRenderer>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

QString assets()
{
    return QStringLiteral(LADEVIR_SOURCE_DIR "/assets");
}

QString nameOf(int tile)
{
    return QStringLiteral("%1").arg(tile, 3, 10, QLatin1Char('0'));
}

// The page colour behind the tiles, which the SVGs leave unpainted.
constexpr QRgb kSurround = 0xffefefef;

// Drawn at factor times the size and each factor x factor block averaged,
// as the generator shrinks its shape layer.
QImage drawnAt(QSvgRenderer &svg, QSize size, int factor)
{
    QImage big(size * factor, QImage::Format_RGB32);
    big.fill(kSurround);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    QImage small(size, QImage::Format_RGB32);
    const int n = factor * factor;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb c = big.pixel(x * factor + dx, y * factor + dy);
                    r += qRed(c), g += qGreen(c), b += qBlue(c);
                }
            small.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    return small;
}

struct Difference {
    double whole = 0; // mean absolute difference of the worst channel
    double part = 0;  // the worst difference of a channel's mean over a block
    QPoint where;     // that block's corner
};

// Blocks of 8 x 8 pixels: a symbol or a text drawn in one and not in the
// other moves the block's mean, the softer edges of unhinted glyphs do not.
constexpr int kBlock = 8;

Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference d;
    long sum[3] = {};
    for (int by = 0; by < a.height(); by += kBlock)
        for (int bx = 0; bx < a.width(); bx += kBlock) {
            long block[3] = {};
            int count = 0;
            for (int y = by; y < std::min(by + kBlock, a.height()); ++y)
                for (int x = bx; x < std::min(bx + kBlock, a.width()); ++x, ++count) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    const int delta[3] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
                    for (int c = 0; c < 3; ++c) {
                        block[c] += delta[c];
                        sum[c] += std::abs(delta[c]);
                    }
                }
            for (int c = 0; c < 3; ++c)
                if (std::abs(double(block[c])) / count > d.part) {
                    d.part = std::abs(double(block[c])) / count;
                    d.where = QPoint(bx, by);
                }
        }
    const double pixels = double(a.width()) * a.height();
    d.whole = double(std::max({sum[0], sum[1], sum[2]})) / pixels;
    return d;
}

} // namespace

class TestSignVectors : public QObject
{
    Q_OBJECT

private slots:
    void vector_data();
    void vector();
    void everyCommittedVectorIsChecked();
    void ourRendererDrawsItAsQtSvgDoes_data() { vector_data(); }
    void ourRendererDrawsItAsQtSvgDoes();
};

void TestSignVectors::vector_data()
{
    QTest::addColumn<int>("tile");
    for (int section = 1; section <= catalogue::kSectionCount; ++section)
        for (const catalogue::Place &p : catalogue::boardOf(section)) {
            const catalogue::Entry *e = catalogue::entryOf(p.tile);
            QTest::addRow("tile %d (%s)", p.tile, e ? e->figure->number.data() : "?") << p.tile;
        }
}

void TestSignVectors::vector()
{
    QFETCH(int, tile);
    const catalogue::Place *place = catalogue::placeOf(tile);
    QVERIFY(place);
    const QSize size(place->width, place->height);

    QFile file(QStringLiteral("%1/vectors/%2.svgz").arg(assets(), nameOf(tile)));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray svgz = file.readAll();
    QVERIFY2(svgz.startsWith("\x1f\x8b"), "not gzip-compressed");
    QSvgRenderer svg(svgz);
    QVERIFY2(svg.isValid(), "Qt SVG cannot read it");
    QCOMPARE(svg.defaultSize(), size);

    const QImage jpeg = QImage(QStringLiteral("%1/signs/%2.jpg").arg(assets(), nameOf(tile)))
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(jpeg.size(), size);
    const Difference d = differenceOf(drawnAt(svg, size, 4), jpeg);
    // What is left is the JPEG's own ringing and colour error, and its texts'
    // hinting: up to 11 on the plates of figures and 25 in a block of a large
    // text, where the hinted stems come out thinner.
    QVERIFY2(d.whole < 16.0, qPrintable(QStringLiteral("%1 on average").arg(d.whole)));
    QVERIFY2(d.part < 40.0, qPrintable(QStringLiteral("%1 on average in the %2 x %2 pixels at %3, %4")
                                           .arg(d.part)
                                           .arg(kBlock)
                                           .arg(d.where.x())
                                           .arg(d.where.y())));
}

// A stray file, or a picture for a tile that no board places, would go
// unchecked.
void TestSignVectors::everyCommittedVectorIsChecked()
{
    const QStringList files = QDir(assets() + QStringLiteral("/vectors")).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d{3})\\.svgz$")).match(name);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        const int tile = m.captured(1).toInt();
        QVERIFY2(catalogue::entryOf(tile) && catalogue::placeOf(tile), qPrintable(name));
    }
}

// The program draws them with its own renderer, from its own resource (the
// file unpacked by the build, compressed by rcc): each picture as Qt SVG
// draws the committed file, at the tile's size and at eight times it (the
// large view on a 2x screen).
void TestSignVectors::ourRendererDrawsItAsQtSvgDoes()
{
    QFETCH(int, tile);
    // Compressed, and by zlib: the Windows program's Qt reads no other.
    QCOMPARE(QResource(QStringLiteral(":/vectors/%1.svg").arg(nameOf(tile))).compressionAlgorithm(),
             QResource::ZlibCompression);
    const forms::VectorPicture ours = signVector(tile);
    QVERIFY(!ours.isNull());
    QSvgRenderer svg(QStringLiteral("%1/vectors/%2.svgz").arg(assets(), nameOf(tile)));
    QVERIFY(svg.isValid());
    QCOMPARE(ours.size(), svg.viewBoxF().size());
    const catalogue::Place *place = catalogue::placeOf(tile);
    for (int factor : {1, 8}) {
        const QSize size = QSize(place->width, place->height) * factor;
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        {
            QPainter p(&theirs);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(QPointF(), QSizeF(size)));
        }
        const QImage mine = ours.image(size);
        QCOMPARE(mine.size(), size);
        QCOMPARE(mine.format(), QImage::Format_ARGB32_Premultiplied);
        // Both fill the same outlines through the same painter: measured,
        // they come out identical; a channel may differ by one, as a
        // transform composed in another order can round a coverage.
        int worst = 0;
        QPoint where;
        for (int y = 0; y < size.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(mine.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(theirs.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const int d =
                    std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
                if (d > worst)
                    worst = d, where = QPoint(x, y);
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 x %2: off by %3 at %4, %5")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(worst)
                                            .arg(where.x())
                                            .arg(where.y())));
    }
}

QTEST_MAIN(TestSignVectors)
#include "tst_signvectors.moc"
