// The eight sign boards as a user meets them: tiles and labels at their
// places, clicks routed by what lies on top, pictures decoded page by page.

#include "Unit1.h"
#include "boards.h"
#include "memo.h"
#include "pagecontrol.h"
#include "picturetile.h"
#include "shell.h"
#include "support.h"

#include <QLabel>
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

    support::NullShell m_shell;
    std::unique_ptr<TForm1> m_form;

    forms::PictureTile *tile(int n) const
    {
        return m_form->findChild<forms::PictureTile *>(QStringLiteral("Image%1").arg(n));
    }
    // Clicks as the window system delivers them: to whatever lies on top.
    void clickAt(QWidget *page, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_form->windowHandle(), button, {}, page->mapTo(m_form.get(), pos));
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
        forms::PictureTile *t = this->tile(tile);
        QVERIFY(t && t->isVisible());
        clickAt(t->parentWidget(), t->geometry().center());
        const int section = catalogue::entryOf(tile)->section;
        QCOMPARE(m_form->boxOf(section)->lines(), linesOf(tile));
        for (int s = 1; s <= catalogue::kSectionCount; ++s)
            if (s != section)
                QCOMPARE(m_form->boxOf(s)->lines(), support::kPrompt);
    }

    void aTileOfSection6FillsMemo2()
    {
        showPageOf(50);
        clickAt(tile(50)->parentWidget(), tile(50)->geometry().center());
        QCOMPARE(m_form->findChild<forms::Memo *>(QStringLiteral("Memo2"))->lines(), linesOf(50));
    }

    void onlyAPressAndReleaseOnTheSameTileClicks()
    {
        forms::PictureTile *first = tile(1);
        QWidget *page = first->parentWidget();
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
        auto *label = m_form->findChild<QLabel *>(QStringLiteral("Label4"));
        QVERIFY(label);
        const QRect both = label->geometry() & tile(4)->geometry();
        QVERIFY(!both.isEmpty());
        QCOMPARE(label->parentWidget()->childAt(both.center()), label);
        clickAt(label->parentWidget(), both.center());
        QCOMPARE(m_form->boxOf(1)->lines(), support::kPrompt);
    }

    // Tile 156 covers a corner of tile 155: the click goes to the one on top.
    void theTileOnTopTakesTheClick()
    {
        showPageOf(155);
        const QRect both = tile(155)->geometry() & tile(156)->geometry();
        QVERIFY(!both.isEmpty());
        QWidget *page = tile(155)->parentWidget();
        QCOMPARE(page->childAt(both.center()), tile(156));
        clickAt(page, both.center());
        QCOMPARE(m_form->boxOf(5)->lines(), linesOf(156));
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
            forms::PictureTile *t = tile(n);
            QVERIFY2(t && t->header(), qPrintable(QStringLiteral("tile %1 has no picture").arg(n)));
            QCOMPARE(t->geometry(), QRect(p.left, p.top, p.width, p.height));
            QCOMPARE(t->parentWidget(), m_form->PageControl1->page(catalogue::entryOf(n)->section - 1));
            QCOMPARE(t->accessibleName(), linesOf(n).first());
            QCOMPARE(t->cursor().shape(), Qt::PointingHandCursor);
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
            auto *label = m_form->findChild<QLabel *>(QStringLiteral("Label%1").arg(n));
            QVERIFY2(label, qPrintable(QString::number(n)));
            ++count;
            const catalogue::Label &l = *catalogue::labelOf(n);
            QCOMPARE(label->text(), QString::fromStdString(catalogue::labelText(l)));
            QCOMPARE(label->parentWidget(), m_form->PageControl1->page(l.section - 1));
            QCOMPARE(label->height(), 13);
            QVERIFY2(label->width() >= 37 && label->width() <= 55, qPrintable(label->text()));
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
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
            QWidget *page = m_form->PageControl1->page(s - 1);
            const QRect area(0, 0, 737, 470);
            const QRect box = m_form->boxOf(s)->geometry();
            QList<QWidget *> controls;
            for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<forms::PictureTile *>(w) || qobject_cast<QLabel *>(w))
                    controls << w;
            for (int i = 0; i < controls.size(); ++i) {
                const QRect r = controls[i]->geometry();
                const QString name = controls[i]->objectName();
                QVERIFY2(area.contains(r), qPrintable(name));
                QVERIFY2(!r.intersects(box), qPrintable(name));
                for (int j = i + 1; j < controls.size(); ++j) {
                    if (!r.intersects(controls[j]->geometry()))
                        continue;
                    const QString other = controls[j]->objectName();
                    QVERIFY2(overlapAllowed(name, other), qPrintable(name + " overlaps " + other));
                }
            }
        }
    }
};

QTEST_MAIN(TestBoards)
#include "tst_boards.moc"
