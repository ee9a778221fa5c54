// The eight sign boards as a user meets them: tiles and labels at their
// places, clicks routed by what lies on top, pictures decoded page by page,
// the keyboard and the screen reader reaching every sign.

#include "catalogue/boards.h"
#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/shell.h"
#include "support.h"
#include "window.h"

#include <QAccessible>
#include <QtTest>

namespace {

using support::linesOf;

// Overlaps that the board design has on purpose; everything else is a fault.
bool overlapAllowed(const QString &a, const QString &b)
{
    // Built once, on the first call. Only the label's name is listed, so such a label may lie over
    // any tile, not just the one it belongs to.
    static const QSet<QString> labelsOverTiles = [] {
        QSet<QString> names;
        for (int n : {4, 109, 110, 111, 112, 113, 114, 115, 116, 117, 156, 157, 162, 231})
            names << QStringLiteral("Label%1").arg(n);
        return names;
    }();
    // Tiles may overlap only inside one group: Image155 with Image156 passes, Image156 with
    // Image169 does not, though both names are listed.
    static const QList<QSet<QString>> tileGroups = {
        {"Image155", "Image156"}, {"Image169", "Image170", "Image171"}, {"Image173", "Image174", "Image175"}};
    const bool aLabel = a.startsWith(QLatin1String("Label")), bLabel = b.startsWith(QLatin1String("Label"));
    // One name is a label and the other a tile. The label decides, whichever way round the pair
    // was given, so callers need not order their arguments.
    if (aLabel != bLabel)
        return labelsOverTiles.contains(aLabel ? a : b);
    // Both are labels here, and two labels may not touch each other's area at all.
    if (aLabel)
        return false;
    for (const QSet<QString> &group : tileGroups)
        if (group.contains(a) && group.contains(b))
            return true;
    return false;
}

} // namespace

// The cases compare boxes with the prompt and decode counts with 0 without resetting anything
// first, so each relies on m_window being in its starting state, with page 1 showing.
class TestBoards : public support::WindowTest
{
    Q_OBJECT

private slots:
    void clickShowsTheSignInItsOwnPagesBox_data()
    {
        QTest::addColumn<int>("tile");
        for (int n : {1, 44, 68, 110, 156, 245})
            QTest::newRow(qPrintable(QStringLiteral("tile %1").arg(n))) << n;
    }
    void clickShowsTheSignInItsOwnPagesBox()
    {
        QFETCH(int, tile);
        // The page has to be turned first: the click is aimed at the tile's board, which must be
        // visible to receive it.
        m_window->showPageOf(tile);
        forms::BoardTile *t = m_window->tile(tile);
        QVERIFY(t && t->board()->isVisible());
        m_window->clickAt(t->board(), t->geometry().center());
        const int section = catalogue::entryOf(tile)->section;
        QCOMPARE(m_window->box(section)->lines(), linesOf(tile));
        // The other boxes must still hold the prompt, so a sign written to its own box and to a
        // second one as well fails here.
        for (int s = 1; s <= catalogue::kSectionCount; ++s)
            if (s != section)
                QCOMPARE(m_window->box(s)->lines(), support::kPrompt);
    }

    void aTileOfSection6FillsMemo2()
    {
        m_window->showPageOf(50);
        m_window->clickAt(m_window->tile(50)->board(), m_window->tile(50)->geometry().center());
        // The memo is asked for by its own number, which is not the section's: section 6 writes to
        // memo 2.
        QCOMPARE(m_window->memo(2)->lines(), linesOf(50));
    }

    void onlyAPressAndReleaseOnTheSameTileClicks()
    {
        forms::BoardTile *first = m_window->tile(1);
        QWidget *page = first->board();
        // The events below go to the form's window, not to the board, so points are mapped from
        // board to form coordinates and Qt itself finds the widget under them.
        const QPoint from = page->mapTo(m_window->form(), first->geometry().center());
        const QPoint bare = page->mapTo(m_window->form(), QPoint(400, 420)); // nothing there
        QTest::mousePress(m_window->form()->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(m_window->form()->windowHandle(), Qt::LeftButton, {}, bare);
        // A second gesture, from tile 1 to tile 2. It must click neither the tile where the button
        // went down nor the one where it came up.
        QTest::mousePress(m_window->form()->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(m_window->form()->windowHandle(), Qt::LeftButton, {},
                            page->mapTo(m_window->form(), m_window->tile(2)->geometry().center()));
        // Arranged before the right click on the next line, so that the menu it opens is sure to
        // be closed again.
        support::closeTheMenuThatOpens(m_window->form());
        m_window->clickAt(page, first->geometry().center(), Qt::RightButton);
        m_window->clickAt(page, QPoint(400, 420));
        // One check serves all the gestures above, since none of them writes the prompt back: a
        // click taken by mistake at any step would still show here.
        QCOMPARE(m_window->box(1)->lines(), support::kPrompt);
    }

    // Label 4 lies over the bottom row of tile 4: a click there reaches the label, which does nothing.
    void aLabelOverATileTakesTheClickAndDoesNothing()
    {
        forms::BoardLabel *label = m_window->label(4);
        QVERIFY(label);
        const QRect both = label->geometry() & m_window->tile(4)->geometry();
        // With no common area the centre would lie on neither item in particular, and the checks
        // below would prove nothing.
        QVERIFY(!both.isEmpty());
        // Asks the board directly which item is on top, so a failure tells wrong stacking from a
        // click that was wrongly handled.
        QCOMPARE(label->board()->itemAt(both.center()), label);
        m_window->clickAt(label->board(), both.center());
        QCOMPARE(m_window->box(1)->lines(), support::kPrompt);
    }

    // Tile 156 covers a corner of tile 155: the click goes to the one on top.
    void theTileOnTopTakesTheClick()
    {
        m_window->showPageOf(155);
        // The two rectangles can be intersected as they are because both tiles lie on one board
        // and share its coordinates.
        const QRect both = m_window->tile(155)->geometry() & m_window->tile(156)->geometry();
        QVERIFY(!both.isEmpty());
        forms::Board *board = m_window->tile(155)->board();
        QCOMPARE(board->itemAt(both.center()), m_window->tile(156));
        m_window->clickAt(board, both.center());
        // Both tiles write to box 5, so it is the text that tells which one took the click.
        QCOMPARE(m_window->box(5)->lines(), linesOf(156));
    }

    // Over a tile where it lies on top the hand; over a label or the bare board the arrow.
    void theHandCursorShowsOverTilesOnly()
    {
        forms::Board *board = m_window->board(1);
        const QPoint onLabel = m_window->label(4)->geometry().center();
        // Hand and arrow alternate, so every move has to change the cursor; a shape left over from
        // the step before fails. The centre of tile 4 shows the hand although label 4 covers its
        // bottom row.
        for (auto [at, shape] : {std::pair(m_window->tile(1)->geometry().center(), Qt::PointingHandCursor),
                                 std::pair(onLabel, Qt::ArrowCursor),
                                 std::pair(m_window->tile(4)->geometry().center(), Qt::PointingHandCursor),
                                 std::pair(QPoint(400, 420), Qt::ArrowCursor)}) {
            QTest::mouseMove(m_window->form()->windowHandle(), board->mapTo(m_window->form(), at));
            QCOMPARE(board->cursor().shape(), shape);
        }
    }

    void picturesAreDecodedWhenTheirPageIsFirstShown()
    {
        // Adds up the decodes of all tiles on one board. A sum equal to the number of tiles means
        // one decode each only together with the limit per tile checked at the end.
        auto decodedOn = [this](int section) {
            int decoded = 0;
            for (const catalogue::Place &p : catalogue::boardOf(section))
                decoded += m_window->tile(p.tile)->decodeCount();
            return decoded;
        };
        // Before any page is turned, only the board of section 1 may have decoded anything.
        for (int s = 2; s <= catalogue::kSectionCount; ++s)
            QCOMPARE(decodedOn(s), 0);
        QCOMPARE(decodedOn(1), int(catalogue::boardOf(1).size()));

        // Sections 5 and 8 come up twice and section 1 is returned to, so a page that decodes
        // again when shown again is caught.
        for (int s : {5, 8, 1, 5, 3, 8}) {
            m_window->pages()->setCurrentIndex(s - 1);
            // Decoding may follow the page change a little later, so the test waits for the count
            // instead of reading it at once.
            QVERIFY(QTest::qWaitFor([&] { return decodedOn(s) == int(catalogue::boardOf(s).size()); }));
        }
        // At most one rather than exactly one, because sections 2, 4, 6 and 7 are not shown in
        // this case and their tiles may still stand at 0.
        for (int tileNumber = 1; tileNumber <= catalogue::kTileCount; ++tileNumber)
            QVERIFY(m_window->tile(tileNumber)->decodeCount() <= 1);
    }

    void everyTileHasItsPicturesSizeAndPlace()
    {
        for (int n = 1; n <= catalogue::kTileCount; ++n) {
            const catalogue::Place &p = *catalogue::placeOf(n);
            forms::BoardTile *t = m_window->tile(n);
            // The pages past the first have not been shown here, so the header must be there
            // without the picture being decoded.
            QVERIFY2(t && t->header(), qPrintable(QStringLiteral("tile %1 has no picture").arg(n)));
            QCOMPARE(t->geometry(), QRect(p.left, p.top, p.width, p.height));
            QCOMPARE(t->board(), m_window->board(catalogue::entryOf(n)->section));
            // With the board at its page's origin, tile coordinates are page coordinates too; the
            // comparison of items with the description box in
            // boardsKeepInsideTheirAreaAndOverlapOnlyAsDesigned depends on it.
            QCOMPARE(t->board()->pos(), QPoint(0, 0));
            QCOMPARE(t->accessibleName(), linesOf(n).first());
        }
    }

    // A cross-check of the layout table against the sizes the boards were designed with.
    void designedSizes_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QSize>("size");
        // Written out by hand on purpose: everyTileHasItsPicturesSizeAndPlace compares tiles with
        // the catalogue's own table, where a wrong entry would go unnoticed.
        const std::pair<int, QSize> sizes[] = {
            {1, {60, 52}},    {3, {60, 36}},   {4, {60, 65}},   {5, {60, 130}},    {40, {150, 52}},
            {44, {60, 84}},   {56, {60, 60}},  {58, {60, 52}},  {65, {39, 39}},    {66, {40, 40}},
            {109, {41, 41}},  {115, {40, 51}}, {124, {63, 20}}, {155, {116, 140}}, {156, {56, 57}},
            {158, {136, 47}}, {160, {41, 15}}, {161, {46, 15}}, {165, {31, 15}},   {173, {70, 26}},
            {185, {39, 39}},  {189, {20, 39}}, {197, {40, 21}}, {222, {40, 21}},   {227, {39, 39}},
        };
        for (const auto &[n, size] : sizes)
            QTest::newRow(qPrintable(QStringLiteral("tile %1").arg(n))) << n << size;
    }
    void designedSizes()
    {
        QFETCH(int, tile);
        QFETCH(QSize, size);
        QCOMPARE(m_window->tile(tile)->size(), size);
    }

    void labelsArePlainTextByTheirFigure()
    {
        for (int n = 1; n <= catalogue::kLabelCount; ++n) {
            forms::BoardLabel *label = m_window->label(n);
            const catalogue::Label &l = *catalogue::labelOf(n);
            QCOMPARE(label->text(), QString::fromStdString(catalogue::labelText(l)));
            QCOMPARE(label->board(), m_window->board(l.section));
            // No larger than in the designed face, 13 high; in a stand-in
            // at a smaller size, smaller.
            QVERIFY2(label->size().height() >= 9 && label->size().height() <= 13, qPrintable(label->text()));
            QVERIFY2(label->size().width() >= 25 && label->size().width() <= 55, qPrintable(label->text()));
            // By a tile of its own figure: within a few pixels of one of them.
            bool near = false;
            // A 0 in the figure's list stands for no tile and is skipped. Each tile's rectangle
            // grows by 20 pixels on every side, so one of 60 x 52 reaches over 100 x 92, and the
            // label has to touch at least one of these.
            for (int t : l.figure->tiles)
                if (t &&
                    m_window->tile(t)->geometry().adjusted(-20, -20, 20, 20).intersects(label->geometry()))
                    near = true;
            QVERIFY2(near, qPrintable(label->text()));
        }
    }

    void boardsKeepInsideTheirAreaAndOverlapOnlyAsDesigned()
    {
        for (int s = 1; s <= catalogue::kSectionCount; ++s) {
            forms::Board *board = m_window->board(s);
            const QRect area(0, 0, 737, 470);
            const QRect box = m_window->box(s)->geometry();
            QVERIFY(!board->geometry().intersects(box));
            // Tiles and labels go into one list through their common base, so that tile with tile,
            // label with label and tile with label are all compared by the same loop.
            QList<forms::BoardItem *> items;
            for (forms::BoardItem *item : board->tiles())
                items << item;
            for (forms::BoardItem *item : board->labels())
                items << item;
            for (int i = 0; i < items.size(); ++i) {
                const QRect r = items[i]->geometry();
                const QString name = items[i]->objectName();
                QVERIFY2(area.contains(r), qPrintable(name));
                QVERIFY2(board->rect().contains(r), qPrintable(name));
                // The item is in board coordinates and the box in those of the page; they agree
                // because the board sits at (0, 0).
                QVERIFY2(!r.intersects(box), qPrintable(name));
                // Starting at i + 1 takes each pair once and never an item with itself. Rectangles
                // that merely adjoin do not intersect, so neighbours edge to edge pass.
                for (int j = i + 1; j < items.size(); ++j) {
                    if (!r.intersects(items[j]->geometry()))
                        continue;
                    const QString other = items[j]->objectName();
                    QVERIFY2(overlapAllowed(name, other), qPrintable(name + " overlaps " + other));
                }
            }
        }
    }

    // At start the box has the focus, as it always had; Tab goes on to the
    // board, whose Enter shows the focused sign in that box.
    void theKeyboardReachesEverySign()
    {
        m_window->form()->activateWindow();
        // Without an active window the application has no focus widget, and the next check would
        // fail for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(m_window->form()));
        QCOMPARE(QApplication::focusWidget(), m_window->box(1));
        forms::Board *board = m_window->board(3);
        m_window->showPageOf(68);
        // Focus is put in the box by hand so that Tab starts from a known place, the box of the
        // page just shown.
        m_window->box(3)->setFocus();
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->currentTile(), m_window->tile(65));
        QVERIFY(board->showsFocusFrame());
        // From tile 65, three Rights reach 68 when each moves on by one tile, and Up then has to
        // undo Down.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(m_window->form()->windowHandle(), key);
        QCOMPARE(board->currentTile(), m_window->tile(68));
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Return);
        QCOMPARE(m_window->box(3)->lines(), linesOf(68));
        // Ctrl+End goes to the board's last tile, 99. Space then presses it, as Return pressed 68
        // above, so both keys are covered.
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Space);
        QCOMPARE(m_window->box(3)->lines(), linesOf(99));
        // Plain Home stays the menu's "Домашняя страница", even on the board.
        QTest::keyClick(m_window->form()->windowHandle(), Qt::Key_Home);
        // A single target handed to the shell shows that the menu command ran once; the unchanged
        // current tile shows that the board did not take the key for itself.
        QCOMPARE(m_window->shell().targets.size(), 1);
        QCOMPARE(board->currentTile(), m_window->tile(99));
        // A click on a tile leaves the focus where it is.
        m_window->clickAt(board, m_window->tile(70)->geometry().center());
        QCOMPARE(m_window->box(3)->lines(), linesOf(70));
        QCOMPARE(QApplication::focusWidget(), board);
        // Though the focus does not move, the click does make tile 70 the board's current one.
        QCOMPARE(board->currentTile(), m_window->tile(70));
    }

    // Every tile, whichever page shows, is a button named by its caption line
    // that a screen reader can press; every label is static text.
    void theScreenReaderReachesEverySign()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window->form());
        QVERIFY(window);
        QMap<QString, QAccessibleInterface *> found;
        // A std::function rather than auto, because the lambda calls itself by name and captures
        // that name by reference.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (!child)
                    continue;
                // Interfaces without an object or a name are not recorded, but the walk still goes
                // down into them, since named items may lie below.
                if (child->object() && !child->object()->objectName().isEmpty())
                    found.insert(child->object()->objectName(), child);
                walk(child);
            }
        };
        walk(window);
        for (int n = 1; n <= catalogue::kTileCount; ++n) {
            QAccessibleInterface *t = found.value(QStringLiteral("Image%1").arg(n));
            // A name the walk did not meet gives a null pointer, so this has to come before the
            // first use of t.
            QVERIFY2(t, qPrintable(QString::number(n)));
            QCOMPARE(t->role(), QAccessible::Button);
            QCOMPARE(t->text(QAccessible::Name), linesOf(n).first());
            // Needed for pressing: the press of Image110 further down goes through this interface.
            QVERIFY(t->actionInterface());
        }
        for (int n = 1; n <= catalogue::kLabelCount; ++n) {
            QAccessibleInterface *l = found.value(QStringLiteral("Label%1").arg(n));
            QVERIFY2(l, qPrintable(QString::number(n)));
            QCOMPARE(l->role(), QAccessible::StaticText);
        }
        // Pressed from the tree, a sign on a page not showing fills its own box.
        found.value(QStringLiteral("Image110"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // Page 4 was not shown in this case, so the press must work without the board being
        // visible.
        QCOMPARE(m_window->box(4)->lines(), linesOf(110));
        // Accessible rectangles are in screen coordinates, so the tile's place on the board is
        // mapped to the screen before comparing.
        QCOMPARE(found.value(QStringLiteral("Image1"))->rect(),
                 QRect(m_window->board(1)->mapToGlobal(m_window->tile(1)->pos()), m_window->tile(1)->size()));
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestBoards)
#include "tst_boards.moc"
