// «Знак крупно»: a sign large, opened from its tile by a double-click,
// Ctrl+Enter or the tile's menu, stepped through its section, and closed.

#include "app/Unit1.h"
#include "app/largeview.h"
#include "catalogue/boards.h"
#include "catalogue/catalogue.h"
#include "forms/pictureview.h"
#include "support.h"
#include "window.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

QString captionOf(int tile)
{
    return QString::fromStdString(catalogue::captionLine(*catalogue::entryOf(tile)->figure));
}

int tileNumbered(std::string_view number)
{
    for (int t = 1; t <= catalogue::kTileCount; ++t)
        if (catalogue::entryOf(t)->figure->number == number)
            return t;
    return 0;
}

} // namespace

class tst_LargeView : public support::WindowTest
{
    Q_OBJECT

    LargeView *view() const { return m_window->form()->largeView(); }
    QString caption() const { return view()->findChild<QLabel *>(QStringLiteral("Caption"))->text(); }

private slots:
    // Made on first need; a double-click on a tile opens it at that sign,
    // and its clicks still fill the box as clicks do.
    void aDoubleClickOpensIt()
    {
        QVERIFY(!view());
        const int tile = 60;
        m_window->showPageOf(tile);
        forms::BoardTile *t = m_window->tile(tile);
        QTest::mouseDClick(m_window->handle(), Qt::LeftButton, {},
                           t->board()->mapTo(m_window->form(), t->geometry().center()));
        QVERIFY(view() && view()->isVisible());
        QCOMPARE(view()->tile(), tile);
        QCOMPARE(caption(), captionOf(tile));
        QCOMPARE(m_window->box(catalogue::entryOf(tile)->section)->lines().first(), captionOf(tile));
        QCOMPARE(view()->parentWidget(), m_window->form());
        // It fits a 1024 x 768 screen, frame and all.
        QVERIFY(view()->frameGeometry().width() <= 1024 && view()->frameGeometry().height() <= 768);
        auto *picture = view()->findChild<forms::PictureView *>(QStringLiteral("LargePicture"));
        QVERIFY(picture->pictureRect().width() >= 2 * t->geometry().width());

        // Drawn from its vector form, on every platform: what it shows
        // inside its outlines is that form's pixels, not the twin's
        // enlarged.
        QTRY_VERIFY(picture->drewVector());
        const QImage shown =
            picture->grab(picture->pictureRect()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage vector = signVector(tile).image(shown.size());
        QVERIFY(!vector.isNull());
        int compared = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(vector.pixel(x, y)) == 255) {
                    QCOMPARE(shown.pixel(x, y), vector.pixel(x, y));
                    ++compared;
                }
        QVERIFY(compared > shown.width() * shown.height() / 2);
    }

    // From the keyboard: Ctrl+Enter on the board's tile; PgDn, PgUp and the
    // arrows step through the section, round from its last sign to its
    // first; Esc closes it and nothing else.
    void theKeysStepThroughTheSection()
    {
        const int first = catalogue::boardOf(2).front().tile;
        m_window->showPageOf(first);
        forms::Board *board = m_window->board(2);
        board->setFocus();
        board->setCurrentTile(m_window->tile(first));
        QTest::keyClick(m_window->handle(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(view() && view()->isVisible());
        QCOMPARE(view()->tile(), first);
        QVERIFY(QTest::qWaitForWindowActive(view()));
        QTest::keyClick(view()->windowHandle(), Qt::Key_PageDown);
        QCOMPARE(view()->tile(), first + 1);
        QTest::keyClick(view()->windowHandle(), Qt::Key_Left);
        QCOMPARE(view()->tile(), first);
        QTest::keyClick(view()->windowHandle(), Qt::Key_PageUp);
        const int last = LargeView::stepped(first, -1);
        QCOMPARE(catalogue::entryOf(last)->section, 2);
        QCOMPARE(view()->tile(), last);
        QCOMPARE(view()->findChild<QLabel *>(QStringLiteral("Place"))->text().left(7), "9 из 9:");
        QTest::keyClick(view()->windowHandle(), Qt::Key_Escape);
        QVERIFY(view()->isHidden());
        QVERIFY(m_window->form()->isVisible());
    }

    // The signs most easily taken for it, each a step to that sign.
    void lookAlikesStepToTheirSign()
    {
        m_window->form()->showLarge(tileNumbered("3.27"));
        QStringList numbers;
        for (int i = 1; auto *b = view()->findChild<QToolButton *>(QStringLiteral("LookAlike%1").arg(i)); ++i)
            numbers << b->text();
        QVERIFY2(numbers.contains("3.28"), qPrintable(numbers.join(' ')));
        QTest::mouseClick(view()->findChild<QToolButton *>(QStringLiteral("LookAlike1")), Qt::LeftButton);
        QCOMPARE(view()->tile(), tileNumbered(numbers.first().toStdString()));
        QCOMPARE(caption(), captionOf(view()->tile()));
    }
};

QTEST_MAIN(tst_LargeView)
#include "tst_largeview.moc"
