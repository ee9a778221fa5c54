// The vector picture: our SVG subset read into outlines, drawn as the same
// outlines drawn by hand are; placed as SVG places a viewBox; and anything
// outside the subset or damaged refused whole.

#include "forms/vector.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

// Attributes in single quotes: moc misreads raw strings.

Q_DECLARE_METATYPE(QPainterPath)

namespace {

// Both arguments go into the markup as they stand, so a row can put anything into the root's tag
// or its content, well formed or not. The attributes passed in need single quotes, as in the
// default.
QByteArray svgOf(const QByteArray &paths, const QByteArray &size = "viewBox='0 0 40 40'")
{
    return "<svg xmlns='http://www.w3.org/2000/svg' " + size + ">" + paths + "</svg>";
}

// The default size matches svgOf's default viewBox, so one unit is one pixel and path coordinates
// can be read as pixel coordinates.
QImage drawn(const QByteArray &svg, QSize pixels = {40, 40})
{
    return forms::VectorPicture::fromSvg(svg).image(pixels);
}

// The corners are taken clockwise from the top left. The size is a width and a height, so {5, 5,
// 30, 30} reaches to 35, the number to look for in the path data.
QPainterPath box(QRectF r)
{
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.topRight());
    p.lineTo(r.bottomRight());
    p.lineTo(r.bottomLeft());
    p.closeSubpath();
    return p;
}

// Alpha tells painted from untouched where colour cannot: black paint and transparency have the
// same red, green and blue.
int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

// Each table feeds SVG text to VectorPicture::fromSvg and the check looks at the result through
// isNull, size, image or paint. The accepting tests compare pixels rather than outlines, so path
// data that reaches the same shape by other points still passes. The refusing test expects a null
// picture that can still be asked for its size or drawn. No state is kept between tests, so they
// can run in any order.
class tst_Vector : public QObject
{
    Q_OBJECT
private slots:
    // Each command, absolute and relative, with its implicit repeats, and
    // the ways numbers are written: drawn exactly as the outline they
    // describe.
    void outline_data()
    {
        QTest::addColumn<QByteArray>("d");
        // A column of this type needs the Q_DECLARE_METATYPE above, and QFETCH must name the same
        // type and column.
        QTest::addColumn<QPainterPath>("expected");
        const QPainterPath square = box({5, 5, 30, 30});
        QTest::newRow("M L V H Z") << QByteArray("M5 5 L35 5 V35 H5 Z") << square;
        QTest::newRow("m l v h z") << QByteArray("m5 5 l30 0 v30 h-30 z") << square;
        QTest::newRow("a move's further pairs are lines") << QByteArray("M5 5 35 5 35 35 5 35z") << square;
        QTest::newRow("relative ones, relative lines") << QByteArray("m5 5 30 0 0 30 -30 0z") << square;
        // Each repeat counts from where the last one ended: x goes 5, 15, 35, then y 5, 15, 35,
        // then x 20 and 5. The extra points lie on the square's sides and change no pixel.
        QTest::newRow("h and v repeated") << QByteArray("M5 5h10 20v10 20h-15-15z") << square;
        // A minus sign ends the number before it, so the tail 30-30-0 reads 30, -30, -0: the
        // offsets are (30, 0), (0, 30) and (-30, 0).
        QTest::newRow("commas, signs, no space before a sign")
            << QByteArray("m5,5 30,0,0,30-30-0z") << square;
        // The points are the square's corners written differently: .5e1 is 5, while 3.5E1, 3.5e+1
        // and 350e-1 are each 35.
        QTest::newRow("decimals and exponents")
            << QByteArray("M.5e1 5.0L3.5E1,5 +35 3.5e+1 5 350e-1Z") << square;
        QTest::newRow("white space of every kind") << QByteArray("\t M5\n5\r\nH35 V35 H5 z ") << square;
        QPainterPath points;
        points.moveTo(5.5, 0.5);
        points.lineTo(30, 0.5);
        points.lineTo(30, 30);
        points.closeSubpath();
        // 5.5.5 is 5.5 and then .5, because a number can hold one point.
        QTest::newRow("a second point begins the next number") << QByteArray("M5.5.5 30 .5 30 30z") << points;

        QPainterPath cubic;
        cubic.moveTo(5, 35);
        cubic.cubicTo(5, 5, 35, 5, 35, 35);
        cubic.closeSubpath();
        QTest::newRow("C") << QByteArray("M5 35C5 5 35 5 35 35z") << cubic;
        // The three pairs are all offsets from the curve's start at 5, 35, not from one another:
        // 0-30 is the point 5, 5 and 30-30 is 35, 5.
        QTest::newRow("c") << QByteArray("m5 35c0-30 30-30 30 0z") << cubic;

        // The first control point mirrors the previous curve's second, or
        // after anything else is the current point.
        QPainterPath smooth;
        smooth.moveTo(5, 20);
        smooth.cubicTo(5, 5, 20, 5, 20, 20);
        // The curve before has its second control point at 20, 5 and ends at 20, 20, so the
        // mirrored one is 20, 35. The next is mirrored in the same way from 35, 35 about 35, 20,
        // giving 35, 5.
        smooth.cubicTo(20, 35, 35, 35, 35, 20);
        smooth.cubicTo(35, 5, 38, 10, 38, 20);
        QTest::newRow("S") << QByteArray("M5 20C5 5 20 5 20 20S35 35 35 20 38 10 38 20") << smooth;
        QTest::newRow("s") << QByteArray("m5 20c0-15 15-15 15 0s15 15 15 0 3-10 3 0") << smooth;
        QPainterPath afterLine;
        afterLine.moveTo(5, 20);
        afterLine.cubicTo(5, 10, 8, 10, 10, 20);
        afterLine.lineTo(12, 20);
        // The first control point is the current point, 12, 20. Remembering the curve from before
        // the line would bend this one wrongly.
        afterLine.cubicTo(12, 20, 20, 5, 30, 20);
        afterLine.closeSubpath();
        QTest::newRow("S after a line") << QByteArray("M5 20C5 10 8 10 10 20L12 20S20 5 30 20z") << afterLine;

        QPainterPath quad;
        quad.moveTo(5, 30);
        quad.quadTo(12, 5, 20, 30);
        // T gives no control point at all: 12, 5 mirrored about 20, 30 is 28, 55.
        quad.quadTo(28, 55, 35, 30);
        quad.closeSubpath();
        QTest::newRow("Q T") << QByteArray("M5 30Q12 5 20 30T35 30z") << quad;
        QTest::newRow("q t") << QByteArray("m5 30q7-25 15 0t15 0z") << quad;
        QPainterPath quadAfterLine;
        quadAfterLine.moveTo(5, 30);
        quadAfterLine.quadTo(12, 5, 20, 30);
        quadAfterLine.lineTo(25, 30);
        // With no curve just before it, T has its control point on the current point, which makes
        // this piece a straight line.
        quadAfterLine.quadTo(25, 30, 35, 5);
        quadAfterLine.closeSubpath();
        QTest::newRow("T after a line") << QByteArray("M5 30Q12 5 20 30L25 30T35 5z") << quadAfterLine;

        // After a close the current point is the subpath's start.
        QPainterPath two = box({5, 5, 10, 10});
        two.addPath(box({25, 5, 10, 10}));
        // The second square starts at 5 + 20 = 25, 5. Counted from the last point drawn before the
        // close, 5, 15, it would sit ten units too low.
        QTest::newRow("m after z starts from the start")
            << QByteArray("m5 5h10v10h-10z m20 0h10v10h-10z") << two;
        // The triangle overlaps the lower left half of the square but runs the other way round.
        // The windings cancel there, so the overlap is empty under nonzero and under evenodd
        // alike.
        QPainterPath onFromStart = box({5, 5, 10, 10});
        onFromStart.moveTo(5, 5);
        onFromStart.lineTo(5, 35);
        onFromStart.lineTo(35, 35);
        onFromStart.closeSubpath();
        QTest::newRow("a line after z") << QByteArray("M5 5h10v10h-10z l0 30 30 0z") << onFromStart;
    }
    void outline()
    {
        QFETCH(QByteArray, d);
        QFETCH(QPainterPath, expected);
        const forms::VectorPicture picture = forms::VectorPicture::fromSvg(svgOf("<path d='" + d + "'/>"));
        QVERIFY(!picture.isNull());
        QImage wanted(40, 40, QImage::Format_ARGB32_Premultiplied);
        wanted.fill(Qt::transparent);
        {
            QPainter p(&wanted);
            // Pixels are compared exactly, edges included, so this painter needs the settings the
            // picture is drawn with: smooth edges, no pen, and the black that is SVG's default
            // fill.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // QPainterPath fills by evenodd unless told otherwise, while the picture uses nonzero
            // by default. A new row must be an outline on which the two rules agree.
            p.drawPath(expected);
        }
        const QImage image = picture.image({40, 40});
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image, wanted);
    }

    // One square inside another, drawn the same way round: its inside is
    // filled by the nonzero rule (SVG's default) and a hole by evenodd.
    // Fills in either form of a colour, black by default.
    void fills_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QRgb>("outside");
        QTest::addColumn<QRgb>("inside");
        QTest::newRow("nonzero by default") << QByteArray() << qRgb(0, 0, 0) << qRgb(0, 0, 0);
        // Upper and lower case hex digits are mixed on purpose, and this row and the next give the
        // two attributes in opposite orders.
        QTest::newRow("nonzero") << QByteArray("fill-rule='nonzero' fill='#1a2B3c'") << qRgb(0x1a, 0x2b, 0x3c)
                                 << qRgb(0x1a, 0x2b, 0x3c);
        // In the short form each digit stands for itself doubled, so #f80 is ff, 88, 00.
        QTest::newRow("evenodd") << QByteArray("fill='#f80' fill-rule='evenodd'") << qRgb(0xff, 0x88, 0)
                                 << qRgba(0, 0, 0, 0);
    }
    void fills()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QRgb, outside);
        QFETCH(QRgb, inside);
        // The squares cover 5 to 35 and 15 to 25. Both run clockwise, so the winding inside the
        // inner one is 2: not zero, yet even.
        const QImage image = drawn(svgOf("<path " + attributes + " d='M5 5h30v30h-30z M15 15h10v10h-10z'/>"));
        QCOMPARE(image.pixel(10, 10), outside);
        QCOMPARE(image.pixel(20, 20), inside);
        // The point 2, 2 lies outside both squares and must stay clear under either rule.
        QCOMPARE(alphaAt(image, 2, 2), 0);
    }

    // As large as fits, centred, whatever the viewBox's origin; its size
    // the viewBox's, or the width and height without one.
    void placement_data()
    {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QByteArray>("d");
        QTest::addColumn<QSizeF>("units");
        QTest::addColumn<QRect>("filled"); // in 40 x 40 pixels
        // The scale is the smaller of 40 / 20 and 40 / 10, that is 2. The drawing is 40 x 20
        // pixels, and the 20 rows left over are split into 10 above and 10 below.
        QTest::newRow("wide") << QByteArray("viewBox='0 0 20 10'") << QByteArray("M0 0h20v10h-20z")
                              << QSizeF(20, 10) << QRect(0, 10, 40, 20);
        QTest::newRow("tall") << QByteArray("viewBox='0 0 10 20'") << QByteArray("M0 0h10v20h-10z")
                              << QSizeF(10, 20) << QRect(10, 0, 20, 40);
        // The path starts at the viewBox's own origin, 10, -10, so it must land where the row
        // "wide" does. Commas may separate the four numbers.
        QTest::newRow("moved origin, commas")
            << QByteArray("viewBox='10,-10,20,10'") << QByteArray("M10-10h20v10h-20z") << QSizeF(20, 10)
            << QRect(0, 10, 40, 20);
        // The scale here is 80, and size() must report the fractions unrounded.
        QTest::newRow("decimal units")
            << QByteArray("viewBox='0 0 0.5 0.25'") << QByteArray("M0 0h.5v.25h-.5z") << QSizeF(0.5, 0.25)
            << QRect(0, 10, 40, 20);
        // A px after the number is allowed and changes nothing; the origin is then 0, 0.
        QTest::newRow("width and height, no viewBox")
            << QByteArray("width='20px' height='10'") << QByteArray("M0 0h20v10h-20z") << QSizeF(20, 10)
            << QRect(0, 10, 40, 20);
        // Had the width and height counted, the size would be 60 x 52 and the drawing much
        // smaller.
        QTest::newRow("the viewBox over width and height")
            << QByteArray("width='60' height='52' viewBox='0 0 20 10'") << QByteArray("M0 0h20v10h-20z")
            << QSizeF(20, 10) << QRect(0, 10, 40, 20);
    }
    void placement()
    {
        QFETCH(QByteArray, size);
        QFETCH(QByteArray, d);
        QFETCH(QSizeF, units);
        QFETCH(QRect, filled);
        const forms::VectorPicture picture =
            forms::VectorPicture::fromSvg(svgOf("<path d='" + d + "'/>", size));
        QCOMPARE(picture.size(), units);
        const QImage image = picture.image({40, 40});
        // The filled areas end on whole pixels, so smoothing leaves no half-covered edge and alpha
        // can be held to exactly 255 or 0. A new row must keep to that.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                QVERIFY2(alphaAt(image, x, y) == (filled.contains(x, y) ? 255 : 0),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    // Into any painter, within its target alone (an outline past the
    // viewBox is cut there), leaving the painter as it found it.
    void paintsIntoATargetOfAPainter()
    {
        // The outline runs from -10 to 20 in a viewBox of 0 to 10. Drawn at twice its size without
        // a cut, it would cover the whole image.
        const forms::VectorPicture picture =
            forms::VectorPicture::fromSvg(svgOf("<path d='M-10-10h30v30h-30z'/>", "viewBox='0 0 10 10'"));
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setBrush(Qt::red);
        painter.setPen(Qt::blue);
        // The painter's own shift must add to the placement: the target at 5, 10 ends up at 10, 10
        // in the image, which is the square tested below.
        painter.translate(5, 0);
        picture.paint(painter, QRectF(5, 10, 20, 20));
        QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 0));
        QCOMPARE(painter.brush().color(), QColor(Qt::red));
        QCOMPARE(painter.pen().color(), QColor(Qt::blue));
        // The cut at the target's edge must not stay behind, or the caller's later drawing would
        // be lost outside it.
        QVERIFY(!painter.hasClipping());
        painter.end();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                QVERIFY2(alphaAt(image, x, y) == (QRect(10, 10, 20, 20).contains(x, y) ? 255 : 0),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    // What a file may hold around the subset: an XML declaration,
    // comments, no namespace, an empty path.
    void acceptsTheSubsetsSurroundings_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::newRow("declaration, comments, attributes of ours")
            << QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n<!-- a sign -->\n"
                          "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' "
                          "width='40' height='40' viewBox='0 0 40 40'><!-- its plate -->"
                          "<path fill='#000' d='M0 0h1v1z'/></svg>");
        QTest::newRow("no namespace") << QByteArray("<svg viewBox='0 0 1 1'><path d='M0 0h1v1z'/></svg>");
        // Blank path data and a path without any are outlines with nothing in them, not damage.
        QTest::newRow("empty path data") << svgOf("<path d=''/><path d='  '/><path/>");
        // Null means refused, not blank: a picture with a size and no outlines is still a picture.
        QTest::newRow("no paths") << svgOf("");
    }
    void acceptsTheSubsetsSurroundings()
    {
        QFETCH(QByteArray, svg);
        QVERIFY(!forms::VectorPicture::fromSvg(svg).isNull());
    }

    // Anything else is no picture, never part of one.
    void refusesWhatIsNotOurs_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not XML") << QByteArray("\x1f\x8b\x08\x00 gzip, still packed");
        // The six characters taken off are exactly the closing tag, so the path has been read in
        // full before the fault shows. What was read until then must be dropped.
        QTest::newRow("cut short") << svgOf("<path d='M0 0h1v1z'/>").chopped(6);
        QTest::newRow("another root") << QByteArray("<html viewBox='0 0 1 1'/>");
        // A missing namespace is accepted above; a wrong one is not.
        QTest::newRow("another namespace")
            << QByteArray("<svg xmlns='http://example.com/' viewBox='0 0 1 1'/>");
        QTest::newRow("no viewBox or size") << QByteArray("<svg/>");
        QTest::newRow("a width alone") << QByteArray("<svg width='10'/>");
        QTest::newRow("a size in per cent") << QByteArray("<svg width='100%' height='50%'/>");
        QTest::newRow("an empty viewBox") << svgOf("", "viewBox='0 0 0 10'");
        QTest::newRow("a negative viewBox") << svgOf("", "viewBox='0 0 -10 10'");
        QTest::newRow("three numbers") << svgOf("", "viewBox='0 0 10'");
        QTest::newRow("five numbers") << svgOf("", "viewBox='0 0 10 10 10'");
        QTest::newRow("a viewBox past a million") << svgOf("", "viewBox='0 0 2e6 10'");
        QTest::newRow("another element") << svgOf("<rect width='1' height='1'/>");
        QTest::newRow("a group") << svgOf("<g><path d='M0 0h1v1z'/></g>");
        QTest::newRow("a path in a path") << svgOf("<path d='M0 0h1v1z'><path d='M0 0h1v1z'/></path>");
        QTest::newRow("a second root") << svgOf("") + svgOf("");
        QTest::newRow("text") << svgOf("a sign");
        QTest::newRow("another attribute of the root") << svgOf("", "viewBox='0 0 1 1' opacity='0.5'");
        QTest::newRow("a transform") << svgOf("<path transform='scale(2)' d='M0 0h1v1z'/>");
        QTest::newRow("a stroke") << svgOf("<path stroke='#000' d='M0 0h1v1z'/>");
        QTest::newRow("a style") << svgOf("<path style='fill:red' d='M0 0h1v1z'/>");
        // The plain d beside it is sound, so the refusal has to come from the prefixed attribute.
        QTest::newRow("a namespaced attribute")
            << svgOf("<path xmlns:x='http://example.com/' x:d='M0 0' d='M0 0h1v1z'/>");
        QTest::newRow("a colour by name") << svgOf("<path fill='red' d='M0 0h1v1z'/>");
        QTest::newRow("no fill") << svgOf("<path fill='none' d='M0 0h1v1z'/>");
        QTest::newRow("a colour of two digits") << svgOf("<path fill='#12' d='M0 0h1v1z'/>");
        QTest::newRow("a colour not in hex") << svgOf("<path fill='#12345g' d='M0 0h1v1z'/>");
        QTest::newRow("another fill rule") << svgOf("<path fill-rule='inherit' d='M0 0h1v1z'/>");
        // The entity's text is sound path data, so it is the DTD itself that is refused.
        QTest::newRow("a DTD") << "<!DOCTYPE svg [<!ENTITY a 'M0 0h1v1z'>]>" + svgOf("<path d='&a;'/>");
        QTest::newRow("a processing instruction") << svgOf("<?render fast?>");
        // Comments are allowed, so this one fails on length alone: its 1 << 20 spaces fill the
        // mebibyte and the tags take it over.
        QTest::newRow("past a mebibyte") << svgOf("<!--" + QByteArray(1 << 20, ' ') + "-->");
        // clang-format off
        static constexpr const char *kDamagedPaths[] = {
            "L0 0h1v1z", "h1", "z", "0 0",                          // no move first
            "M0 0 A1 1 0 0 1 5 5", "M0 0 X5 5", "M0 0hNaN",         // commands we do not read
            "M0 0z 5 5",                                            // numbers after a close
            "M0 0h1,", "M0 0,h1", "M,0 0h1", "M0 0,,1 1",           // commas out of place
            "M0", "M0 0L5", "M0 0C1 1 2 2", "M0 0S1 1", "M0 0Q1 1", // too few numbers
            "M1e 0", "M1e+ 0", "M. 0", "M- 0", "M0 0h0x10",         // no numbers of SVG's
            "M0 0h1e999", "M1000001 0", "M0 0l600000 0 600000 0",   // past a million
            "M0 0h1234567890123456789012345678901234567890.5",      // longer than any of ours
            "M\u0660 0h1",                                          // digits of another script
        };
        // clang-format on
        for (const char *d : kDamagedPaths) {
            // The path goes into the row's name, so a failure shows which one was let through. In
            // the row with two steps of 600000 each number is below a million but the point
            // reached, 1200000, is not, so the limit holds for positions as well as for the
            // numbers written.
            QTest::addRow("path data '%s'", d) << svgOf("<path d='" + QByteArray(d) + "'/>");
        }
    }
    // Besides being null, a refused picture must be harmless to use: a caller may ask its size or
    // paint it without checking first, and the painter's image stays untouched.
    void refusesWhatIsNotOurs()
    {
        QFETCH(QByteArray, svg);
        const forms::VectorPicture picture = forms::VectorPicture::fromSvg(svg);
        QVERIFY(picture.isNull());
        QVERIFY(picture.size().isEmpty());
        QVERIFY(picture.image({10, 10}).isNull());
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.paint(painter, QRectF(0, 0, 10, 10));
        painter.end();
        QCOMPARE(image.pixel(5, 5), qRgba(0, 0, 0, 0));
    }

    // A copy shares the outlines; an empty size draws nothing.
    void copiesAndEmptySizes()
    {
        const forms::VectorPicture picture = forms::VectorPicture::fromSvg(svgOf("<path d='M0 0h40v40z'/>"));
        const forms::VectorPicture copy = picture;
        QCOMPARE(copy.image({40, 40}), picture.image({40, 40}));
        // The picture itself is sound here; the null image comes from the zero width.
        QVERIFY(picture.image({0, 40}).isNull());
        // A picture made from nothing is in the same null state as a refused one.
        QVERIFY(forms::VectorPicture().isNull());
    }
};

// The tests paint, so they need the application object this macro sets up. The moc file is
// included after it because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(tst_Vector)
#include "tst_vector.moc"
