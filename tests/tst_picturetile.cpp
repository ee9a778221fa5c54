// The picture tile: header-only creation, one decode on first paint, clicks,
// and damaged pictures that leave a blank tile instead of ending the program.

#include "picturetile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// A picture with some structure, so that every part of the decoder runs.
QImage pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, (x + y) % 2 ? 200 : 40));
    return image;
}

QByteArray encode(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

std::span<const std::byte> view(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

// The tile as the page shows it: a window of its own, painted once.
struct Shown {
    QWidget page;
    forms::PictureTile *tile;
    explicit Shown(const QByteArray &bytes) : tile(new forms::PictureTile(view(bytes), &page))
    {
        page.resize(200, 200);
        tile->move(10, 10);
    }
    QImage grab()
    {
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return {};
        return tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

class TestPictureTile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("greyscale");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << encode(pattern(60, 52), false) << QSize(60, 52) << false << false;
        QTest::newRow("progressive") << encode(pattern(89, 87), true) << QSize(89, 87) << false << true;
        QTest::newRow("greyscale") << encode(pattern(31, 15).convertToFormat(QImage::Format_Grayscale8),
                                             false)
                                   << QSize(31, 15) << true << false;
    }
    void readsOnlyTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(bool, greyscale);
        QFETCH(bool, progressive);
        forms::PictureTile tile(view(bytes));
        QVERIFY(tile.header());
        QCOMPARE(tile.size(), size);
        QCOMPARE(tile.header()->greyscale, greyscale);
        QCOMPARE(tile.header()->progressive, progressive);
        QVERIFY(!tile.isDecoded());
    }

    void decodesOnceOnFirstPaint_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << false;
        QTest::newRow("progressive") << true;
    }
    void decodesOnceOnFirstPaint()
    {
        QFETCH(bool, progressive);
        const QImage original = pattern(60, 52);
        const QByteArray bytes = encode(original, progressive);
        Shown shown(bytes);
        QVERIFY(!shown.tile->isDecoded());
        const QImage painted = shown.grab();
        QCOMPARE(shown.tile->decodeCount(), 1);

        // Same pixels as Qt's own reader gives for these bytes (give or take rounding).
        const QImage reference = QImage::fromData(bytes, "jpeg").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.size(), reference.size());
        int worst = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb a = painted.pixel(x, y), b = reference.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));

        shown.tile->repaint();
        shown.tile->hide();
        shown.tile->show();
        shown.grab();
        QCOMPARE(shown.tile->decodeCount(), 1);
    }

    void damagedPicturesLeaveABlankTile_data()
    {
        const QByteArray good = encode(pattern(60, 52), false);
        QByteArray noise(3000, Qt::Uninitialized);
        QRandomGenerator rng(20061);
        for (char &c : noise)
            c = char(rng.bounded(256));
        QByteArray scrambled = good;
        for (qsizetype i = scrambled.size() / 2; i < scrambled.size() - 2; i += 7)
            scrambled[i] = char(scrambled[i] ^ 0x5a);

        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("truncated") << good.left(good.size() / 2) << QSize(60, 52);
        QTest::newRow("scrambled scan data") << scrambled << QSize(60, 52);
        QTest::newRow("cut just into the scan") << good.left(good.indexOf("\xff\xda") + 20) << QSize(60, 52);
        QTest::newRow("random bytes") << noise << QSize(0, 0);
        QTest::newRow("empty") << QByteArray() << QSize(0, 0);
        QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QSize(0, 0);
    }
    void damagedPicturesLeaveABlankTile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        Shown shown(bytes);
        QCOMPARE(shown.tile->size(), size);
        if (size.isEmpty())
            return;
        const QImage painted = shown.grab();
        const QRgb blank = shown.tile->palette().button().color().rgb();
        for (QPoint p : {QPoint(0, 0), QPoint(30, 26), QPoint(59, 51)})
            QCOMPARE(painted.pixel(p), blank);
    }

    void clickIsPressAndReleaseOverTheTile()
    {
        const QByteArray bytes = encode(pattern(40, 40), false);
        Shown shown(bytes);
        shown.grab();
        forms::PictureTile *tile = shown.tile;
        QSignalSpy clicks(tile, &forms::PictureTile::clicked);

        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks.size(), 1);

        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(60, 20)); // let go off the tile
        QCOMPARE(clicks.size(), 1);

        QTest::mouseClick(tile, Qt::RightButton, {}, QPoint(20, 20));
        QTest::mouseClick(tile, Qt::MiddleButton, {}, QPoint(20, 20));
        QTest::keyClick(tile, Qt::Key_Space);
        QTest::keyClick(tile, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);

        QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(tile->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestPictureTile)
#include "tst_picturetile.moc"
