// The eight sign boards as a user meets them: tiles and labels at their
// places, clicks routed by what lies on top, pictures decoded page by page,
// the keyboard and the screen reader reaching every sign.

#include "app/Unit1.h"
#include "catalogue/boards.h"
#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"
#include "forms/shell.h"
#include "support.h"

#include <QAccessible>
#include <QtTest>

namespace {

using support::linesOf;

// Overlaps that the board design has on purpose; everything else is a fault.
bool overlapAllowed(const QString &a, const QString &b)
{
    static const QSet<QString> labelsOverTiles = [] {
        QSet<QString> names;
        for (int n : {4, 109, 110, 111, 112, 113, 114, 115, 116, 117, 156, 157, 162, 231})
            names << QStringLiteral("Label%1").arg(n);
        return names;
    }();
    static const QList<QSet<QString>> tileGroups = {
        {"Image155", "Image156"}, {"Image169", "Image170", "Image171"}, {"Image173", "Image174", "Image175"}};
    const bool aLabel = a.startsWith(QLatin1String("Label")), bLabel = b.startsWith(QLatin1String("Label"));
    if (aLabel != bLabel)
        return labelsOverTiles.contains(aLabel ? a : b);
    if (aLabel)
        return false;
    for (const QSet<QString> &group : tileGroups)
        if (group.contains(a) && group.contains(b))
            return true;
    return false;
}

} // namespace

class TestBoards : public QObject
{
    Q_OBJECT

    support::RecordingShell m_shell;
    std::unique_ptr<TForm1> m_form;

    forms::BoardTile *tile(int n) const
    {
        return m_form->findChild<forms::BoardTile *>(QStringLiteral("Image%1").arg(n));
    }
    forms::BoardLabel *label(int n) const
    {
        return m_form->findChild<forms::BoardLabel *>(QStringLiteral("Label%1").arg(n));
    }
    forms::Board *boardOf(int section) const
    {
        return m_form->PageControl1->page(section - 1)->findChild<forms::Board *>();
    }
    // Clicks as the window system delivers them: to whatever lies on top.
    void clickAt(QWidget *on, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_form->windowHandle(), button, {}, on->mapTo(m_form.get(), pos));
    }
    void showPageOf(int tile)
    {
        m_form->PageControl1->setCurrentIndex(catalogue::entryOf(tile)->section - 1);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { forms::installFontSubstitutes(); }
    void init()
    {
        m_form = std::make_unique<TForm1>(m_shell);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void clickShowsTheSignInItsOwnPagesBox_data()
    {
        QTest::addColumn<int>("tile");
        for (int n : {1, 44, 68, 110, 156, 245})
            QTest::newRow(qPrintable(QStringLiteral("tile %1").arg(n))) << n;
    }
    void clickShowsTheSignInItsOwnPagesBox()
    {
        QFETCH(int, tile);
        showPageOf(tile);
        forms::BoardTile *t = this->tile(tile);
        QVERIFY(t && t->board()->isVisible());
        clickAt(t->board(), t->geometry().center());
        const int section = catalogue::entryOf(tile)->section;
        QCOMPARE(m_form->boxOf(section)->lines(), linesOf(tile));
        for (int s = 1; s <= catalogue::kSectionCount; ++s)
            if (s != section)
                QCOMPARE(m_form->boxOf(s)->lines(), support::kPrompt);
    }

    void aTileOfSection6FillsMemo2()
    {
        showPageOf(50);
        clickAt(tile(50)->board(), tile(50)->geometry().center());
        QCOMPARE(m_form->findChild<forms::Memo *>(QStringLiteral("Memo2"))->lines(), linesOf(50));
    }

    void onlyAPressAndReleaseOnTheSameTileClicks()
    {
        forms::BoardTile *first = tile(1);
        QWidget *page = first->board();
        const QPoint from = page->mapTo(m_form.get(), first->geometry().center());
        const QPoint bare = page->mapTo(m_form.get(), QPoint(400, 420)); // nothing there
        QTest::mousePress(m_form->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {}, bare);
        QTest::mousePress(m_form->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {},
                            page->mapTo(m_form.get(), tile(2)->geometry().center()));
        clickAt(page, first->geometry().center(), Qt::RightButton);
        clickAt(page, QPoint(400, 420));
        QCOMPARE(m_form->boxOf(1)->lines(), support::kPrompt);
    }

    // Label 4 lies over the bottom row of tile 4: a click there reaches the label, which does nothing.
    void aLabelOverATileTakesTheClickAndDoesNothing()
    {
        forms::BoardLabel *label = this->label(4);
        QVERIFY(label);
        const QRect both = label->geometry() & tile(4)->geometry();
        QVERIFY(!both.isEmpty());
        QCOMPARE(label->board()->itemAt(both.center()), label);
        clickAt(label->board(), both.center());
        QCOMPARE(m_form->boxOf(1)->lines(), support::kPrompt);
    }

    // Tile 156 covers a corner of tile 155: the click goes to the one on top.
    void theTileOnTopTakesTheClick()
    {
        showPageOf(155);
        const QRect both = tile(155)->geometry() & tile(156)->geometry();
        QVERIFY(!both.isEmpty());
        forms::Board *board = tile(155)->board();
        QCOMPARE(board->itemAt(both.center()), tile(156));
        clickAt(board, both.center());
        QCOMPARE(m_form->boxOf(5)->lines(), linesOf(156));
    }

    // Over a tile where it lies on top the hand; over a label or the bare board the arrow.
    void theHandCursorShowsOverTilesOnly()
    {
        forms::Board *board = boardOf(1);
        const QPoint onLabel = label(4)->geometry().center();
        for (auto [at, shape] : {std::pair(tile(1)->geometry().center(), Qt::PointingHandCursor),
                                 std::pair(onLabel, Qt::ArrowCursor),
                                 std::pair(tile(4)->geometry().center(), Qt::PointingHandCursor),
                                 std::pair(QPoint(400, 420), Qt::ArrowCursor)}) {
            QTest::mouseMove(m_form->windowHandle(), board->mapTo(m_form.get(), at));
            QCOMPARE(board->cursor().shape(), shape);
        }
    }

    void picturesAreDecodedWhenTheirPageIsFirstShown()
    {
        auto decodedOn = [this](int section) {
            int decoded = 0;
            for (const catalogue::Place &p : catalogue::boardOf(section))
                decoded += tile(p.tile)->decodeCount();
            return decoded;
        };
        for (int s = 2; s <= catalogue::kSectionCount; ++s)
            QCOMPARE(decodedOn(s), 0);
        QCOMPARE(decodedOn(1), int(catalogue::boardOf(1).size()));

        for (int s : {5, 8, 1, 5, 3, 8}) {
            m_form->PageControl1->setCurrentIndex(s - 1);
            QVERIFY(QTest::qWaitFor([&] { return decodedOn(s) == int(catalogue::boardOf(s).size()); }));
        }
        for (int tileNumber = 1; tileNumber <= catalogue::kTileCount; ++tileNumber)
            QVERIFY(tile(tileNumber)->decodeCount() <= 1);
    }

    void everyTileHasItsPicturesSizeAndPlace()
    {
        for (int n = 1; n <= catalogue::kTileCount; ++n) {
            const catalogue::Place &p = *catalogue::placeOf(n);
            forms::BoardTile *t = tile(n);
            QVERIFY2(t && t->header(), qPrintable(QStringLiteral("tile %1 has no picture").arg(n)));
            QCOMPARE(t->geometry(), QRect(p.left, p.top, p.width, p.height));
            QCOMPARE(t->board(), boardOf(catalogue::entryOf(n)->section));
            QCOMPARE(t->board()->pos(), QPoint(0, 0));
            QCOMPARE(t->accessibleName(), linesOf(n).first());
        }
    }

    // A cross-check of the layout table against the sizes the boards were designed with.
    void designedSizes_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QSize>("size");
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
        QCOMPARE(this->tile(tile)->size(), size);
    }

    void labelsArePlainTextByTheirFigure()
    {
        int count = 0;
        for (int n = 1; n <= catalogue::kLabelCount; ++n) {
            forms::BoardLabel *label = this->label(n);
            QVERIFY2(label, qPrintable(QString::number(n)));
            ++count;
            const catalogue::Label &l = *catalogue::labelOf(n);
            QCOMPARE(label->text(), QString::fromStdString(catalogue::labelText(l)));
            QCOMPARE(label->board(), boardOf(l.section));
            QCOMPARE(label->size().height(), 13);
            QVERIFY2(label->size().width() >= 37 && label->size().width() <= 55, qPrintable(label->text()));
            // By a tile of its own figure: within a few pixels of one of them.
            bool near = false;
            for (int t : l.figure->tiles)
                if (t && this->tile(t)->geometry().adjusted(-20, -20, 20, 20).intersects(label->geometry()))
                    near = true;
            QVERIFY2(near, qPrintable(label->text()));
        }
        QCOMPARE(count, catalogue::kLabelCount);
    }

    void boardsKeepInsideTheirAreaAndOverlapOnlyAsDesigned()
    {
        for (int s = 1; s <= catalogue::kSectionCount; ++s) {
            forms::Board *board = boardOf(s);
            const QRect area(0, 0, 737, 470);
            const QRect box = m_form->boxOf(s)->geometry();
            QVERIFY(!board->geometry().intersects(box));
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
                QVERIFY2(!r.intersects(box), qPrintable(name));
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
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(QApplication::focusWidget(), m_form->boxOf(1));
        forms::Board *board = boardOf(3);
        showPageOf(68);
        m_form->boxOf(3)->setFocus();
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->currentTile(), tile(65));
        QVERIFY(board->showsFocusFrame());
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(m_form->windowHandle(), key);
        QCOMPARE(board->currentTile(), tile(68));
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Return);
        QCOMPARE(m_form->boxOf(3)->lines(), linesOf(68));
        QTest::keyClick(m_form->windowHandle(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Space);
        QCOMPARE(m_form->boxOf(3)->lines(), linesOf(99));
        // Plain Home stays the menu's "Домашняя страница", even on the board.
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Home);
        QCOMPARE(m_shell.targets.size(), 1);
        QCOMPARE(board->currentTile(), tile(99));
        // A click on a tile leaves the focus where it is.
        clickAt(board, tile(70)->geometry().center());
        QCOMPARE(m_form->boxOf(3)->lines(), linesOf(70));
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->currentTile(), tile(70));
    }

    // Every tile, whichever page shows, is a button named by its caption line
    // that a screen reader can press; every label is static text.
    void theScreenReaderReachesEverySign()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
        QVERIFY(window);
        QMap<QString, QAccessibleInterface *> found;
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (!child)
                    continue;
                if (child->object() && !child->object()->objectName().isEmpty())
                    found.insert(child->object()->objectName(), child);
                walk(child);
            }
        };
        walk(window);
        for (int n = 1; n <= catalogue::kTileCount; ++n) {
            QAccessibleInterface *t = found.value(QStringLiteral("Image%1").arg(n));
            QVERIFY2(t, qPrintable(QString::number(n)));
            QCOMPARE(t->role(), QAccessible::Button);
            QCOMPARE(t->text(QAccessible::Name), linesOf(n).first());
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
        QCOMPARE(m_form->boxOf(4)->lines(), linesOf(110));
        QCOMPARE(found.value(QStringLiteral("Image1"))->rect(),
                 QRect(boardOf(1)->mapToGlobal(tile(1)->pos()), tile(1)->size()));
    }
};

QTEST_MAIN(TestBoards)
#include "tst_boards.moc"
