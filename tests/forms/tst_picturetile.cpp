// The picture tile on its own: sized by its picture's header, decoded on its
// first paint and only then, the twin at twice the size painted on a screen
// above ratio 1, a blank place for a damaged picture, and the mouse let
// through to what lies beneath. CTest runs this at QT_SCALE_FACTOR
// 1, 1.5 and 2; the cases that paint look at the ratio they were given.

#include "forms/picturetile.h"
#include "jpegs.h"

#include <QPushButton>
#include <QtTest>

namespace {

using support::decoded;
using support::encode;
using support::view;

QByteArray flat(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encode(image);
}

QByteArray pattern(QSize size)
{
    return encode(support::pattern(size.width(), size.height()));
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// A tile on a window of its own, the pictures' bytes kept as long as it lives.
struct Tiled {
    QByteArray designed, twin;
    QWidget window;
    forms::PictureTile *tile;

    Tiled(const QByteArray &designed, const QByteArray &twin = {})
        : designed(designed), twin(twin),
          tile(new forms::PictureTile(forms::Picture(view(this->designed), view(this->twin)), &window))
    {
        window.resize(200, 200);
        tile->move(20, 20);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QImage grab() const { return tile->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class TestPictureTile : public QObject
{
    Q_OBJECT

private slots:
    void sizedByItsHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        const QByteArray whole = pattern({60, 52});
        QTest::newRow("baseline") << whole << QSize(60, 52) << false;
        QTest::newRow("progressive") << encode(QImage(89, 87, QImage::Format_RGB32), true) << QSize(89, 87)
                                     << true;
        QTest::newRow("cut short, header whole") << whole.left(whole.size() / 2) << QSize(60, 52) << false;
        QTest::newRow("empty") << QByteArray() << QSize(0, 0) << false;
        QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QSize(0, 0) << false;
    }
    void sizedByItsHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        Tiled t(bytes);
        QCOMPARE(t.tile->size(), size);
        QCOMPARE(t.tile->minimumSize(), size);
        QCOMPARE(t.tile->maximumSize(), size);
        QCOMPARE(bool(t.tile->header()), !size.isEmpty());
        if (t.tile->header())
            QCOMPARE(t.tile->header()->progressive, progressive);
        QVERIFY(!t.tile->isDecoded());
        QCOMPARE(t.tile->decodeCount(), 0);
    }

    // Decoded at its first paint, once, for the screen it is painted on:
    // the twin above ratio 1 where it is exactly twice the size and whole,
    // else the designed picture. The stand-ins are flat red (designed) and
    // flat blue (twin), so a sample of the wrong one shows.
    void decodesOnceForItsScreen_data()
    {
        QTest::addColumn<QByteArray>("twin");
        QTest::addColumn<bool>("twinFits");
        const QByteArray blue = flat({60, 104}, Qt::blue);
        QTest::newRow("no twin") << QByteArray() << false;
        QTest::newRow("a twin") << blue << true;
        QTest::newRow("a twin of the wrong size") << flat({60, 103}, Qt::blue) << false;
        QTest::newRow("a damaged twin") << blue.left(blue.size() / 2) << false;
    }
    void decodesOnceForItsScreen()
    {
        QFETCH(QByteArray, twin);
        QFETCH(bool, twinFits);
        Tiled t(flat({30, 52}, Qt::red), twin);
        QCOMPARE(t.tile->size(), QSize(30, 52));
        t.window.show(); // nothing is painted before events are handled
        QVERIFY(!t.tile->isDecoded());
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        const qreal ratio = t.tile->devicePixelRatioF();
        const QImage painted = t.grab();
        QCOMPARE(t.tile->decodeCount(), 1);
        const bool twinPainted = ratio > 1 && twinFits;
        QCOMPARE(t.tile->picture().decodedScale(), twinPainted ? 2 : 1);
        QCOMPARE(painted.size(), (QSizeF(30, 52) * ratio).toSize());
        const QRgb expected = twinPainted ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        for (QPoint p : {QPoint(0, 0), QPoint(painted.width() - 1, painted.height() - 1),
                         QPoint(painted.width() / 2, painted.height() / 2)})
            QVERIFY2(near(painted.pixel(p), expected), qPrintable(QString::number(painted.pixel(p), 16)));

        t.tile->repaint();
        t.window.hide();
        QVERIFY(t.show());
        t.grab();
        QCOMPARE(t.tile->decodeCount(), 1);
    }

    // At a whole ratio the picture drawn for it lands pixel for pixel, as
    // the decoder makes it.
    void landsPixelForPixel()
    {
        const QByteArray designed = pattern({45, 33}), twin = pattern({90, 66});
        Tiled t(designed, twin);
        QVERIFY(t.show());
        const qreal ratio = t.tile->devicePixelRatioF();
        if (ratio != 1 && ratio != 2)
            QSKIP("scaled smoothly between whole ratios");
        QImage painted = t.grab();
        painted.setDevicePixelRatio(1);
        QCOMPARE(painted, decoded(ratio == 1 ? designed : twin).convertToFormat(QImage::Format_RGB32));
    }

    // The twin's bytes are asked for only when a high-density paint wants them.
    void theTwinIsLookedUpOnlyWhenWanted()
    {
        const QByteArray designed = flat({20, 10}, Qt::red), twin = flat({40, 20}, Qt::blue);
        QList<int> asked;
        QWidget window;
        auto *tile = new forms::PictureTile(forms::Picture([&](int scale) {
                                                asked << scale;
                                                return view(scale == 2 ? twin : designed);
                                            }),
                                            &window);
        QCOMPARE(tile->size(), QSize(20, 10));
        QCOMPARE(asked, QList<int>{1});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tile->grab();
        QCOMPARE(asked, tile->devicePixelRatioF() > 1 ? (QList<int>{1, 2}) : QList<int>{1});
    }

    // A picture that fails to decode leaves the tile's whole place in the
    // button colour, and is not tried again.
    void aDamagedPictureLeavesABlankPlace()
    {
        const QByteArray whole = pattern({60, 52});
        Tiled t(whole.left(whole.indexOf("\xff\xda") + 20));
        const QColor blank(0x12, 0x34, 0x56);
        QPalette palette = t.tile->palette();
        palette.setColor(QPalette::Button, blank);
        t.tile->setPalette(palette);
        QVERIFY(t.show());
        QCOMPARE(t.tile->size(), QSize(60, 52));
        const QImage painted = t.grab();
        QCOMPARE(t.tile->decodeCount(), 1);
        QVERIFY(!t.tile->picture().decodedScale());
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                QCOMPARE(painted.pixel(x, y), blank.rgb());
        t.grab();
        QCOMPARE(t.tile->decodeCount(), 1);
    }

    // Only a picture: the ordinary cursor, no focus, and the mouse goes
    // through to the button beneath it.
    void theMouseGoesThrough_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("beneath"); // clicks of the button under the tile
        QTest::newRow("left button") << int(Qt::LeftButton) << 1;
        QTest::newRow("right button") << int(Qt::RightButton) << 0;
    }
    void theMouseGoesThrough()
    {
        QFETCH(int, button);
        QFETCH(int, beneath);
        Tiled t(pattern({40, 40}));
        auto *under = new QPushButton(&t.window);
        under->setGeometry(t.tile->geometry());
        under->lower();
        QVERIFY(t.show());
        QCOMPARE(t.tile->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(t.tile->focusPolicy(), Qt::NoFocus);

        QSignalSpy underClicked(under, &QPushButton::clicked);
        QTest::mouseClick(t.window.windowHandle(), Qt::MouseButton(button), {},
                          t.tile->mapTo(&t.window, QPoint(10, 10)));
        QCOMPARE(underClicked.size(), beneath);
    }
};

QTEST_MAIN(TestPictureTile)
#include "tst_picturetile.moc"
