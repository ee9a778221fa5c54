// The board control on its own: header-only tiles, one decode on first paint,
// damaged pictures that leave a blank place, clicks routed to what lies on
// top, the keyboard's focus frame, and what a screen reader is told.

#include "forms/board.h"
#include "jpegs.h"

#include <QAccessible>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

using support::encode;
using support::pattern;
using support::view;

// A board on a page of its own, with the focus elsewhere to begin with.
struct Shown {
    // A view into a QByteArray points at its heap data, which stays where it is when this vector
    // grows and moves its elements, so tiles added earlier keep valid bytes. Members die in
    // reverse order: the page and its board go first, then these.
    std::vector<QByteArray> pictures; // first in, last out: the board reads them until it is gone
    QWidget page;
    // The place the focus rests at the start. It is made ahead of the board under the same parent,
    // so one Tab from here reaches the board, and a test can tell a click that stole the focus
    // from one that did not.
    QWidget *before = new QWidget(&page);
    forms::Board *board = new forms::Board(&page);

    // The board stands at 10,10 on the page, so board and page coordinates differ: a mouse
    // position must go through mapTo(), or it lands 10 pixels off.
    Shown()
    {
        page.resize(320, 240);
        before->setFocusPolicy(Qt::StrongFocus);
        before->setGeometry(0, 220, 20, 20);
        board->setGeometry(10, 10, 300, 200);
    }
    // Keeps the bytes first and hands the tile a view of the kept copy, not of the argument, which
    // may be a temporary. The object name is what tile() finds it by.
    forms::BoardTile *add(const QByteArray &bytes, QPoint pos, const QString &name = {})
    {
        pictures.push_back(bytes);
        forms::BoardTile *tile = board->addTile(view(pictures.back()), pos);
        tile->setObjectName(name);
        return tile;
    }
    // For tests to which just the place matters: the picture is a baseline JPEG of the pattern, in
    // the given size.
    forms::BoardTile *add(QSize size, QPoint pos, const QString &name = {})
    {
        return add(encode(pattern(size.width(), size.height())), pos, name);
    }
    // Needed before mouse or focus tests: the window must be active for hasFocus() to hold. False
    // if it does not become active in time. Painting tests can do without it, since grab() also
    // renders a page that was never shown.
    bool show()
    {
        page.show();
        page.activateWindow();
        before->setFocus();
        return QTest::qWaitForWindowActive(&page);
    }
    // Paints the board, or the part `r` of it in board coordinates, into an image; pixel 0,0 is
    // then the corner of `r`. A null rectangle means the whole board. The fixed format lets two
    // grabs be compared as images.
    QImage grab(QRect r = {}) const
    {
        return board->grab(r.isNull() ? QRect(QPoint(), board->size()) : r)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Null if no tile has the name; names must be unique on a board for this to be of use.
    forms::BoardTile *tile(const QString &name) const { return board->findChild<forms::BoardTile *>(name); }
};

// The largest difference in a single colour channel over all pixels, 0 for equal pictures. It
// walks the size of `a`, so `b` must be at least as large: compare the sizes first.
int worstDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// The board for the keyboard cases:
//   A B C      C is tall, reaching down beside E
//   D E C
//   F-- G      F is wide; Z has no picture and takes no room
void addGrid(Shown &s)
{
    // Columns start at 0, 60 and 120, rows at 0, 60 and 120, with gaps of 20 between neighbours. C
    // covers y 0 to 99 and so shares rows with both B and E; F covers x 0 to 89 and so lies under
    // both D and E.
    s.add(QSize(40, 40), {0, 0}, "A");
    s.add(QSize(40, 40), {60, 0}, "B");
    s.add(QSize(40, 100), {120, 0}, "C");
    s.add(QSize(40, 40), {0, 60}, "D");
    s.add(QSize(40, 40), {60, 60}, "E");
    s.add(QSize(90, 30), {0, 120}, "F");
    s.add(QSize(40, 40), {120, 120}, "G");
    // Empty bytes have no header, so this tile has size 0 x 0. It is last in the order and to the
    // right of C, where both Ctrl+End and the Right key would meet it if empty tiles counted.
    s.add(QByteArray(), {200, 0}, "Z");
}

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    // The sizes are no multiples of 8, the side of a JPEG block, so a tile that took its size from
    // whole blocks would come out too large: 60 x 52 would become 64 x 56.
    void readsOnlyTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("greyscale");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << encode(pattern(60, 52), false) << QSize(60, 52) << false << false;
        QTest::newRow("progressive") << encode(pattern(89, 87), true) << QSize(89, 87) << false << true;
        // An image in a grey format is written with a single colour component, which is what the
        // header should report as greyscale.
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
        // Declared after the bytes, so that the board is gone before the data it views.
        forms::Board board;
        forms::BoardTile *tile = board.addTile(view(bytes), {5, 7});
        QVERIFY(tile->header());
        QCOMPARE(tile->geometry(), QRect(QPoint(5, 7), size));
        QCOMPARE(tile->header()->greyscale, greyscale);
        QCOMPARE(tile->header()->progressive, progressive);
        // Checked last on purpose: neither adding the tile nor asking for its header and geometry
        // above may have caused a decode.
        QVERIFY(!tile->isDecoded());
    }

    void decodesOnceOnFirstPaint_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << false;
        QTest::newRow("progressive") << true;
    }
    // Compares the painted tile with Qt's decoding of the same bytes, then provokes more paints to
    // show that the decoded picture is kept.
    void decodesOnceOnFirstPaint()
    {
        QFETCH(bool, progressive);
        Shown s;
        const QByteArray bytes = encode(pattern(60, 52), progressive);
        forms::BoardTile *tile = s.add(bytes, {10, 10});
        QVERIFY(!tile->isDecoded());
        QVERIFY(s.show());
        // Grabs the tile's own rectangle, so the image starts at the tile's corner and lines up
        // with the reference pixel for pixel.
        const QImage painted = s.grab(tile->geometry());
        QCOMPARE(tile->decodeCount(), 1);

        // Same pixels as Qt's own reader gives for these bytes (give or take rounding).
        const QImage reference = QImage::fromData(bytes, "jpeg").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.size(), reference.size());
        const int worst = worstDifference(painted, reference);
        // Decoders may round differently, hence the allowance of 3 in a channel. A picture shifted
        // by one pixel goes far beyond it, as the pattern's blue jumps between 40 and 200 from
        // pixel to pixel.
        QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));

        // Three ways to a further paint: a forced repaint, a hide and show, and a grab. A decode
        // count above 1 would mean that the picture was dropped or decoded anew.
        s.board->repaint();
        s.board->hide();
        s.board->show();
        s.grab();
        QCOMPARE(tile->decodeCount(), 1);
    }

    // A tile asks where its picture lies only once its size or picture is
    // needed, and for the twin only when a high-density paint wants it.

    // Showing a board hands its pictures to helper threads at once. Hidden
    // or closed before its first paint, it must neither decode a picture
    // twice nor leave a helper at work on tiles that are gone.
    void hiddenOrClosedBeforeItsFirstPaint_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("hidden, shown again") << false;
        QTest::newRow("closed") << true;
    }
    // The "closed" row has no check of its own after the reset: it passes if the board can be
    // destroyed at this moment without a crash or a hang. The other row counts the decodes after
    // the second showing.
    void hiddenOrClosedBeforeItsFirstPaint()
    {
        QFETCH(bool, closed);
        auto s = std::make_unique<Shown>();
        const QByteArray bytes = encode(pattern(40, 40), true);
        // Eight columns by six rows. The last tile starts at 252,160 and ends within the 300 x 200
        // board, so the final grab reaches all 48, though they overlap a little.
        for (int i = 0; i < 48; ++i)
            s->add(bytes, {(i % 8) * 36, (i / 8) * 32});
        s->page.show(); // no event is handled before the next line: nothing is painted yet
        if (closed) {
            // Destroys the page with the board and its tiles, then the pictures, while decoding
            // may still be under way.
            s.reset();
            return;
        }
        // Hidden before its first paint. Whether a picture was finished by a helper or is decoded
        // by a later paint, the count must end at exactly 1.
        s->page.hide();
        QVERIFY(s->show());
        s->grab();
        for (const forms::BoardTile *tile : s->board->tiles())
            QCOMPARE(tile->decodeCount(), 1);
    }
    void picturesAreLookedUpOnFirstNeed()
    {
        Shown s;
        const QByteArray bytes = encode(pattern(40, 30));
        QList<int> asked;
        // This form of addTile() takes a function from a scale to the picture's bytes in place of
        // the bytes. The list `asked` records each call with its scale.
        forms::BoardTile *tile = s.board->addTile(
            [&](int scale) {
                asked << scale;
                return view(bytes);
            },
            {5, 5});
        QVERIFY(asked.isEmpty());
        // Asking for the geometry is the first need: the size comes from the header, so the
        // look-up runs here.
        QCOMPARE(tile->geometry(), QRect(5, 5, 40, 30));
        s.grab(); // painted at ratio 1
        QCOMPARE(tile->decodeCount(), 1);
        QCOMPARE(tile->decodedScale(), 1);
        // One call in all: the bytes looked up for the size serve the decode too, and a paint at
        // ratio 1 asks for no other scale.
        QCOMPARE(asked, QList<int>{1});
    }

    // A first paint that reaches dozens of pictures decodes them side by
    // side: still each one once, and each into its own place.
    void manyPicturesDecodeOnceEach()
    {
        Shown s;
        std::vector<forms::BoardTile *> tiles;
        // Six columns by five rows, 50 and 40 pixels apart, with tiles of 40 x 30: no two overlap
        // and the last ends at 290,190, inside the board, so one grab reaches all of them.
        for (int i = 0; i < 30; ++i) {
            QImage flat(40, 30, QImage::Format_RGB32);
            // Each tile gets a colour of its own. Red and green differ by at least 8 between any
            // two, more than the allowance of 3 below, so a picture decoded into another's place
            // is noticed. Tile 0 is (0, 255, 0), tile 1 is (8, 247, 200).
            flat.fill(qRgb(8 * i, 255 - 8 * i, (i % 2) * 200));
            tiles.push_back(s.add(encode(flat), {50 * (i % 6), 40 * (i / 6)}));
        }
        const QImage painted = s.grab();
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(tiles[i]->decodeCount(), 1);
            const QRgb p = painted.pixel(tiles[i]->geometry().center());
            const QRgb want = qRgb(8 * i, 255 - 8 * i, (i % 2) * 200);
            QVERIFY2(std::abs(qRed(p) - qRed(want)) <= 3 && std::abs(qGreen(p) - qGreen(want)) <= 3 &&
                         std::abs(qBlue(p) - qBlue(want)) <= 3,
                     qPrintable(QStringLiteral("tile %1: %2").arg(i).arg(p, 0, 16)));
        }
        s.grab();
        for (const forms::BoardTile *tile : tiles)
            QCOMPARE(tile->decodeCount(), 1);
    }

    // Only the pictures that a paint reaches are decoded.
    void aPaintDecodesOnlyWhatItReaches()
    {
        Shown s;
        forms::BoardTile *left = s.add(QSize(40, 40), {0, 0});
        forms::BoardTile *right = s.add(QSize(40, 40), {200, 0});
        // The grabbed part ends at x 99, and the right tile starts at 200.
        s.grab(QRect(0, 0, 100, 100));
        QCOMPARE(left->decodeCount(), 1);
        QCOMPARE(right->decodeCount(), 0);
    }

    void damagedPicturesLeaveABlankPlace_data()
    {
        const QByteArray good = encode(pattern(60, 52), false);
        QByteArray noise(3000, Qt::Uninitialized);
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator rng(20061);
        for (char &c : noise)
            c = char(rng.bounded(256));
        // Changes every seventh byte of the second half. The headers stay whole, so the size can
        // still be read, and the last two bytes, the end marker, are kept: the damage lies in the
        // scan data alone.
        QByteArray scrambled = good;
        for (qsizetype i = scrambled.size() / 2; i < scrambled.size() - 2; i += 7)
            scrambled[i] = char(scrambled[i] ^ 0x5a);

        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("truncated") << good.left(good.size() / 2) << QSize(60, 52);
        QTest::newRow("scrambled scan data") << scrambled << QSize(60, 52);
        // The bytes ff da start the scan. Cutting 20 bytes after that point leaves the headers and
        // hardly any picture data.
        QTest::newRow("cut just into the scan") << good.left(good.indexOf("\xff\xda") + 20) << QSize(60, 52);
        QTest::newRow("random bytes") << noise << QSize(0, 0);
        QTest::newRow("empty") << QByteArray() << QSize(0, 0);
        QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QSize(0, 0);
    }
    void damagedPicturesLeaveABlankPlace()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        Shown s;
        forms::BoardTile *tile = s.add(bytes, {10, 10});
        QCOMPARE(tile->size(), size);
        const QImage painted = s.grab();
        // Without a readable header there is no size and no decode is tried. With one, the failed
        // attempt counts as the one decode.
        QCOMPARE(tile->decodeCount(), size.isEmpty() ? 0 : 1);
        if (size.isEmpty())
            return;
        const QRgb blank = s.board->palette().button().color().rgb();
        // The tile covers 10,10 to 69,61, so these are its first pixel, one near its middle and
        // its last. All must be blank: what could be decoded before the damage may not show, not
        // even at the top.
        for (QPoint p : {QPoint(10, 10), QPoint(40, 36), QPoint(69, 61)})
            QCOMPARE(painted.pixel(p), blank);
        s.grab();
        // A failure is remembered, too: a second paint does not try the damaged picture again.
        QCOMPARE(tile->decodeCount(), 1);
    }

    void labelsCoverTilesAndPaintTheirText()
    {
        Shown s;
        s.board->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        forms::BoardTile *tile = s.add(QSize(60, 52), {0, 0});
        forms::BoardLabel *label = s.board->addLabel(QStringLiteral("Рис 1.1"), {8, 46});
        const QRect r = label->geometry();
        // The label sizes itself to its text on a single line in the board's font, so the expected
        // size is measured with that font.
        QCOMPARE(r.size(), QFontMetrics(s.board->font()).size(Qt::TextSingleLine, label->text()));
        QVERIFY(r.intersects(tile->geometry()));
        const QImage painted = s.grab();
        // The label's own background, not the picture, where they meet.
        QCOMPARE(painted.pixel(r.left(), r.top()), s.board->palette().button().color().rgb());
        // Looks along the label's middle row for a pixel that is not background. Which pixels
        // carry ink depends on the font, so one is enough.
        bool inked = false;
        for (int x = r.left(); x <= r.right(); ++x)
            inked |= painted.pixel(x, r.center().y()) != s.board->palette().button().color().rgb();
        QVERIFY(inked);
        QCOMPARE(s.board->itemAt(r.topLeft()), label);
        QCOMPARE(s.board->itemAt(QPoint(4, 4)), tile);
        QCOMPARE(s.board->itemAt(QPoint(200, 100)), nullptr);
    }

    // A: 40 x 40 at 0,0; B, added later, lies over its lower right corner; a label over A's bottom row.
    void aClickGoesToWhatLiesOnTop_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("on A") << QPoint(10, 10) << QPoint(12, 12) << int(Qt::LeftButton) << "A";
        // 35,35 lies in both tiles: A ends at 39 and B starts at 30.
        QTest::newRow("where B covers A") << QPoint(35, 35) << QPoint(35, 35) << int(Qt::LeftButton) << "B";
        QTest::newRow("on B alone") << QPoint(55, 55) << QPoint(55, 55) << int(Qt::LeftButton) << "B";
        QTest::newRow("let go off the tile")
            << QPoint(10, 10) << QPoint(150, 10) << int(Qt::LeftButton) << "";
        QTest::newRow("let go on another tile")
            << QPoint(10, 10) << QPoint(55, 55) << int(Qt::LeftButton) << "";
        // The press picks the topmost item, but the release just has to fall within the pressed
        // tile's rectangle. At 12,38 the label is on top, yet A is still clicked; the next row
        // presses at the same point and gets nothing.
        QTest::newRow("let go under the label, still on A")
            << QPoint(10, 10) << QPoint(12, 38) << int(Qt::LeftButton) << "A";
        QTest::newRow("pressed on the label")
            << QPoint(12, 38) << QPoint(12, 38) << int(Qt::LeftButton) << "";
        QTest::newRow("right button") << QPoint(10, 10) << QPoint(10, 10) << int(Qt::RightButton) << "";
        QTest::newRow("middle button") << QPoint(10, 10) << QPoint(10, 10) << int(Qt::MiddleButton) << "";
        QTest::newRow("bare board") << QPoint(150, 150) << QPoint(150, 150) << int(Qt::LeftButton) << "";
    }
    void aClickGoesToWhatLiesOnTop()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, button);
        QFETCH(QString, clicked);
        Shown s;
        s.add(QSize(40, 40), {0, 0}, "A");
        s.add(QSize(40, 40), {30, 30}, "B");
        s.board->addLabel(QStringLiteral("Рис 1.1"), {0, 36});
        QVERIFY(s.show());
        QStringList clicks;
        for (forms::BoardTile *t : s.board->tiles())
            connect(t, &forms::BoardTile::clicked, t, [&clicks, t] { clicks << t->objectName(); });
        // The board says the same, by the tile's place in the order they were added.
        QStringList byIndex;
        // The index counts tiles alone, in the order of tiles(); the label on this board has none.
        connect(s.board, &forms::Board::tileClicked, s.board,
                [&](int index) { byIndex << s.board->tiles().at(std::size_t(index))->objectName(); });
        const auto b = Qt::MouseButton(button);
        QWindow *window = s.page.windowHandle();
        // Sent to the window and not to the board, so that Qt finds the receiving widget and
        // applies the focus policy as it does for a real mouse. The checks on the focus below
        // depend on this.
        QTest::mousePress(window, b, {}, s.board->mapTo(&s.page, press));
        QTest::mouseRelease(window, b, {}, s.board->mapTo(&s.page, release));
        QCOMPARE(clicks, clicked.isEmpty() ? QStringList() : QStringList{clicked});
        QCOMPARE(byIndex, clicks);
        // A click never takes the focus.
        QVERIFY(s.before->hasFocus());
    }

    // A tile opens by a double-click, by Ctrl+Enter on the current one, and
    // from its context menu. Each click of a double-click presses it, as
    // clicks do. Without an open command, nothing opens.
    void aTileOpens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("double-click") << "double" << true << "B"
                                      << "B B";
        QTest::newRow("double-click, no command") << "double" << false << ""
                                                  << "B B";
        // No tile was chosen, so the current one is the first, A. The empty last column shows that
        // opening by key is not a click as well.
        QTest::newRow("Ctrl+Enter") << "ctrl+enter" << true << "A"
                                    << "";
        QTest::newRow("Ctrl+Enter, no command") << "ctrl+enter" << false << ""
                                                << "";
        QTest::newRow("menu key") << "menu" << true << "A"
                                  << "";
    }
    void aTileOpens()
    {
        QFETCH(QString, how);
        QFETCH(bool, caption);
        QFETCH(QString, opened);
        QFETCH(QString, clicked);
        Shown s;
        s.add(QSize(40, 40), {0, 0}, "A");
        s.add(QSize(40, 40), {60, 0}, "B");
        // Setting a caption is what gives the board its open command; the rows without it leave
        // the board as it was made.
        if (caption)
            s.board->setOpenCaption(QStringLiteral("Открыть"));
        QVERIFY(s.show());
        QStringList opens, clicks;
        const auto name = [&](int index) { return s.board->tiles().at(std::size_t(index))->objectName(); };
        connect(s.board, &forms::Board::tileOpened, s.board, [&](int i) { opens << name(i); });
        connect(s.board, &forms::Board::tileClicked, s.board, [&](int i) { clicks << name(i); });
        QWindow *window = s.page.windowHandle();
        const QPoint onB = s.board->mapTo(&s.page, QPoint(70, 10));
        if (how == QLatin1String("double")) {
            QTest::mouseClick(window, Qt::LeftButton, {}, onB);
            QTest::mouseDClick(window, Qt::LeftButton, {}, onB);
        } else {
            s.board->setFocus();
            if (how == QLatin1String("ctrl+enter")) {
                QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
            } else {
                // The menu opens on the current tile; its one item opens it.
                QTimer::singleShot(0, s.board, [] {
                    QWidget *menu = nullptr;
                    if (QTest::qWaitFor([&] { return (menu = QApplication::activePopupWidget()); })) {
                        QTest::keyClick(menu, Qt::Key_Down);
                        QTest::keyClick(menu, Qt::Key_Return);
                    }
                });
                // A context menu asked for by keyboard has no meaningful mouse position, so the
                // board must go by its current tile.
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), s.board->mapToGlobal(QPoint()));
                QApplication::sendEvent(s.board, &menu);
            }
        }
        QCOMPARE(opens, opened.isEmpty() ? QStringList() : QStringList{opened});
        // Skipping empty parts turns "" into an empty list, and "B B" into two clicks of B.
        QCOMPARE(clicks, clicked.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }

    void theHandCursorShowsOverTilesOnly()
    {
        Shown s;
        s.add(QSize(40, 40), {0, 0});
        s.board->addLabel(QStringLiteral("A."), {0, 36});
        QVERIFY(s.show());
        QWindow *window = s.page.windowHandle();
        // The second point lies on the tile as well as on the label, which is on top and takes the
        // hand away. The third goes back to the bare tile, so the hand must also return.
        for (auto [at, shape] :
             {std::pair(QPoint(10, 10), Qt::PointingHandCursor), std::pair(QPoint(10, 38), Qt::ArrowCursor),
              std::pair(QPoint(20, 20), Qt::PointingHandCursor),
              std::pair(QPoint(150, 150), Qt::ArrowCursor)}) {
            QTest::mouseMove(window, s.board->mapTo(&s.page, at));
            QCOMPARE(s.board->cursor().shape(), shape);
        }
    }

    void arrowsMoveToTheNearestTileThatWay_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("A right") << "A" << int(Qt::Key_Right) << "B";
        QTest::newRow("B right") << "B" << int(Qt::Key_Right) << "C";
        QTest::newRow("E right, to the tall one") << "E" << int(Qt::Key_Right) << "C";
        // Z stands further right at 200,0 but has no size, so it is no target, and the current
        // tile stays.
        QTest::newRow("C right, at the edge") << "C" << int(Qt::Key_Right) << "C";
        QTest::newRow("A down") << "A" << int(Qt::Key_Down) << "D";
        // F reaches to x 89 and so lies below E, which starts at 60. G starts at 120, past E's
        // right edge.
        QTest::newRow("E down, to the wide one") << "E" << int(Qt::Key_Down) << "F";
        QTest::newRow("C down") << "C" << int(Qt::Key_Down) << "G";
        // D and E are equally far above F, and both overlap its width; D is the one expected.
        QTest::newRow("F up") << "F" << int(Qt::Key_Up) << "D";
        QTest::newRow("G up") << "G" << int(Qt::Key_Up) << "C";
        QTest::newRow("G left") << "G" << int(Qt::Key_Left) << "F";
        QTest::newRow("D left, at the edge") << "D" << int(Qt::Key_Left) << "D";
        QTest::newRow("A up, at the edge") << "A" << int(Qt::Key_Up) << "A";
    }
    void arrowsMoveToTheNearestTileThatWay()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Shown s;
        addGrid(s);
        QVERIFY(s.show());
        // The focus comes first and the starting tile is set after it, so that the key press is
        // the one thing left to move the current tile.
        s.board->setFocus(Qt::TabFocusReason);
        s.board->setCurrentTile(s.tile(from));
        QTest::keyClick(s.board, Qt::Key(key));
        QCOMPARE(s.board->currentTile()->objectName(), to);
    }

    void theFrameShowsOnceTheKeyboardBringsTheFocus()
    {
        Shown s;
        addGrid(s);
        QVERIFY(s.show());
        // Counts the clicks of B from all sources in this test: the mouse first, then the keys.
        QSignalSpy clicksOfB(s.tile("B"), &forms::BoardTile::clicked);
        QCOMPARE(s.board->focusPolicy(), Qt::TabFocus);

        // A click shows the sign and leaves the focus and the looks alone.
        const QImage untouched = s.grab();
        QTest::mouseClick(s.page.windowHandle(), Qt::LeftButton, {}, s.board->mapTo(&s.page, QPoint(70, 10)));
        QCOMPARE(clicksOfB.size(), 1);
        QVERIFY(s.before->hasFocus());
        // Equal images prove that a click leaves no frame, even though it has made B the current
        // tile.
        QCOMPARE(s.grab(), untouched);

        // Tab brings the focus, and the frame round the current tile (the one last clicked).
        QTest::keyClick(&s.page, Qt::Key_Tab);
        QVERIFY(s.board->hasFocus());
        QCOMPARE(s.board->currentTile(), s.tile("B"));
        QVERIFY(s.board->showsFocusFrame());
        QVERIFY(s.grab() != untouched);

        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(s.board, key);
        // One click by mouse and one for each of the three keys.
        QCOMPARE(clicksOfB.size(), 4);

        QTest::keyClick(s.board, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(s.board->currentTile(), s.tile("G")); // Z takes no room, so no focus
        QTest::keyClick(s.board, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(s.board->currentTile(), s.tile("A"));

        // Plain Home and End are not the board's: they go on to the window.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Insert, Qt::Key_F1}) {
            // Made by hand and not with keyClick(), so that the event can be asked afterwards
            // whether it was accepted. It starts out accepted, so somebody has to ignore it for
            // the check to pass.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(s.board, &press);
            QVERIFY(!press.isAccepted());
        }
        QCOMPARE(s.board->currentTile(), s.tile("A"));

        s.before->setFocus(Qt::MouseFocusReason);
        // The frame goes with the focus, whatever brought the focus in.
        QVERIFY(!s.board->showsFocusFrame());
    }

    void aMouseUserNeverSeesTheFrame()
    {
        Shown s;
        addGrid(s);
        QVERIFY(s.show());
        // Focus given by the program, not by Tab, shows no frame; the first arrow key does.
        s.board->setFocus(Qt::OtherFocusReason);
        QVERIFY(s.board->hasFocus());
        QVERIFY(!s.board->showsFocusFrame());
        QTest::keyClick(s.board, Qt::Key_Right);
        QVERIFY(s.board->showsFocusFrame());
    }

    // A tile a keyboard command chose from elsewhere shows its frame at once,
    // and the first arrow moves on from it.
    void aKeyboardCommandShowsTheFrameAtOnce()
    {
        Shown s;
        addGrid(s);
        QVERIFY(s.show());
        s.board->setCurrentTile(s.tile("B"));
        s.board->setFocus(Qt::OtherFocusReason);
        // Taken with the focus already on the board, so that the cues are the one difference
        // between this picture and the next.
        const QImage unframed = s.grab();
        s.board->showKeyboardCues();
        QVERIFY(s.board->showsFocusFrame());
        QVERIFY(s.grab() != unframed);
        QTest::keyClick(s.board, Qt::Key_Right);
        // The arrow moves from B to C at once; it is not spent on making the frame appear.
        QCOMPARE(s.board->currentTile(), s.tile("C"));
    }

    void aScreenReaderSeesEveryTileAndLabel()
    {
        Shown s;
        forms::BoardTile *a = s.add(QSize(40, 40), {0, 0}, "A");
        a->setAccessibleName(QStringLiteral("(Рис. 1.1) Железнодорожный переезд"));
        // A name given as a look-up is made when a screen reader asks for it.
        int namesMade = 0;
        // The counter tells when the look-up runs: not on adding the tile or showing the page, but
        // when the name is read through the interface below.
        s.add(QSize(40, 40), {60, 0}, "B")->setAccessibleName([&] {
            ++namesMade;
            return QStringLiteral("(Рис. 1.2) Переезд");
        });
        s.board->addLabel(QStringLiteral("Рис 1.1"), {8, 42})->setObjectName("L");
        QVERIFY(s.show());
        QCOMPARE(namesMade, 0);
        QSignalSpy clicksOfA(a, &forms::BoardTile::clicked);

        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(s.board);
        QVERIFY(board);
        // Two tiles and a label. The tiles come first in the order they were added, so the label
        // is child 2.
        QCOMPARE(board->childCount(), 3);
        QAccessibleInterface *tile = board->child(0);
        QVERIFY(tile && tile->isValid());
        QCOMPARE(tile->object(), a);
        QCOMPARE(tile->role(), QAccessible::Button);
        QCOMPARE(tile->text(QAccessible::Name), a->accessibleName());
        // Accessible rectangles are in screen coordinates, hence the mapping from the board's
        // corner.
        QCOMPARE(tile->rect(), QRect(s.board->mapToGlobal(QPoint(0, 0)), QSize(40, 40)));
        QCOMPARE(tile->parent(), board);
        QCOMPARE(board->indexOfChild(tile), 0);
        QVERIFY(tile->state().focusable);
        QVERIFY(!tile->state().invisible);

        QAccessibleActionInterface *actions = tile->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        // A press by a screen reader must end in the same signal as a click by mouse.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicksOfA.size(), 1);

        QCOMPARE(board->child(1)->text(QAccessible::Name), QStringLiteral("(Рис. 1.2) Переезд"));
        QCOMPARE(namesMade, 1);

        // After its name a tile tells its own description, if it has one, then its place.
        QCOMPARE(tile->text(QAccessible::Description), QStringLiteral("1 из 2"));
        s.tile("B")->setAccessibleDescription([] { return QStringLiteral("Красный треугольник"); });
        QCOMPARE(board->child(1)->text(QAccessible::Description),
                 QStringLiteral("Красный треугольник. 2 из 2"));
        // This description ends with a full stop of its own, so none is added before the place;
        // the one above has none and gets it.
        s.tile("B")->setAccessibleDescription([] { return QStringLiteral("Синий круг."); });
        QCOMPARE(board->child(1)->text(QAccessible::Description), QStringLiteral("Синий круг. 2 из 2"));

        QAccessibleInterface *label = board->child(2);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Рис 1.1"));
        QVERIFY(!label->actionInterface());
        QCOMPARE(board->indexOfChild(label), 2);
        // The label starts at 8,42, below A's last row at 39, so this point is on the label and
        // off the tiles.
        const QPoint onLabel = s.board->mapToGlobal(QPoint(10, 44));
        QCOMPARE(board->childAt(onLabel.x(), onLabel.y()), label);

        // Hidden with its page, a tile stays in the tree.
        s.board->hide();
        QCOMPARE(board->childCount(), 3);
        // The tile is marked invisible rather than removed, so the child indexes stay the same
        // while the board is hidden.
        QVERIFY(board->child(1)->state().invisible);
    }

    // The announcements themselves need a screen reader on the bus (the AT-SPI
    // test); here, that the tree says which tile has the focus.
    void theTreeFollowsTheFocusedTile()
    {
        Shown s;
        addGrid(s);
        QVERIFY(s.show());
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(s.board);
        // The focus is still on the other widget, so the board names no focused child, though it
        // may have a current tile.
        QCOMPARE(board->focusChild(), nullptr);
        QTest::keyClick(&s.page, Qt::Key_Tab);
        QCOMPARE(board->focusChild()->object(), s.tile("A"));
        QTest::keyClick(s.board, Qt::Key_Right);
        QTest::keyClick(s.board, Qt::Key_Down);
        // Right goes from A to B, Down from B to E.
        QCOMPARE(board->focusChild()->object(), s.tile("E"));
        QVERIFY(board->focusChild()->state().focused);
        // The focused state has to leave A, child 0, as well as arrive at E, or a reader would
        // find two focused tiles.
        QVERIFY(!board->child(0)->state().focused);
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
