// Finding signs: which figures a query lists, in what order, and the folding
// of case and ё that lets a learner type words as they come.

#include "catalogue/catalogue.h"
#include "catalogue/search.h"
#include "forms/resources.h"

#include <QtTest>

#include <set>

using namespace catalogue;

namespace {

// The figure numbers of what a query finds, in the order found.
QStringList numbersFound(const QString &query)
{
    // findSigns returns tile numbers, which are turned into figure numbers so that the rows below
    // can be read. Each returned tile must be a valid one, as entryOf is dereferenced without a
    // check.
    QStringList numbers;
    for (int tile : findSigns(query.toStdString()))
        numbers << forms::fromUtf8(entryOf(tile)->figure->number);
    return numbers;
}

// Converts to UTF-8 and back, because foldForSearch works on bytes while the rows are written as
// QString.
QString fold(const QString &text)
{
    return QString::fromStdString(foldForSearch(text.toStdString()));
}

} // namespace

class tst_Search : public QObject
{
    Q_OBJECT
private slots:
    // `first`: the figures the list starts with; `count`: its length, or -1 for any.
    void finds_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("count");

        const QStringList twenties{"3.20", "3.21", "3.22", "3.23", "3.24",
                                   "3.25", "3.26", "3.27", "3.28", "3.29"};
        QTest::newRow("number in full") << "3.20" << QStringList{"3.20"} << 1;
        // A number matches from its start and the exact one comes first: 3.2 itself and then the
        // ten in twenties, 11 in all.
        QTest::newRow("number in part") << "3.2" << QStringList{"3.2"} + twenties << 11;
        QTest::newRow("number of three parts") << "1.31.2" << QStringList{"1.31.2"} << 1;
        QTest::newRow("leading part")
            << "1.4" << QStringList{"1.4.1", "1.4.2", "1.4.3", "1.4.4", "1.4.5", "1.4.6"} << 6;
        // 17 is the size of section 8, which leaves no room for digits inside descriptions: the
        // lines of 7.4.1 mention 7.4.8, but that plate must not appear.
        QTest::newRow("section number") << "8" << QStringList{"8.1", "8.2"} << 17;
        // Folding leaves commas alone, as the "3,5 т" row further down shows, so the comma is
        // turned into a dot by the search and not by foldForSearch.
        QTest::newRow("comma for the dot") << "3,20" << QStringList{"3.20"} << 1;
        QTest::newRow("no such number") << "9.1" << QStringList{} << 0;

        QTest::newRow("word in the caption") << "обгон" << QStringList{"3.20", "3.21", "3.22", "3.23"} << 4;
        QTest::newRow("capitals") << "ОБГОН" << QStringList{"3.20", "3.21", "3.22", "3.23"} << 4;
        QTest::newRow("part of a word") << "переправ" << QStringList{"1.9"} << 1;
        QTest::newRow("word only in a description") << "паромная" << QStringList{"1.9"} << 1;
        QTest::newRow("description in mixed case") << "ПаРоМнАя" << QStringList{"1.9"} << 1;
        QTest::newRow("Latin letters") << "ii групп" << QStringList{"3.2", "3.28"} << -1;
        QTest::newRow("ё for е") << "подъём" << QStringList{"1.14", "5.8.5"} << 2;
        QTest::newRow("Ё for Е") << "ПОДЪЁМ" << QStringList{"1.14", "5.8.5"} << 2;
        // Every word must match, in any order: "обгон" alone finds four signs, and "грузовым" cuts
        // them to two. A word found nowhere therefore empties the list, as with "жираф" below.
        QTest::newRow("two words") << "обгон грузовым" << QStringList{"3.22", "3.23"} << 2;
        QTest::newRow("two words, either order") << "грузовым обгон" << QStringList{"3.22", "3.23"} << 2;
        QTest::newRow("extra spaces") << "  обгон \t  грузовым  " << QStringList{"3.22", "3.23"} << 2;
        // The no-break space is added by its code because it could not be told from a plain one in
        // the text. It has to part words just the same.
        QTest::newRow("no-break space")
            << QString("обгон") + QChar(0xA0) + "грузовым" << QStringList{"3.22", "3.23"} << 2;
        // The number narrows the list to the 3.2 group and the word picks from it. 3.2 itself
        // drops out although its number matches exactly.
        QTest::newRow("number and word") << "3.2 конец" << QStringList{"3.21", "3.23"} << -1;
        QTest::newRow("guillemets are only text") << "пешеходная зона" << QStringList{"8.3"} << -1;

        // Figure 5.25 has two tiles, 160 and 162, but counts once.
        QTest::newRow("variants are one row") << "5.25" << QStringList{"5.25"} << 1;
        QTest::newRow("variants found by word") << "населенного пункта" << QStringList{"5.25", "5.26"} << -1;

        QTest::newRow("nothing found") << "жираф" << QStringList{} << 0;
        QTest::newRow("one word of two missing") << "обгон жираф" << QStringList{} << 0;
        // A query without words finds nothing, where a plain "all words match" rule would list
        // every sign.
        QTest::newRow("empty") << "" << QStringList{} << 0;
        QTest::newRow("only spaces") << "   " << QStringList{} << 0;
    }
    void finds()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        const QStringList found = numbersFound(query);
        // mid stops at the end of a short list, so too few results fail the comparison and nothing
        // is read out of range.
        QCOMPARE(found.mid(0, first.size()), first);
        if (count >= 0)
            QCOMPARE(found.size(), count);
    }

    // A figure typed in full is the first row; its own title finds it too.
    void everyFigureFindsItself()
    {
        for (const Section &section : sections()) {
            for (const Figure &figure : section.figures) {
                const std::vector<int> byNumber = findSigns(figure.number);
                QVERIFY(!byNumber.empty());
                // Full numbers can also begin longer ones, as 3.2 does 3.20, so being found is not
                // enough: the exact figure has to lead.
                QCOMPARE(byNumber.front(), figure.tiles[0]);
                const std::vector<int> byTitle = findSigns(figure.title);
                // A title only has to be somewhere in the list, since other signs may contain the
                // same words and come earlier.
                QVERIFY2(std::find(byTitle.begin(), byTitle.end(), figure.tiles[0]) != byTitle.end(),
                         figure.number.data());
            }
        }
    }

    // Whatever is asked, a figure is one row, shown through its first tile,
    // and the rows keep the catalogue's order.
    void rowsAreFiguresInCatalogueOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("every sign with a description") << ".";
        QTest::newRow("a letter") << "о";
        QTest::newRow("section 5") << "5";
    }
    void rowsAreFiguresInCatalogueOrder()
    {
        QFETCH(QString, query);
        const std::vector<int> found = findSigns(query.toStdString());
        // Makes sure there is something to compare, as the loop would pass on an empty list.
        QVERIFY(found.size() > 5);
        std::set<const Figure *> seen;
        const Figure *previous = nullptr;
        for (int tile : found) {
            const Figure *figure = entryOf(tile)->figure;
            QCOMPARE(tile, figure->tiles[0]);
            QVERIFY(seen.insert(figure).second);
            if (previous) {
                const int a = entryOf(previous->tiles[0])->section, b = entryOf(tile)->section;
                // Sections are compared first because addresses give an order only within one
                // array of figures. The order is by section, not by tile: tile 44 of section 6
                // comes after tile 183 of section 5.
                QVERIFY2(a < b || (a == b && previous < figure), figure->number.data());
            }
            previous = figure;
        }
    }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Cyrillic capitals") << "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                           << "абвгдежзийклмнопрстуфхцчшщъыьэюя";
        QTest::newRow("small letters stay") << "абвгдежзийклмнопрстуфхцчшщъыьэюя"
                                            << "абвгдежзийклмнопрстуфхцчшщъыьэюя";
        // Both forms of the letter become a plain е, so "подъём" and "подъем" are the same once
        // query and text are folded.
        QTest::newRow("ё and Ё are е") << "ёЁеЕ"
                                       << "ееее";
        QTest::newRow("Latin") << "ABC xyz I II"
                               << "abc xyz i ii";
        // These capitals lie outside the run from А to Я, so they need handling of their own. They
        // become their own small letters and are not merged with similar ones.
        QTest::newRow("the rest of the block") << "ЄІЇЎЈ"
                                               << "єіїўј";
        QTest::newRow("digits and signs") << "3,5 т; 30 км/ч «—»"
                                          << "3,5 т; 30 км/ч «—»";
        QTest::newRow("empty") << ""
                               << "";
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(fold(text), folded);
    }

    // A broken sequence, or one cut short, passes through byte for byte.
    void foldingKeepsInvalidBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lead byte at the end") << QByteArray("\xD0", 1);
        // The literal is split because a hex escape takes every hex digit that follows, and A is
        // one. The lengths are given so that a NUL inside the bytes does not end them early.
        QTest::newRow("lead byte before ASCII") << QByteArray("\xD0"
                                                              "A",
                                                              2);
        QTest::newRow("lone continuation") << QByteArray("\x90", 1);
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
    }
    void foldingKeepsInvalidBytes()
    {
        QFETCH(QByteArray, bytes);
        const std::string folded =
            foldForSearch(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // Only the ASCII A may change. The lead byte in front of it must stay and must not swallow
        // the letter as if it were its second half.
        QCOMPARE(QByteArray::fromStdString(folded), QByteArray(bytes).replace('A', 'a'));
        QVERIFY(findSigns(std::string_view(bytes.constData(), std::size_t(bytes.size()))).size() < 250);
    }
};

QTEST_APPLESS_MAIN(tst_Search)
#include "tst_search.moc"
