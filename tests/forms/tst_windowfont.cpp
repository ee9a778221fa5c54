// The window font and its stand-ins: which face and size a form takes where
// its controls would not keep their room, and the page control's measure of
// that room.

#include "forms/pagecontrol.h"
#include "forms/windowfont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

class TestWindowFont : public QObject
{
    Q_OBJECT

private slots:
    void init() { forms::installFontSubstitutes(); }

    // Where the window font does not do, the first face that does at the
    // designed size is taken before any face at a smaller one; the
    // application's default follows.
    void fitTakesTheLargestSizeFirst()
    {
        const QFont designed = forms::windowFont();
        QCOMPARE(designed.pixelSize(), 11);
        QVERIFY(forms::drawsBold(designed));

        QVERIFY(forms::fitWindowFont([](const QFont &font) { return font.pixelSize() <= 10; }));
        QCOMPARE(forms::windowFont().family(), designed.family());
        QCOMPARE(forms::windowFont().pixelSize(), 10);
        QCOMPARE(QFont().pixelSize(), 10);

        // Only the last stand-in installed does: taken at the designed size.
        const QStringList standIns = QFont::substitutes(QStringLiteral("MS Sans Serif"));
        const auto last = std::find_if(standIns.rbegin(), standIns.rend(),
                                       [](const QString &face) { return QFontDatabase::hasFamily(face); });
        QVERIFY(last != standIns.rend());
        QVERIFY(forms::fitWindowFont(
            [&](const QFont &font) { return font.family().compare(*last, Qt::CaseInsensitive) == 0; }));
        QCOMPARE(forms::windowFont().family().toLower(), *last);
        QCOMPARE(forms::windowFont().pixelSize(), 11);
    }

    void fitChangesNothingWhereNoFaceDoes()
    {
        const QFont before = forms::windowFont();
        QVERIFY(!forms::fitWindowFont([](const QFont &) { return false; }));
        QCOMPARE(forms::windowFont(), before);
        QCOMPARE(QFont().family(), before.family());
    }

    // Eight long captions in two rows, or more in a large font: the pages
    // keep their room only while the rows leave it, and the tabs are laid
    // out again when the font changes.
    void pagesKeepTheirRoomBelowTheTabs()
    {
        forms::PageControl pages;
        pages.resize(745, 617);
        pages.setMinimumPageSize({737, 565});
        for (int i = 0; i < 8; ++i)
            pages.addPage(QStringLiteral("Page%1").arg(i),
                          QStringLiteral("Страница номер %1 из восьми").arg(i + 1), QIcon());
        QFont small = forms::windowFont();
        small.setPixelSize(9);
        QFont large = small;
        large.setPixelSize(30);
        QVERIFY(pages.leavesPageRoom(small));
        QVERIFY(!pages.leavesPageRoom(large));

        pages.setFont(small);
        const int smallTop = pages.page(0)->y();
        QVERIFY(pages.height() - smallTop >= 565);
        pages.setFont(large);
        QVERIFY(pages.page(0)->y() > smallTop);
        QVERIFY(pages.tab(7)->y() > pages.tab(0)->y());

        // Narrower than the room asked for: no font will do.
        pages.resize(700, 617);
        QVERIFY(!pages.leavesPageRoom(small));
    }
};

QTEST_MAIN(TestWindowFont)
#include "tst_windowfont.moc"
