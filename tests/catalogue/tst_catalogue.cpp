// The catalogue's invariants: which tiles and labels each section owns, how many lines
// the entries carry, the exact text of the awkward lines, and what a shown sign says.

#include "catalogue/catalogue.h"
#include "forms/resources.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <map>
#include <set>

using namespace catalogue;

namespace {

using forms::fromUtf8;

// Unused slots are dropped, so a tile with only a caption gives an empty list and tile 110 gives
// three strings. The tile must be within 1 to kTileCount, because entryOf's result is dereferenced
// unchecked.
QStringList linesOf(int tile)
{
    QStringList lines;
    for (std::string_view line : entryOf(tile)->figure->lines) {
        if (!line.empty())
            lines << fromUtf8(line);
    }
    return lines;
}

// Goes through the entry's label number, never the tile number itself, because the two part
// company. Tile 195 yields "Рис. 7.3.2", while label 195 reads "Рис. 7.5.5".
QString labelTextOfTile(int tile)
{
    return QString::fromStdString(labelText(*labelOf(entryOf(tile)->label)));
}

// The leading number of "5.8.4" is 5.
int leadingNumber(std::string_view figureNumber)
{
    // Works digit by digit, so a two-digit lead would also come out right. With no dot, find gives
    // npos and substr takes the whole text; an empty number gives 0, which is no section. Anything
    // but digits before the dot would give nonsense.
    int n = 0;
    for (char c : figureNumber.substr(0, figureNumber.find('.')))
        n = n * 10 + (c - '0');
    return n;
}

// The box's lines for a tile, as text.
QStringList shown(int tile)
{
    // The optional is dereferenced unchecked, so this is only for tiles the catalogue knows. Tests
    // of unknown tiles must call signText directly.
    const std::optional<SignText> text = signText(tile);
    QStringList lines;
    for (const std::string &line : text->lines)
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace

// Qt Test runs a slot once for each row that its _data namesake adds, and a failed check returns
// from the slot at once. Many tests lean on that: a size or null check comes first, and the lines
// after it index or dereference without looking again. The slots share no state, so their order
// does not matter.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Tiles and labels count alike until section 5, whose 66 tiles have only 52 labels. The 14
    // extra tiles shift everything after them: section 7 starts at tile 184 but label 170, section
    // 8 at tile 234 but label 220.
    void sectionsOwnTheirRanges_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("firstTile");
        QTest::addColumn<int>("lastTile");
        QTest::addColumn<int>("firstLabel");
        QTest::addColumn<int>("lastLabel");
        QTest::newRow("1 warning") << 1 << 1 << 43 << 1 << 43;
        QTest::newRow("2 priority") << 2 << 56 << 64 << 56 << 64;
        QTest::newRow("3 prohibitory") << 3 << 65 << 99 << 65 << 99;
        QTest::newRow("4 mandatory") << 4 << 100 << 117 << 100 << 117;
        QTest::newRow("5 information: 66 tiles, 52 labels") << 5 << 118 << 183 << 118 << 169;
        QTest::newRow("6 service sits between 1 and 2") << 6 << 44 << 55 << 44 << 55;
        QTest::newRow("7 plates") << 7 << 184 << 233 << 170 << 219;
        QTest::newRow("8 signs of 2006") << 8 << 234 << 250 << 220 << 236;
    }
    void sectionsOwnTheirRanges()
    {
        QFETCH(int, section);
        QFETCH(int, firstTile);
        QFETCH(int, lastTile);
        QFETCH(int, firstLabel);
        QFETCH(int, lastLabel);

        // The section's own record gives the label range here; further down the same range is
        // worked out again from the single labels, so the two sources must agree.
        const Section *s = sectionOf(section);
        QVERIFY(s);
        QCOMPARE(s->number, section);
        QCOMPARE(s->firstLabel, firstLabel);
        QCOMPARE(s->lastLabel(), lastLabel);

        // Tiles are gathered in rising order, so the right count with the right first and last
        // tile leaves no room for a gap or a stray. Section 6 needs 55 - 44 + 1 = 12 tiles from 44
        // to 55. An empty list fails on the count, before front() is reached.
        QList<int> tiles;
        for (int t = 1; t <= kTileCount; ++t) {
            if (entryOf(t)->section == section)
                tiles << t;
        }
        QCOMPARE(tiles.size(), lastTile - firstTile + 1);
        QCOMPARE(tiles.front(), firstTile);
        QCOMPARE(tiles.back(), lastTile);

        QList<int> labels;
        for (int n = 1; n <= kLabelCount; ++n) {
            if (labelOf(n)->section == section)
                labels << n;
        }
        QCOMPARE(labels.size(), lastLabel - firstLabel + 1);
        QCOMPARE(labels.front(), firstLabel);
        QCOMPARE(labels.back(), lastLabel);
    }

    // The build keeps each page's pictures together by the list in
    // pages.cmake; a tile it puts with the wrong page costs memory unseen.
    void buildGroupsPicturesByPage()
    {
        // The macro holds one "first-last" pair for each section, in section order and parted by
        // single spaces, so the sixth must be 44-55. The number of pairs is checked before they
        // are indexed.
        const QStringList ranges = QStringLiteral(LADEVIR_PAGE_TILES).split(u' ');
        QCOMPARE(ranges.size(), kSectionCount);
        for (int section = 1; section <= kSectionCount; ++section) {
            const QStringList ends = ranges[section - 1].split(u'-');
            QCOMPARE(ends.size(), 2);
            const int first = ends[0].toInt();
            const int last = ends[1].toInt();
            for (int t = 1; t <= kTileCount; ++t) {
                // Compared as an equality, so it fails both ways: for a tile listed with a page it
                // does not belong to, and for a tile its own page leaves out. Tile 44 must be
                // outside the first range and inside the sixth.
                const bool listed = t >= first && t <= last;
                QVERIFY2(listed == (entryOf(t)->section == section),
                         qPrintable(QStringLiteral("tile %1, section %2").arg(t).arg(section)));
            }
        }
    }

    void sectionsTileTheWholeCatalogue()
    {
        // Counts by walking the sections and their figures instead of looping up to the constants,
        // and compares with plain numbers. Changing kTileCount or kLabelCount alone therefore
        // cannot make this pass. The totals differ by the 14 extra tiles of section 5.
        QCOMPARE(int(sections().size()), kSectionCount);
        int tiles = 0;
        int labels = 0;
        for (const Section &s : sections()) {
            labels += s.labelCount();
            for (const Figure &f : s.figures)
                tiles += f.tileCount();
        }
        QCOMPARE(tiles, 250);
        QCOMPARE(labels, 236);
    }

    void lookUpsMissOutsideTheirRanges()
    {
        // Each look-up is tried one step beyond either end and must come back empty, not wrap or
        // clamp. The last check shows that the highest numbers still hit, so the upper limits are
        // exact.
        QVERIFY(!sectionOf(0));
        QVERIFY(!sectionOf(9));
        QVERIFY(!entryOf(0));
        QVERIFY(!entryOf(251));
        QVERIFY(!labelOf(0));
        QVERIFY(!labelOf(237));
        QVERIFY(sectionOf(8) && entryOf(250) && labelOf(236));
    }

    void lineCountsOverAllEntries()
    {
        // Counts tiles, not figures, so variants that share a figure each add one. Reading a
        // missing key through operator[] gives 0, so a line count that no entry has any more shows
        // up as a plain mismatch.
        std::map<int, int> entriesWith; // description lines -> entries
        QList<int> withThree;
        for (int t = 1; t <= kTileCount; ++t) {
            const int n = entryOf(t)->figure->lineCount();
            ++entriesWith[n];
            if (n == 3)
                withThree << t;
            // Lines fill the slots from the front; a gap would hide a line from show sign's count.
            const Lines &lines = entryOf(t)->figure->lines;
            // The slots are read directly because linesOf skips empty ones and would close up a
            // gap without a trace.
            for (int i = n; i < kMaxLines; ++i)
                QVERIFY2(lines[i].empty(), qPrintable(QString::number(t)));
        }
        // The four counts add up to 250, the whole catalogue, so no entry can carry any other
        // number of lines.
        QCOMPARE(entriesWith[0], 123);
        QCOMPARE(entriesWith[1], 116);
        QCOMPARE(entriesWith[2], 10);
        QCOMPARE(entriesWith[3], 1);
        QCOMPARE(withThree, QList<int>{110});
    }

    // Labels and figures must pair off one to one. Figures are compared by address, so a copy with
    // the same text would not do: tiles 145 and 146 have to point at the very same figure.
    void everyFigureHasOneLabel()
    {
        std::set<std::string_view> numbers;
        std::set<const Figure *> labelled;
        for (int n = 1; n <= kLabelCount; ++n) {
            const Label *label = labelOf(n);
            QCOMPARE(label->number, n);
            // insert reports false in second when the figure is already there, so this fails at
            // the first label that repeats a figure.
            QVERIFY2(labelled.insert(label->figure).second, qPrintable(QString::number(n)));
            numbers.insert(label->figure->number);
        }
        // Two different figures could still carry the same number, which the address check above
        // would miss; 236 distinct numbers for 236 labels rules that out.
        QCOMPARE(int(numbers.size()), 236);
        for (int t = 1; t <= kTileCount; ++t) {
            const Entry *e = entryOf(t);
            QCOMPARE(e->tile, t);
            QCOMPARE(labelOf(e->label)->figure, e->figure);
            QVERIFY(labelled.count(e->figure));
        }
    }

    // A section is stored on entries and labels as well as implied by the figure number, so both
    // copies are checked against it. This holds although section 6 comes between 1 and 2 in tile
    // order.
    void sectionIsTheFiguresLeadingNumber()
    {
        for (int t = 1; t <= kTileCount; ++t) {
            const Entry *e = entryOf(t);
            QVERIFY2(leadingNumber(e->figure->number) == e->section,
                     qPrintable(QStringLiteral("tile %1 is %2").arg(t).arg(fromUtf8(e->figure->number))));
        }
        for (int n = 1; n <= kLabelCount; ++n)
            QCOMPARE(leadingNumber(labelOf(n)->figure->number), labelOf(n)->section);
    }

    void labelNumbersMatchTilesWhereTheyShould()
    {
        // Sections 1-4 and 6 number labels like tiles; 5, 7 and 8 go their own way.
        for (int t = 1; t <= kTileCount; ++t) {
            const Entry *e = entryOf(t);
            if (e->section <= 4 || e->section == 6)
                QCOMPARE(e->label, t);
        }
    }

    // Tiles are added in rising order, so each list can be compared as it stands. The tiles of one
    // figure need not be neighbours: 5.25 has 160 and 162, with 161 belonging to 5.26. Comparing
    // whole maps catches an unexpected figure as well as a lost one. The 25 tiles listed share 11
    // figures, which gives the 14 tiles beyond the label count.
    void onlySectionFiveHasVariants()
    {
        std::map<QString, QList<int>> variants;
        for (int t = 1; t <= kTileCount; ++t) {
            const Figure *f = entryOf(t)->figure;
            if (f->tileCount() > 1)
                variants[fromUtf8(f->number)] << t;
        }
        const std::map<QString, QList<int>> expected{
            {"5.16", {145, 146}},      {"5.17", {147, 148}}, {"5.18", {149, 150}},
            {"5.19", {152, 153, 154}}, {"5.21", {155, 156}}, {"5.25", {160, 162}},
            {"5.26", {161, 163}},      {"5.30", {164, 168}}, {"5.31", {169, 170, 171}},
            {"5.33", {173, 174, 175}}, {"5.38", {177, 178}},
        };
        QCOMPARE(variants, expected);
    }

    // Sections 1, 6 and 8 write "Рис" without a full stop, the others "Рис." with one. The rows
    // sit on both sides of the places where the style changes, such as 43 and 44, 55 and 56, 219
    // and 220.
    void labelStyles_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 first") << 1 << "Рис 1.1";
        QTest::newRow("3") << 3 << "Рис 1.3.1";
        QTest::newRow("43 last of 1") << 43 << "Рис 1.32";
        QTest::newRow("44 section 6") << 44 << "Рис 6.1";
        QTest::newRow("55") << 55 << "Рис 6.12";
        QTest::newRow("56 full stop") << 56 << "Рис. 2.1";
        QTest::newRow("68") << 68 << "Рис. 3.4";
        QTest::newRow("117") << 117 << "Рис. 4.9.3";
        QTest::newRow("118") << 118 << "Рис. 5.1";
        QTest::newRow("169 last of 5") << 169 << "Рис. 5.40";
        QTest::newRow("170") << 170 << "Рис. 7.1.1";
        QTest::newRow("195") << 195 << "Рис. 7.5.5";
        QTest::newRow("219 last of 7") << 219 << "Рис. 7.19";
        QTest::newRow("220 section 8") << 220 << "Рис 8.1";
        QTest::newRow("236 last") << 236 << "Рис 8.17";
    }
    void labelStyles()
    {
        QFETCH(int, label);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(labelText(*labelOf(label))), expected);
    }

    void tilesFindTheirLabels_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("label");
        QTest::newRow("151 is 5.20") << 151 << "Рис. 5.20";
        QTest::newRow("154, third tile of 5.19") << 154 << "Рис. 5.19";
        QTest::newRow("165 is 5.29") << 165 << "Рис. 5.29";
        QTest::newRow("168, second tile of 5.30") << 168 << "Рис. 5.30";
        QTest::newRow("178 is 5.38") << 178 << "Рис. 5.38";
        QTest::newRow("183 is 5.40") << 183 << "Рис. 5.40";
        QTest::newRow("195 is 7.3.2") << 195 << "Рис. 7.3.2";
        QTest::newRow("233 is 7.19") << 233 << "Рис. 7.19";
        QTest::newRow("245 is 8.12") << 245 << "Рис 8.12";
    }
    void tilesFindTheirLabels()
    {
        QFETCH(int, tile);
        QFETCH(QString, label);
        QCOMPARE(labelTextOfTile(tile), label);
    }

    // Captions have "Рис." with its full stop in every section, unlike the labels: tile 44 is
    // labelled "Рис 6.1" but captioned "(Рис. 6.1)". The two texts cannot be built from one
    // another by adding brackets.
    void captionLines_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << 1 << "(Рис. 1.1) Железнодорожный переезд со шлагбаумом";
        QTest::newRow("44 uses the full stop its label lacks")
            << 44 << "(Рис. 6.1) Пункт первой медицинской помощи";
        QTest::newRow("68") << 68 << "(Рис. 3.4) Движение грузовых автомобилей запрещено";
        QTest::newRow("155") << 155 << "(Рис. 5.21) Предварительный указатель направления";
        QTest::newRow("156, its variant") << 156 << "(Рис. 5.21) Предварительный указатель направления";
        QTest::newRow("165 between 5.30 and 5.28") << 165 << "(Рис. 5.29) Километровый знак";
        QTest::newRow("236 in guillemets") << 236 << "(Рис. 8.3) «Пешеходная зона»";
        QTest::newRow("245 in guillemets") << 245 << "(Рис. 8.12) «Контроль»";
    }
    void captionLines()
    {
        QFETCH(int, tile);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(captionLine(*entryOf(tile)->figure)), expected);
    }

    void captionsFollowOnePattern()
    {
        // Only the titles of section 8 are in guillemets.
        for (int t = 1; t <= kTileCount; ++t) {
            const Entry *e = entryOf(t);
            const QString title = fromUtf8(e->figure->title);
            const bool quoted = title.startsWith(u'«') && title.endsWith(u'»');
            // Quoted means a guillemet at both ends, so a section 8 title that lost one of them
            // fails. Elsewhere the check only rules out titles wrapped in a full pair.
            QVERIFY2(quoted == (e->section == 8), qPrintable(title));
            QVERIFY2(!title.isEmpty() && title.trimmed() == title, qPrintable(QString::number(t)));
        }
    }

    void linesAreStoredExactly_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3") << 3 << 0
                           << "Обозначение необорудованного шлагбаумом переезда через железную дорогу: "
                              "с одним путем";
        QTest::newRow("4") << 4 << 0
                           << "Обозначение необорудованного шлагбаумом переезда через железную дорогу: "
                              "с двумя путями и более";
        QTest::newRow("28 is 1.19") << 28 << 0 << "слева";
        QTest::newRow("63 has no closing full stop")
            << 63 << 0
            << "Запрещается въезд на узкий участок дороги, если это может затруднить встречное движение. "
               "Водитель должен уступить дорогу встречным транспортным средствам, находящимся на узком "
               "участке или противоположном подъезде к нему";
        QTest::newRow("68 with its double space")
            << 68 << 0
            << "Запрещается движение грузовых автомобилей и  составов транспортных средств с разрешенной "
               "максимальной массой более 3,5 т (если на знаке не указана масса) или с разрешенной "
               "максимальной массой более указанной на знаке, а также тракторов и";
        QTest::newRow("68 goes on mid-sentence")
            << 68 << 1
            << "самоходных машин. Знак 3.4 не запрещает движение грузовых автомобилей с наклонной белой "
               "полосой на бортах или предназначенных для перевозки людей.";
        QTest::newRow("82 spaced hyphen")
            << 82 << 0
            << "Запрещается дальнейшее движение всех без исключения транспортных средств в связи с дорожно - "
               "транспортным происшествием, аварией, пожаром или другой опасностью.";
        QTest::newRow("88 second piece") << 88 << 1 << "повозок и велосипедов.";
        QTest::newRow("110 third piece") << 110 << 2 << "из нее на ближайшем к месту назначения перекрестке.";
        QTest::newRow("185 space before the full stop")
            << 185 << 0
            << "Указывает расстояние от знака 2.4 до перекрестка в случае, если непосредственно перед "
               "перекрестком установлен знак 2.5 .";
        QTest::newRow("189 lower case") << 189 << 0 << "указывает зону действия запрещающих знаков 3.27-3.30";
        QTest::newRow("190 trailing space") << 190 << 0 << "указывает конец зоны действия знаков 3.27-3.30 ";
        QTest::newRow("197 second line starts with a space")
            << 197 << 1
            << " автомобилям с разрешенной максимальной массой до 3,5 т, табличка 7.4.8 - к транспортным "
               "средствам с опознавательными знаками \"Опасный груз\".";
        QTest::newRow("220 shares 7.6.2's line")
            << 220 << 0
            << "указывают способ постановки легковых автомобилей и мотоциклов на околотротуарной стоянке.";
        QTest::newRow("232 trailing space")
            << 232 << 0
            << "Указывает, что действие знака не распространяется на мотоколяски и автомобили с "
               "опознавательным знаком \"Инвалид\". ";
        QTest::newRow("240 guillemets inside") << 240 << 0 << "Обозначает «лежачего полицейского».";
        QTest::newRow("245 ends in !.")
            << 245 << 0
            << "Появится у милицейских постов, въездов на пограничные и закрытые территории, а также на "
               "платных дорогах. Остановка обязательна!.";
    }
    void linesAreStoredExactly()
    {
        QFETCH(int, tile);
        QFETCH(int, line);
        QFETCH(QString, expected);
        // Reads the stored slot and not linesOf, whose indexes would move up if an earlier slot
        // were empty.
        QCOMPARE(fromUtf8(entryOf(tile)->figure->lines[line]), expected);
    }

    void sharedLinesAreIdentical_data()
    {
        QTest::addColumn<QList<int>>("tiles");
        QTest::newRow("1.4.1-1.4.6") << QList<int>{5, 6, 7, 8, 9, 10};
        QTest::newRow("1.31.1, 1.31.2") << QList<int>{40, 41};
        QTest::newRow("3.29, 3.30") << QList<int>{95, 96};
        QTest::newRow("7.1.3, 7.1.4") << QList<int>{186, 187};
        QTest::newRow("7.2.5, 7.2.6") << QList<int>{192, 193};
        QTest::newRow("7.3.1-7.3.3") << QList<int>{194, 195, 196};
        QTest::newRow("7.4.1-7.4.8") << QList<int>{197, 198, 199, 200, 201, 202, 203, 204};
        QTest::newRow("7.6.2-7.6.9") << QList<int>{213, 214, 215, 216, 217, 218, 219, 220};
    }
    void sharedLinesAreIdentical()
    {
        QFETCH(QList<int>, tiles);
        const QStringList first = linesOf(tiles.front());
        // Without this, a group whose lines had all been lost would pass, since empty lists equal
        // each other.
        QVERIFY(!first.isEmpty());
        for (int t : tiles)
            QCOMPARE(linesOf(t), first);
    }

    void neighboursOfSharedLinesDiffer()
    {
        // The last of a group says something else: a copy-paste slip would make them equal.
        QCOMPARE_NE(linesOf(42), linesOf(41));
        QCOMPARE_NE(linesOf(212), linesOf(213));
        QCOMPARE_NE(linesOf(191), linesOf(192));
        // These two differ only in their endings, "с одним путем" against "с двумя путями и
        // более", so the comparison has to reach the end of the line.
        QCOMPARE_NE(linesOf(3), linesOf(4));
        QCOMPARE_NE(linesOf(17), linesOf(18));
    }

    void dangerousGoodsDirections_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("way");
        QTest::newRow("4.9.1") << 115 << "налево";
        QTest::newRow("4.9.2") << 116 << "прямо";
        QTest::newRow("4.9.3") << 117 << "направо";
    }
    void dangerousGoodsDirections()
    {
        QFETCH(int, tile);
        QFETCH(QString, way);
        // value(0) gives an empty string when the tile has no line, so the test fails on the check
        // below instead of indexing past the end.
        const QString line = linesOf(tile).value(0);
        // The space in front makes the direction a whole word, and nothing may follow it, not even
        // a full stop.
        QVERIFY2(line.endsWith(u' ' + way), qPrintable(line));
        // Everything but the last word is the same on all three.
        const QString first = linesOf(115).value(0);
        // Each line loses its own last word: five letters for "прямо", seven for "направо", and
        // six for "налево" on the tile 115 line. What remains must be equal.
        QCOMPARE(line.chopped(way.size()), first.chopped(QStringLiteral("налево").size()));
        QVERIFY(line.contains(QStringLiteral("\"Опасный груз\"")));
    }

    void platesAreNamedInStraightQuotes_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("plate");
        QTest::newRow("3.32") << 98 << "\"Опасный груз\"";
        QTest::newRow("7.4.8 ends with it") << 204 << "\"Опасный груз\".";
        QTest::newRow("7.17") << 231 << "\"Инвалид\"";
        QTest::newRow("7.18") << 232 << "\"Инвалид\"";
    }
    void platesAreNamedInStraightQuotes()
    {
        QFETCH(int, tile);
        QFETCH(QString, plate);
        // The pieces are joined with nothing between them for the search, so a name cut across two
        // lines is still found. The failure message joins them with a bar to show where the cuts
        // are.
        QVERIFY2(linesOf(tile).join(QString()).contains(plate), qPrintable(linesOf(tile).join(u'|')));
    }

    void everyLineIsOneLineOfPlainText()
    {
        for (int t = 1; t <= kTileCount; ++t) {
            for (std::string_view raw : entryOf(t)->figure->lines) {
                const QString line = fromUtf8(raw);
                const QString where = QStringLiteral("tile %1: %2").arg(t).arg(line);
                // A break inside would split one stored line into two box lines.
                QVERIFY2(!line.contains(u'\n') && !line.contains(u'\r'), qPrintable(where));
                // Text pasted from a word processor brings curly quotes and invisible spaces along.
                for (char16_t c : {u'“', u'”', u'„', u'\u00a0', u'\u200b', u'\ufffd'})
                    QVERIFY2(!line.contains(QChar(c)), qPrintable(where));
                // Encoding the text again must give back the stored bytes, so anything that
                // decoding altered, such as malformed UTF-8, is caught. The byte array takes an
                // explicit size because a string_view need not end in a null.
                QCOMPARE(line.toUtf8(), QByteArray(raw.data(), qsizetype(raw.size())));
            }
        }
    }

    // The lines column counts the caption too: tile 110 has 1 + 3 = 4, and each of tiles 197 to
    // 204 has 1 + 2 = 3.
    void signTextIsTheCaptionThenTheLines_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("lines");
        QTest::newRow("1 caption only") << 1 << 1 << 1;
        QTest::newRow("3") << 3 << 1 << 2;
        QTest::newRow("44 of section 6, though numbered before section 2") << 44 << 6 << 1;
        QTest::newRow("55") << 55 << 6 << 1;
        QTest::newRow("56") << 56 << 2 << 2;
        QTest::newRow("68") << 68 << 3 << 3;
        QTest::newRow("110 all three lines") << 110 << 4 << 4;
        QTest::newRow("118") << 118 << 5 << 2;
        QTest::newRow("183") << 183 << 5 << 1;
        QTest::newRow("184") << 184 << 7 << 2;
        QTest::newRow("250") << 250 << 8 << 2;
        for (int t = 197; t <= 204; ++t)
            QTest::addRow("%d of 7.4.x", t) << t << 7 << 3;
    }
    void signTextIsTheCaptionThenTheLines()
    {
        QFETCH(int, tile);
        QFETCH(int, section);
        QFETCH(int, lines);
        const std::optional<SignText> text = signText(tile);
        // Has to come before shown(), which dereferences the same result unchecked.
        QVERIFY(text);
        QCOMPARE(text->section, section);
        const QStringList got = shown(tile);
        QCOMPARE(got.size(), lines);
        QCOMPARE(got.front(), QString::fromStdString(captionLine(*entryOf(tile)->figure)));
        // For a tile with only a caption, mid(1) is an empty list and so is linesOf, so the
        // comparison holds without a special case.
        QCOMPARE(got.mid(1), linesOf(tile));
    }

    void signTextOfChosenTiles()
    {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The expected list has two items, so a further line in the box would fail as
        // well.
        QCOMPARE(shown(65), (QStringList{QStringLiteral("(Рис. 3.1) Въезд запрещен"), linesOf(65).front()}));
        QCOMPARE(shown(146), QStringList{QStringLiteral("(Рис. 5.16) Пешеходный переход")});
    }

    void variantsShowTheSameContent()
    {
        // Compares the whole results, so a SignText cannot reveal which variant was clicked. Two
        // empty results would be equal too; the text of tile 146 is pinned in
        // signTextOfChosenTiles.
        QCOMPARE(signText(146), signText(145));
        for (int t = 169; t <= 171; ++t)
            QCOMPARE(shown(t).front(),
                     QStringLiteral("(Рис. 5.31) Направление движения для грузовых автомобилей"));
    }

    void plateCaptionsDifferWhileLinesAreShared()
    {
        QSet<QString> captions;
        for (int t = 197; t <= 204; ++t) {
            const QStringList lines = shown(t);
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.mid(1), linesOf(197));
            captions.insert(lines.front());
        }
        // A set drops repeats, so a size of 8 for the eight tiles 197 to 204 means that no two
        // captions are alike.
        QCOMPARE(captions.size(), 8);
    }

    void signTextOfUnknownTilesIsNothing()
    {
        // Compared as optionals and not through shown(), which would dereference nothing. Besides
        // one step beyond either end, a negative number must also be turned away.
        QCOMPARE(signText(0), std::nullopt);
        QCOMPARE(signText(251), std::nullopt);
        QCOMPARE(signText(-1), std::nullopt);
    }
};

// Runs without an application object, which is enough for look-ups and strings. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
