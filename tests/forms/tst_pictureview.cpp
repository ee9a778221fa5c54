// The enlarged picture: twice its designed size from its twin, pixel for
// pixel; no larger than its pixels allow; smaller where the view is.

#include "forms/pictureview.h"
#include "jpegs.h"

#include <QAccessible>
#include <QtTest>

namespace {

QByteArray flat(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return support::encode(image);
}

} // namespace

class tst_PictureView : public QObject
{
    Q_OBJECT
private slots:
    void place_data()
    {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<bool>("twin");
        QTest::addColumn<QRect>("shown"); // in a 200 x 100 view, zoom 2
        QTest::newRow("twice, centred") << QSize(40, 20) << true << QRect(60, 30, 80, 40);
        QTest::newRow("no twin: as designed") << QSize(40, 20) << false << QRect(80, 40, 40, 20);
        QTest::newRow("too tall: fitted") << QSize(60, 80) << true << QRect(62, 0, 75, 100);
        QTest::newRow("too wide for twice") << QSize(150, 30) << true << QRect(0, 30, 200, 40);
    }
    void place()
    {
        QFETCH(QSize, designed);
        QFETCH(bool, twin);
        QFETCH(QRect, shown);
        const QByteArray one = flat(designed, Qt::blue),
                         two = twin ? flat(designed * 2, Qt::red) : QByteArray();
        forms::PictureView view(QSize(200, 100), 2);
        view.setPicture(forms::Picture(support::view(one), support::view(two)));
        QCOMPARE(view.pictureRect(), shown);
        view.clear();
        QVERIFY(view.pictureRect().isEmpty());
    }

    // At twice the size on a plain screen, the twin lands pixel for pixel:
    // its own pattern, not the designed picture blown up.
    void paintsTheTwin()
    {
        const QImage twin = support::pattern(80, 40);
        const QByteArray one = flat(QSize(40, 20), Qt::blue), two = support::encode(twin);
        forms::PictureView view(QSize(80, 40), 2);
        view.setPicture(forms::Picture(support::view(one), support::view(two)));
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(80, 40));
        const QImage expected = support::decoded(two).convertToFormat(QImage::Format_RGB32);
        for (QPoint p : {QPoint(0, 0), QPoint(37, 11), QPoint(79, 39)})
            QCOMPARE(shown.pixel(p), expected.pixel(p));
        QCOMPARE(view.accessibleName(), QString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
    }
};

QTEST_MAIN(tst_PictureView)
#include "tst_pictureview.moc"
