// The main window on its screen, as start-up shows it: whole within the
// screen's available area, at the largest scale at which it fits there, and
// at its designed place wherever it fits there. CTest runs this once for each
// screen in app/screens/ (offscreen, where the screen is what a file says),
// with LADEVIR_SCALE the scale the window must end at and LADEVIR_PLACE
// "designed", "moved" or, where it is too tall for the screen even at scale
// 1, "cramped": then its top, with the title bar, is what stays on the screen.

#include "window.h"

#include <QScreen>
#include <QtTest>

class TestScreen : public QObject
{
    Q_OBJECT

private slots:
    void windowFitsItsScreen()
    {
        const qreal asked = qEnvironmentVariable("LADEVIR_SCALE").toDouble();
        const QString place = qEnvironmentVariable("LADEVIR_PLACE");
        QVERIFY2(asked > 0 && (place == u"designed" || place == u"moved" || place == u"cramped"),
                 "LADEVIR_SCALE and LADEVIR_PLACE");

        const support::Window window;
        TForm1 &form = *window.form();
        QVERIFY(window.show());
        QScreen *screen = form.screen();
        const QRect area = screen->availableGeometry();
        const QRect frame = form.frameGeometry();
        qInfo("at scale %g the screen is %dx%d, the frame %d,%d %dx%d", form.devicePixelRatioF(),
              screen->geometry().width(), screen->geometry().height(), frame.x(), frame.y(), frame.width(),
              frame.height());
        QCOMPARE(form.devicePixelRatioF(), asked);
        QCOMPARE(screen->devicePixelRatio(), asked);
        // The window keeps its designed size at any scale.
        QCOMPARE(form.client()->size(), QSize(746, 619));

        // The frame lies within the area, but where it stands as designed:
        // one pixel above the screen.
        const QPoint designed(269, -1);
        qInfo("available area %d,%d %dx%d", area.x(), area.y(), area.width(), area.height());
        QVERIFY(frame.right() <= area.right());
        QVERIFY(frame.left() == designed.x() || frame.left() >= area.left());
        QVERIFY(frame.top() == designed.y() || frame.top() >= area.top());
        if (place == u"cramped") {
            QVERIFY(frame.height() > area.height());
            QCOMPARE(frame.top(), area.top());
        } else {
            QVERIFY(frame.bottom() <= area.bottom());
        }
        if (place == u"designed") {
            QCOMPARE(frame.topLeft(), designed);
        } else {
            // Moved just enough: to the area's edge on each axis it was moved along.
            QVERIFY(frame.topLeft() != designed);
            QVERIFY(frame.left() == designed.x() || frame.right() == area.right());
            QVERIFY(frame.top() == designed.y() || frame.bottom() == area.bottom() ||
                    frame.top() == area.top());
        }

        // The about box, a later window, keeps the scale the main window got.
        QVERIFY(window.withAboutBoxOpen([&] { QCOMPARE(window.about()->devicePixelRatioF(), asked); }));
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
