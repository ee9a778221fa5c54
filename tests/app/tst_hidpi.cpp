// High-density screens: the icons hold their 1x and 2x drawings, and a
// picture decodes and paints the one its screen wants, once. CTest runs this
// at QT_SCALE_FACTOR 1, 1.5 and 2, on a screen with room for the window at
// each; the cases that paint look at the scale they were given, the others
// ask for a ratio outright.

#include "catalogue/boards.h"
#include "catalogue/catalogue.h"
#include "forms/board.h"
#include "forms/imagelist.h"
#include "forms/pagecontrol.h"
#include "forms/picture.h"
#include "forms/picturetile.h"
#include "support.h"
#include "window.h"

#include <QBuffer>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QtTest>

namespace {

std::span<const std::byte> view(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

QByteArray resource(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A flat JPEG of one colour, as a stand-in picture whose pixels are known.
QByteArray flatJpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

// What the tiles' own decoder makes of a JPEG: the pixels a screen shows.
QImage decoded(const QByteArray &jpeg)
{
    const std::optional<forms::JpegHeader> h = forms::readJpegHeader(view(jpeg));
    if (!h)
        return {};
    QImage image = forms::newBitmap(h->width, h->height);
    if (!forms::decodeJpeg(view(jpeg), image))
        return {};
    return image;
}

QImage pixels(const QIcon &icon, int size, qreal ratio, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(size, size), ratio, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage cut(const QString &file, int index, int size)
{
    // Premultiplied, as a pixmap holds it: half-transparent pixels round so.
    return QImage(file)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .copy(index * size, 0, size, size);
}

// Paints the picture into an image of the given ratio, as a screen would.
QImage painted(forms::Picture &picture, qreal ratio)
{
    QImage out((QSizeF(picture.size()) * ratio).toSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::black);
    QPainter p(&out);
    picture.paint(p, QPoint(0, 0));
    p.end();
    return out;
}

// The sum of the channel differences of two images of one size.
qint64 distance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    // The window is drawn at the scale this run asks for: its screen has room
    // for it, so it is not given a smaller one.
    void windowAtTheScaleAsked()
    {
        bool given = false;
        const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        const support::Window window;
        window.form()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form()));
        QCOMPARE(window.form()->devicePixelRatioF(), given ? asked : 1.0);
    }

    // Every icon holds both drawings: a screen at 1 gets the 1x pixels, one
    // at 2 the 2x pixels, not the 1x ones enlarged.
    void iconsHoldBothSizes_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("index");
        for (int i = 0; i < 13; ++i)
            QTest::addRow("ImageList1 icon %d", i) << QStringLiteral("imagelist") << i;
        QTest::newRow("window icon") << QStringLiteral("car32") << 0;
        QTest::newRow("OK glyph") << QStringLiteral("okglyph") << 0;
        QTest::newRow("OK glyph, disabled") << QStringLiteral("okglyph") << 1;
    }
    void iconsHoldBothSizes()
    {
        QFETCH(QString, which);
        QFETCH(int, index);
        const support::Window window;
        QIcon icon;
        int size = 16;
        QIcon::Mode mode = QIcon::Normal;
        if (which == QLatin1String("imagelist")) {
            const forms::ImageList list(QStringLiteral(":/icons/imagelist.png"), 16);
            QVERIFY(list.hasTwin());
            icon = list.icon(index);
        } else if (which == QLatin1String("car32")) {
            icon = window.form()->windowIcon();
            size = 32;
        } else {
            icon = window.okButton()->icon();
            size = 18;
            mode = index == 0 ? QIcon::Normal : QIcon::Disabled;
        }
        const QString file = QStringLiteral(":/icons/%1.png").arg(which);
        const QImage small = cut(file, index, size);
        const QImage large = cut(forms::twinFile(file), index, 2 * size);
        QCOMPARE(small.size(), QSize(size, size));
        QCOMPARE(large.size(), QSize(2 * size, 2 * size));
        QVERIFY2(large != small.scaled(large.size()), "the 2x drawing is the 1x one enlarged");

        QCOMPARE(pixels(icon, size, 1, mode), small);
        QImage twice = pixels(icon, size, 2, mode);
        QCOMPARE(twice.size(), large.size());
        QCOMPARE(twice, large);
    }

    // Which picture is decoded and how it lands, at the ratios that matter.
    // The stand-ins are flat red (1x) and flat blue (2x), so any sampling of
    // the wrong one shows.
    void pictureDecodesTheOneItsRatioWants_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("twinSize");
        QTest::addColumn<bool>("twinDamaged");
        QTest::addColumn<int>("scale"); // which one is painted
        QTest::newRow("ratio 1") << 1.0 << QSize(60, 104) << false << 1;
        QTest::newRow("ratio 1.25") << 1.25 << QSize(60, 104) << false << 2;
        QTest::newRow("ratio 1.5") << 1.5 << QSize(60, 104) << false << 2;
        QTest::newRow("ratio 2") << 2.0 << QSize(60, 104) << false << 2;
        QTest::newRow("ratio 3") << 3.0 << QSize(60, 104) << false << 2;
        QTest::newRow("twin of the wrong size") << 2.0 << QSize(60, 103) << false << 1;
        QTest::newRow("damaged twin") << 2.0 << QSize(60, 104) << true << 1;
    }
    void pictureDecodesTheOneItsRatioWants()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, twinSize);
        QFETCH(bool, twinDamaged);
        QFETCH(int, scale);
        const QByteArray small = flatJpeg({30, 52}, Qt::red);
        QByteArray large = flatJpeg(twinSize, Qt::blue);
        if (twinDamaged)
            large.truncate(large.size() / 2);
        forms::Picture picture(view(small), view(large));
        QCOMPARE(picture.size(), QSize(30, 52));
        QCOMPARE(picture.decodeCount(), 0);

        const QImage first = painted(picture, ratio);
        QCOMPARE(picture.decodedScale(), scale);
        const QRgb expected = scale == 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        for (QPoint p : {QPoint(0, 0), QPoint(first.width() - 1, first.height() - 1),
                         QPoint(first.width() / 2, first.height() / 2)})
            QVERIFY2(near(first.pixel(p), expected), qPrintable(QString::number(first.pixel(p), 16)));

        // Painted again, and at another ratio: nothing is decoded twice.
        painted(picture, ratio);
        painted(picture, 1);
        QCOMPARE(picture.decodeCount(), 1);
    }

    // At ratio 2 the twin lands pixel for pixel, at 1 the designed picture
    // does; both exactly as the decoder makes them.
    void pictureLandsPixelForPixel_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }
    void pictureLandsPixelForPixel()
    {
        QFETCH(qreal, ratio);
        const QByteArray small = resource(QStringLiteral(":/about.jpg"));
        const QByteArray large = resource(QStringLiteral(":/about@2x.jpg"));
        forms::Picture picture(view(small), view(large));
        QVERIFY(picture.hasTwin());
        QImage expected = decoded(ratio == 1 ? small : large);
        QVERIFY(!expected.isNull());
        QImage got = painted(picture, ratio);
        got.setDevicePixelRatio(1);
        QCOMPARE(got, expected);
    }

    // The tiles on this screen: at their logical places and sizes, each
    // painting the picture drawn for the screen's ratio, decoded once.
    void boardTilesOnThisScreen_data()
    {
        QTest::addColumn<int>("tile");
        QTest::newRow("tile 1, 60 x 52") << 1;
        QTest::newRow("tile 5, a tall post") << 5;
        QTest::newRow("tile 40, a wide board") << 40;
    }
    void boardTilesOnThisScreen()
    {
        QFETCH(int, tile);
        const support::Window window;
        TForm1 &form = *window.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        forms::BoardTile *t = window.tile(tile);
        const catalogue::Place *place = catalogue::placeOf(tile);
        QCOMPARE(t->geometry(), QRect(place->left, place->top, place->width, place->height));
        const qreal ratio = t->board()->devicePixelRatioF();
        QTRY_VERIFY(t->isDecoded());
        QCOMPARE(t->decodedScale(), ratio > 1 ? 2 : 1);

        QImage shown = t->board()->grab(t->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(t->size()) * ratio).toSize());
        shown.setDevicePixelRatio(1);
        const QString name = QStringLiteral(":/signs/%1/%2")
                                 .arg(catalogue::entryOf(tile)->section)
                                 .arg(tile, 3, 10, QLatin1Char('0'));
        if (ratio == 1 || ratio == 2) {
            QCOMPARE(shown, decoded(resource(
                                name + (ratio == 1 ? QStringLiteral(".jpg") : QStringLiteral("@2x.jpg")))));
        } else {
            const auto like = [&](const QString &file) {
                return decoded(resource(file))
                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            };
            const qint64 toTwin = distance(shown, like(name + QStringLiteral("@2x.jpg")));
            const qint64 toEnlarged = distance(shown, like(name + QStringLiteral(".jpg")));
            QVERIFY2(2 * toTwin < toEnlarged,
                     qPrintable(QStringLiteral("%1 %2").arg(toTwin).arg(toEnlarged)));
        }

        // Every page shown twice: each tile decoded once, the same picture.
        for (int round = 0; round < 2; ++round)
            for (int page = 0; page < window.pages()->count(); ++page) {
                window.pages()->setCurrentIndex(page);
                form.repaint();
            }
        for (const forms::BoardTile *any : form.findChildren<forms::BoardTile *>()) {
            QCOMPARE(any->decodeCount(), 1);
            QCOMPARE(any->decodedScale(), ratio > 1 ? 2 : 1);
        }
    }

    // The about box's picture on this screen: the same logical place and
    // size, and the pixels of the picture drawn for the screen's ratio.
    void aboutBoxPictureOnThisScreen()
    {
        const support::Window window;
        TForm2 &box = *window.about();
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *image = window.inAbout<forms::PictureTile>(QStringLiteral("Image1"));
        QCOMPARE(image->geometry(), QRect(8, 8, 170, 239));
        const qreal ratio = image->devicePixelRatioF();
        QTRY_VERIFY(image->isDecoded());
        QCOMPARE(image->picture().decodedScale(), ratio > 1 ? 2 : 1);

        QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(170, 239) * ratio).toSize());
        shown.setDevicePixelRatio(1);
        if (ratio == 1 || ratio == 2) {
            const QImage expected = decoded(
                resource(ratio == 1 ? QStringLiteral(":/about.jpg") : QStringLiteral(":/about@2x.jpg")));
            QCOMPARE(shown, expected);
        } else {
            // Scaled smoothly from the twin: far nearer to it than to the 1x
            // picture enlarged.
            const auto like = [&](const QString &name) {
                return decoded(resource(name))
                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            };
            const QImage twin = like(QStringLiteral(":/about@2x.jpg"));
            const QImage enlarged = like(QStringLiteral(":/about.jpg"));
            const qint64 toTwin = distance(shown, twin), toEnlarged = distance(shown, enlarged);
            QVERIFY2(2 * toTwin < toEnlarged,
                     qPrintable(QStringLiteral("%1 %2").arg(toTwin).arg(toEnlarged)));
        }
        box.repaint();
        QCOMPARE(image->picture().decodeCount(), 1);
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
