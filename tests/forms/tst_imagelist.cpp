// Icons cut from a strip: each at its index, from the twin at twice the
// size where there is one, and a button's two states from one strip.

#include "forms/imagelist.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kSize = 4;
const QList<QRgb> kColours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// A strip of flat squares, one colour each; its twin is the same darker, so
// that which of the two a pixmap came from shows.
QImage strip(int scale)
{
    QImage image(int(kColours.size()) * kSize * scale, kSize * scale, QImage::Format_ARGB32);
    for (int i = 0; i < kColours.size(); ++i) {
        const QColor colour = scale == 1 ? QColor(kColours[i]) : QColor(kColours[i]).darker(200);
        for (int y = 0; y < image.height(); ++y)
            for (int x = i * kSize * scale; x < (i + 1) * kSize * scale; ++x)
                image.setPixel(x, y, colour.rgb());
    }
    return image;
}

QRgb shown(const QIcon &icon, QIcon::Mode mode, qreal ratio)
{
    const QImage image = icon.pixmap(QSize(kSize, kSize), ratio, mode).toImage();
    return image.size() == QSize(kSize, kSize) * ratio ? image.pixel(image.width() / 2, image.height() / 2)
                                                       : 0;
}

QRgb expected(int index, qreal ratio)
{
    return ratio == 1 ? kColours[index] : QColor(kColours[index]).darker(200).rgb();
}

} // namespace

class TestImageList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("strip.png"));
        QVERIFY(strip(1).save(m_file));
        QVERIFY(strip(2).save(forms::twinFile(m_file)));
    }

    void iconsComeFromTheirPlaceInBothSizes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("ratio");
        for (int i = 0; i < 3; ++i)
            for (qreal ratio : {1.0, 2.0})
                QTest::addRow("icon %d at %g", i, ratio) << i << ratio;
    }
    void iconsComeFromTheirPlaceInBothSizes()
    {
        QFETCH(int, index);
        QFETCH(qreal, ratio);
        const forms::ImageList list(m_file, kSize);
        QCOMPARE(list.count(), 3);
        QVERIFY(list.hasTwin());
        QCOMPARE(shown(list.icon(index), QIcon::Normal, ratio), expected(index, ratio));
    }

    // A button's glyph: its normal drawing from one place, its disabled one
    // from another, each in both sizes.
    void twoStateIcon_data()
    {
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("disabled");
        QTest::newRow("first two") << 0 << 1;
        QTest::newRow("the other way round") << 1 << 0;
        QTest::newRow("far apart") << 0 << 2;
    }
    void twoStateIcon()
    {
        QFETCH(int, normal);
        QFETCH(int, disabled);
        const QIcon icon = forms::ImageList(m_file, kSize).icon(normal, disabled);
        for (qreal ratio : {1.0, 2.0}) {
            QCOMPARE(shown(icon, QIcon::Normal, ratio), expected(normal, ratio));
            QCOMPARE(shown(icon, QIcon::Disabled, ratio), expected(disabled, ratio));
        }
    }

    void outsideTheListIsNull_data()
    {
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("disabled"); // -1: a one-state icon
        QTest::newRow("below") << -1 << -1;
        QTest::newRow("past the end") << 3 << -1;
        QTest::newRow("disabled past the end") << 0 << 3;
        QTest::newRow("disabled below") << 0 << -2;
        QTest::newRow("normal past the end") << 3 << 0;
    }
    void outsideTheListIsNull()
    {
        QFETCH(int, normal);
        QFETCH(int, disabled);
        const forms::ImageList list(m_file, kSize);
        QVERIFY((disabled == -1 ? list.icon(normal) : list.icon(normal, disabled)).isNull());
    }

    // A twin that is not twice the size is left out: the 1x drawing serves.
    void aTwinOfTheWrongSizeIsLeftOut()
    {
        const QString file = m_dir.filePath(QStringLiteral("odd.png"));
        QVERIFY(strip(1).save(file));
        QVERIFY(strip(2).copy(0, 0, 23, 8).save(forms::twinFile(file)));
        const forms::ImageList list(file, kSize);
        QVERIFY(!list.hasTwin());
        QCOMPARE(list.count(), 3);
        QCOMPARE(shown(list.icon(2, 1), QIcon::Disabled, 1), expected(1, 1));
    }

    // The twin is only read as far as its header at first; one that then
    // fails to decode leaves every icon drawn from the 1x strip, at any ratio.
    void aDamagedTwinLeavesTheDesignedIcons()
    {
        const QString file = m_dir.filePath(QStringLiteral("damaged.png"));
        QVERIFY(strip(1).save(file));
        QByteArray twin;
        QBuffer buffer(&twin);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && strip(2).save(&buffer, "PNG"));
        // The header chunks stay whole; the compressed pixels become noise.
        const qsizetype pixels = twin.indexOf("IDAT");
        QVERIFY(pixels > 0);
        for (qsizetype i = pixels + 4; i < twin.size() - 12; ++i)
            twin[i] = char(0xa5);
        QFile out(forms::twinFile(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(twin);
        out.close();

        const forms::ImageList list(file, kSize);
        QVERIFY(list.hasTwin());
        for (qreal ratio : {2.0, 1.0}) {
            const QImage image = list.icon(1).pixmap(QSize(kSize, kSize), ratio).toImage();
            QVERIFY(!image.isNull());
            QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), kColours[1]);
        }
    }

    void twinFileNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("twin");
        QTest::newRow("resource") << ":/icons/car32.png"
                                  << ":/icons/car32@2x.png";
        QTest::newRow("dot in a folder") << "/a.b/strip"
                                         << "/a.b/strip@2x";
        QTest::newRow("two dots") << "x.tar.png"
                                  << "x.tar@2x.png";
    }
    void twinFileNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, twin);
        QCOMPARE(forms::twinFile(file), twin);
    }
};

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
