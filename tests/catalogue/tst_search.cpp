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
    // Tiles are turned into figure numbers because a row of the table is easier to read and check
    // that way. Every tile found must have an entry, since it is dereferenced unchecked.
    QStringList numbers;
    for (int tile : findSigns(query.toStdString()))
        numbers << forms::fromUtf8(entryOf(tile)->figure->number);
    return numbers;
}

// Goes through QString both ways, which suits valid text only; the tests of broken bytes call
// foldForSearch directly.
QString fold(const QString &text)
{
    return QString::fromStdString(foldForSearch(text.toStdString()));
}

} // namespace

// The tests share no state: each one puts its query to findSigns or its text to foldForSearch and
// checks the answer against the catalogue or a table.
class tst_Search : public QObject
{
    Q_OBJECT
private slots:
    // `first`: the figures the list starts with; `count`: its length, or -1
    // for any; `absent`: figures it must not hold.
    void finds_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("absent");

        const QStringList twenties{"3.20", "3.21", "3.22", "3.23", "3.24",
                                   "3.25", "3.26", "3.27", "3.28", "3.29"};
        // A number that names a figure exactly and starts no other gives a single row.
        QTest::newRow("number in full") << "3.20" << QStringList{"3.20"} << 1 << QStringList{};
        // The exact figure comes first, then the numbers it begins: 3.2 and the ten from 3.20 to
        // 3.29 make 11.
        QTest::newRow("number in part") << "3.2" << QStringList{"3.2"} + twenties << 11 << QStringList{};
        QTest::newRow("number of three parts") << "1.31.2" << QStringList{"1.31.2"} << 1 << QStringList{};
        QTest::newRow("leading part")
            << "1.4" << QStringList{"1.4.1", "1.4.2", "1.4.3", "1.4.4", "1.4.5", "1.4.6"} << 6
            << QStringList{};
        // A number without a dot stands for the whole section; only the first two of the 17 rows
        // are spelled out.
        QTest::newRow("section number") << "8" << QStringList{"8.1", "8.2"} << 17 << QStringList{};
        QTest::newRow("comma for the dot") << "3,20" << QStringList{"3.20"} << 1 << QStringList{};
        QTest::newRow("a dot after the number") << "3.24." << QStringList{"3.24"} << 1 << QStringList{};
        QTest::newRow("no such number") << "9.1" << QStringList{} << 0 << QStringList{};

        // As the boards and the caption lines write them.
        QTest::newRow("label with the dot") << "Рис. 3.24" << QStringList{"3.24"} << 1 << QStringList{};
        // The label word is dropped and the rest works as a number in part, so 1.10 and 1.11.1
        // follow 1.1.
        QTest::newRow("label without it, small letters")
            << "рис 1.1" << QStringList{"1.1", "1.10", "1.11.1"} << 14 << QStringList{};
        QTest::newRow("label in capitals, written together")
            << "РИС.3.24" << QStringList{"3.24"} << 1 << QStringList{};
        QTest::newRow("label of three parts") << "Рис. 2.3.1" << QStringList{"2.3.1"} << 1 << QStringList{};
        // The label at the start settles the figure, and the title after it neither widens nor
        // empties the result.
        QTest::newRow("caption line")
            << "(Рис. 3.24) Ограничение максимальной скорости" << QStringList{"3.24"} << 1 << QStringList{};
        QTest::newRow("caption line in guillemets")
            << "(Рис. 8.3) «Пешеходная зона»" << QStringList{"8.3"} << 1 << QStringList{};
        // Without a number after it the label word finds nothing, rather than listing every
        // figure.
        QTest::newRow("label word alone") << "Рис." << QStringList{} << 0 << QStringList{};

        // Titles that begin with the words, then titles holding them, then descriptions.
        QTest::newRow("title first, description after")
            << "пешеходн дорожк" << QStringList{"4.6", "4.5"} << 2 << QStringList{};
        // 3.22 stands before 3.21, so the kind of match outweighs catalogue order, which decides
        // only among equals.
        QTest::newRow("title's first word first")
            << "обгон" << QStringList{"3.20", "3.22", "3.21", "3.23"} << 4 << QStringList{};
        QTest::newRow("capitals") << "ОБГОН" << QStringList{"3.20", "3.22", "3.21", "3.23"} << 4
                                  << QStringList{};
        // "расстояние" holds "стоян" inside it, so the figures found by that longer word in the
        // next row must be absent here. The list fixes the first 21 of 25 rows; the other four may
        // come in any order.
        QTest::newRow("start of a word, never inside one")
            << "стоян" << QStringList{"3.28",  "3.29",  "3.30",  "7.7",   "5.14",  "5.15",  "7.6.1",
                                      "7.6.2", "7.6.3", "7.6.4", "7.6.5", "7.6.6", "7.6.7", "7.6.8",
                                      "7.6.9", "7.9",   "8.1",   "8.4",   "3.27",  "7.2.5", "7.2.6"}
            << 25 << QStringList{"7.1.1", "7.1.2", "7.1.3", "7.1.4", "5.28"};
        QTest::newRow("the longer word itself")
            << "расстоян" << QStringList{"7.1.1", "7.1.2", "7.1.3", "7.1.4", "5.28"} << 8 << QStringList{};
        QTest::newRow("part of a word") << "переправ" << QStringList{"1.9"} << 1 << QStringList{};
        // A hyphen ends one word and starts another, so the second half of a compound can be
        // searched for by itself.
        QTest::newRow("word after a hyphen")
            << "транспортное происш" << QStringList{"3.26"} << 1 << QStringList{};
        QTest::newRow("word only in a description") << "паромная" << QStringList{"1.9"} << 1 << QStringList{};
        QTest::newRow("description in mixed case") << "ПаРоМнАя" << QStringList{"1.9"} << 1 << QStringList{};
        // The count is -1 where only the head of the list matters, so the row does not depend on
        // how many more figures match.
        QTest::newRow("Latin letters") << "ii групп" << QStringList{"3.2", "3.28"} << -1 << QStringList{};
        QTest::newRow("ё for е") << "подъём" << QStringList{"1.14", "5.8.5"} << 4 << QStringList{};
        QTest::newRow("Ё for Е") << "ПОДЪЁМ" << QStringList{"1.14", "5.8.5"} << 4 << QStringList{};
        // Every word has to match: "обгон" alone finds four figures, and the second word leaves
        // two of them.
        QTest::newRow("two words") << "обгон грузовым" << QStringList{"3.22", "3.23"} << 2 << QStringList{};
        QTest::newRow("two words, either order")
            << "грузовым обгон" << QStringList{"3.22", "3.23"} << 2 << QStringList{};
        QTest::newRow("extra spaces")
            << "  обгон \t  грузовым  " << QStringList{"3.22", "3.23"} << 2 << QStringList{};
        // The no-break space is built from its code so that it stays visible in the source; it
        // must part words like a plain one.
        QTest::newRow("no-break space") << QString("обгон") + QChar(0xA0) + "грузовым"
                                        << QStringList{"3.22", "3.23"} << 2 << QStringList{};
        // Repeats, in whatever case, neither narrow the result nor change its order: it equals
        // that of the single word.
        QTest::newRow("one word many times")
            << "обгон обгон ОБГОН" << QStringList{"3.20", "3.22", "3.21", "3.23"} << 4 << QStringList{};
        // The number narrows as a prefix and the word narrows further, so 3.2 reaches 3.21 and
        // 3.23 here.
        QTest::newRow("number and word") << "3.2 конец" << QStringList{"3.21", "3.23"} << -1 << QStringList{};
        QTest::newRow("guillemets are only text")
            << "пешеходная зона" << QStringList{"8.3"} << -1 << QStringList{};
        // A guillemet typed in the query is matched as text, and a word may start right at it.
        QTest::newRow("a sign starts a word anywhere")
            << "«пешеходная" << QStringList{"8.3"} << 1 << QStringList{};

        // A figure may have several tiles, one per variant, yet it gives one row.
        QTest::newRow("variants are one row") << "5.25" << QStringList{"5.25"} << 1 << QStringList{};
        QTest::newRow("variants found by word")
            << "населенного пункта" << QStringList{"5.25", "5.26"} << -1 << QStringList{};

        // Last, what the pictures show, a word in any of its forms, all words in one clause.
        QTest::newRow("the word on a sign, after a title")
            << "стоп" << QStringList{"5.34", "2.5", "7.1.2"} << 5 << QStringList{};
        // Folding does not turn Latin into Cyrillic: "STOP" gives two rows where "стоп" gives
        // five, and 5.34 is not among them.
        QTest::newRow("the word as drawn") << "STOP" << QStringList{"2.5", "7.1.2"} << 2 << QStringList{};
        QTest::newRow("the word in guillemets")
            << "«STOP»" << QStringList{"2.5", "7.1.2"} << 2 << QStringList{};
        QTest::newRow("colour and shape in another form")
            << "красный треугольник"
            << QStringList{"1.1", "1.2", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "1.11.1"} << 40
            << QStringList{"3.13", "5.16", "1.3.1"};
        // Same 40 rows as the query above, though both words are in another form and swapped.
        QTest::newRow("in the plural, either order")
            << "треугольники красные" << QStringList{"1.1", "1.2"} << 40 << QStringList{"3.13"};
        QTest::newRow("ё in a colour") << "жёлтый ромб" << QStringList{"2.1", "2.2"} << 2 << QStringList{};
        QTest::newRow("a symbol") << "олень" << QStringList{"1.25"} << 1 << QStringList{};
        QTest::newRow("mirrored variants")
            << "лестница влево" << QStringList{"5.17", "5.18"} << 2 << QStringList{};
        // "5.2" is again a prefix here, so it lets 5.25 and 5.26 through and the drawn details
        // choose among its figures.
        QTest::newRow("number and colour")
            << "5.2 доска чёрная рамка" << QStringList{"5.25", "5.26"} << 2 << QStringList{};

        // After all, what a sign means where its box says only its name.
        QTest::newRow("what a sign means")
            << "автомагистрал разворач" << QStringList{"5.2"} << -1 << QStringList{"3.19"};

        QTest::newRow("nothing found") << "жираф" << QStringList{} << 0 << QStringList{};
        // "обгон" finds four figures by itself; one word that matches nowhere empties the whole
        // result.
        QTest::newRow("one word of two missing") << "обгон жираф" << QStringList{} << 0 << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << 0 << QStringList{};
        QTest::newRow("only spaces") << "   " << QStringList{} << 0 << QStringList{};
    }
    void finds()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        QFETCH(QStringList, absent);
        const QStringList found = numbersFound(query);
        // mid() returns a shorter list when fewer rows were found, so a short result fails the
        // comparison instead of reading past the end. An empty `first` passes trivially, which is
        // why the rows that find nothing also give a count of 0.
        QCOMPARE(found.mid(0, first.size()), first);
        if (count >= 0)
            QCOMPARE(found.size(), count);
        for (const QString &number : absent)
            QVERIFY2(!found.contains(number), qPrintable(number));
    }

    // A figure typed in full, or its label as its board shows it, or its
    // caption line is the first row; its own title finds it too.
    void everyFigureFindsItself()
    {
        // Labels are numbered from 1 up to and including kLabelCount.
        for (int n = 1; n <= kLabelCount; ++n) {
            const Label &label = *labelOf(n);
            const Figure &figure = *label.figure;
            for (const std::string &query :
                 {std::string(figure.number), labelText(label), captionLine(figure)}) {
                const std::vector<int> found = findSigns(query);
                // The emptiness check must come first, since front() on an empty vector is
                // undefined. For a number like 3.2 this demands that the exact figure precede 3.20
                // and the rest.
                QVERIFY2(!found.empty() && found.front() == figure.tiles[0], query.c_str());
            }
            const std::vector<int> byTitle = findSigns(figure.title);
            // Presence is enough for a title, because other figures' titles may match the same
            // words and stand ahead.
            QVERIFY2(std::find(byTitle.begin(), byTitle.end(), figure.tiles[0]) != byTitle.end(),
                     figure.number.data());
        }
    }

    // Whatever is asked, a figure is one row, shown through its first tile;
    // rows found the same way keep the catalogue's order.
    void rowsAreFiguresOnceEach_data()
    {
        QTest::addColumn<QString>("query");
        // True only where all rows are found the same way, as by number; rows found in different
        // ways are grouped by kind, which breaks catalogue order.
        QTest::addColumn<bool>("inCatalogueOrder");
        QTest::newRow("every sign: its lines, else what it means") << "." << false;
        QTest::newRow("section 5") << "5" << true;
        QTest::newRow("a letter") << "о" << false;
    }
    void rowsAreFiguresOnceEach()
    {
        QFETCH(QString, query);
        QFETCH(bool, inCatalogueOrder);
        const std::vector<int> found = findSigns(query.toStdString());
        // Keeps the loop below from passing on an empty or tiny result.
        QVERIFY(found.size() > 5);
        std::set<const Figure *> seen;
        const Figure *previous = nullptr;
        for (int tile : found) {
            const Figure *figure = entryOf(tile)->figure;
            QCOMPARE(tile, figure->tiles[0]);
            // Figures are told apart by address, so this relies on entryOf giving the same Figure
            // object for every tile of a figure.
            QVERIFY(seen.insert(figure).second);
            if (previous && inCatalogueOrder) {
                const int a = entryOf(previous->tiles[0])->section, b = entryOf(tile)->section;
                // Addresses are compared only within one section, where figures lie in order;
                // between sections the section number decides.
                QVERIFY2(a < b || (a == b && previous < figure), figure->number.data());
            }
            previous = figure;
        }
    }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // Ё is left out of this alphabet because it folds to another letter and has its own row.
        QTest::newRow("Cyrillic capitals") << "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                           << "абвгдежзийклмнопрстуфхцчшщъыьэюя";
        QTest::newRow("small letters stay") << "абвгдежзийклмнопрстуфхцчшщъыьэюя"
                                            << "абвгдежзийклмнопрстуфхцчшщъыьэюя";
        // Four letters in, four out: both cases of ё fold to the same small е.
        QTest::newRow("ё and Ё are е") << "ёЁеЕ"
                                       << "ееее";
        QTest::newRow("Latin") << "ABC xyz I II"
                               << "abc xyz i ii";
        // These capitals lie outside the А to Я run and their small letters are 80 code points on,
        // not 32, so a single offset for all Cyrillic would fail here.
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
        // Bytes rather than QString, since decoding would replace the very sequences under test.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lead byte at the end") << QByteArray("\xD0", 1);
        // The literal is split because a hex escape takes every hex digit after it, and "A" would
        // be read as part of the number. The letter must still be folded, even after a stray lead
        // byte.
        QTest::newRow("lead byte before ASCII") << QByteArray("\xD0"
                                                              "A",
                                                              2);
        QTest::newRow("lone continuation") << QByteArray("\x90", 1);
        // The explicit size keeps all three bytes; without it the array would end at the NUL.
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
    }
    void foldingKeepsInvalidBytes()
    {
        QFETCH(QByteArray, bytes);
        const std::string folded =
            foldForSearch(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // The only change allowed is A to a, so the expected value is a copy of the input with
        // that one replacement.
        QCOMPARE(QByteArray::fromStdString(folded), QByteArray(bytes).replace('A', 'a'));
        // Asks only that the search copes with such input and returns fewer than 250 rows, not
        // which ones.
        QVERIFY(findSigns(std::string_view(bytes.constData(), std::size_t(bytes.size()))).size() < 250);
    }
};

// Runs without an application object, so neither the search nor the folding may come to need one.
QTEST_APPLESS_MAIN(tst_Search)
#include "tst_search.moc"
