// Fitting a window to its screen: the scale it is drawn at, and where its frame goes.

#include "forms/screenfit.h"

#include <QtTest>

// Qt Test fills each table from its _data function, then runs the check of the same name once for
// each row, so a new case is a new row. The functions under test get plain sizes and rectangles,
// so the real screen has no say in the result.
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    // A window of 762 x 677 designed pixels, frame included.
    void scale_data()
    {
        QTest::addColumn<qreal>("screen");
        QTest::addColumn<QSize>("available"); // device pixels
        QTest::addColumn<qreal>("scale");
        QTest::newRow("fits at 1") << 1.0 << QSize(1280, 1024) << 1.0;
        QTest::newRow("fits at 1.5") << 1.5 << QSize(1280, 1024) << 1.5;
        QTest::newRow("175 % on 1920 x 1080: 1.5") << 1.75 << QSize(1920, 1080) << 1.5;
        QTest::newRow("125 % on 1366 x 768: 1") << 1.25 << QSize(1366, 768) << 1.0;
        QTest::newRow("2 on 1920 x 1080, 40 pixels of panel: 1.5") << 2.0 << QSize(1920, 1040) << 1.5;
        // At 1.6 the window needs 677 x 1.6 = 1083.2 of the 1080 rows. The answer is the step 1.5,
        // not 1.6 less a quarter.
        QTest::newRow("the steps below a scale off them") << 1.6 << QSize(1920, 1080) << 1.5;
        // 762 x 1.5 is exactly 1143 and 677 x 1.5 is 1015.5, so 1016 rows hold it and 1015, in the
        // next row, do not.
        QTest::newRow("just fits") << 1.5 << QSize(1143, 1016) << 1.5;
        QTest::newRow("a pixel short") << 1.5 << QSize(1143, 1015) << 1.25;
        QTest::newRow("too narrow, not too low") << 2.0 << QSize(1280, 2048) << 1.5;
        QTest::newRow("too small even at 1") << 1.0 << QSize(800, 600) << 1.0;
        QTest::newRow("too small at any step: 1") << 1.75 << QSize(800, 600) << 1.0;
        // At 0.8 the window takes 609.6 x 541.6 and still does not fit, but a scale already below
        // 1 is neither lowered nor raised to 1.
        QTest::newRow("below 1 is kept") << 0.8 << QSize(600, 500) << 0.8;
    }
    void scale()
    {
        QFETCH(qreal, screen);
        QFETCH(QSize, available);
        QFETCH(qreal, scale);
        QCOMPARE(forms::fittingScale(screen, QSizeF(762, 677), available), scale);
    }

    // A frame of 748 x 660, on areas in the same pixels.
    void corner_data()
    {
        QTest::addColumn<QPoint>("designed");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("corner");
        // From this corner the frame ends at 269 + 748 = 1017 and -1 + 660 = 659.
        const QPoint high(269, -1);
        QTest::newRow("fits: as designed, a pixel above the screen")
            << high << QRect(0, 0, 1280, 1024) << QPoint(269, -1);
        QTest::newRow("fits to the pixel") << high << QRect(0, 0, 1017, 659) << QPoint(269, -1);
        QTest::newRow("too far right: left just enough") << high << QRect(0, 0, 853, 682) << QPoint(105, -1);
        QTest::newRow("too low: up just enough")
            << QPoint(269, 100) << QRect(0, 0, 1280, 700) << QPoint(269, 40);
        // Bringing the bottom up to 600 would put the top at -60, so the top edge wins.
        QTest::newRow("taller than the area: its top on it")
            << high << QRect(0, 0, 1280, 600) << QPoint(269, 0);
        QTest::newRow("wider than the area: its left on it")
            << high << QRect(0, 0, 700, 1024) << QPoint(0, -1);
        QTest::newRow("too far right and too low")
            << QPoint(269, 100) << QRect(0, 0, 853, 682) << QPoint(105, 22);
        // The bottom, 659, is short of the area's 1024, so nothing moves, though the top lies
        // above 30.
        QTest::newRow("a panel on top: nothing past the far edges, left as designed")
            << high << QRect(0, 30, 1280, 994) << QPoint(269, -1);
        QTest::newRow("taller than the area below a panel: its top on the area")
            << high << QRect(0, 30, 1280, 600) << QPoint(269, 30);
    }
    void corner()
    {
        QFETCH(QPoint, designed);
        QFETCH(QRect, available);
        QFETCH(QPoint, corner);
        QCOMPARE(forms::fittedCorner(designed, QSize(748, 660), available), corner);
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
