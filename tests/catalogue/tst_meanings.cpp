// What the signs mean where their boxes say nothing but the caption: which
// figures have a meaning, that each reads as a few sentences of Russian of
// its own, and what some of them must say.

#include "catalogue/catalogue.h"
#include "catalogue/meanings.h"

#include <QtTest>

#include <map>

using namespace catalogue;

namespace {

// Decodes what meaningOf returns for the tests that need text. A number with no meaning gives an
// empty string, and QString's equality treats null and empty alike, so comparing with QString()
// works either way.
QString meaning(std::string_view number)
{
    return QString::fromUtf8(meaningOf(number));
}

// Every figure without description lines, in catalogue order.
std::vector<const Figure *> unexplainedByLines()
{
    std::vector<const Figure *> figures;
    // Both loops bind by reference, and the inner one has to: the address of a copied Figure would
    // dangle as soon as the loop moved on.
    for (const Section &s : sections())
        for (const Figure &f : s.figures)
            if (f.lineCount() == 0)
                figures.push_back(&f);
    return figures;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name without the suffix then runs once per row.
class TestMeanings : public QObject
{
    Q_OBJECT

private slots:
    // A figure has a meaning exactly when it has no line, whatever section
    // it is in; the 2006 signs all have lines.
    void exactlyTheFiguresWithoutLines()
    {
        std::map<int, int> explained;
        for (const Section &s : sections()) {
            // Indexing alone creates the entry with zero, so a section without a single meaning
            // still appears in the map. Without this, a section with no figures would be missing
            // rather than 0.
            explained[s.number];
            for (const Figure &f : s.figures) {
                const bool has = !meaningOf(f.number).empty();
                // Comparing the two conditions checks both directions: a figure without lines must
                // have a meaning, and a figure with lines must have none.
                QVERIFY2(has == (f.lineCount() == 0), f.number.data());
                explained[s.number] += has ? 1 : 0;
            }
        }
        // Meanings per section, 109 in all. Adding a figure without lines, or giving one its first
        // line, changes these counts, so they must be updated together with the catalogue.
        const std::map<int, int> expected{{1, 14}, {2, 3},  {3, 10}, {4, 12},
                                          {5, 45}, {6, 12}, {7, 13}, {8, 0}};
        QCOMPARE(explained, expected);
    }

    void noMeaningForWhatIsNoFigure_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no such figure") << QByteArray("5.41");
        QTest::newRow("a section") << QByteArray("5");
        // 5.2 itself has a meaning, so this row and the next show that the lookup wants the exact
        // number: neither a trailing dot nor a trailing space is dropped.
        QTest::newRow("a number's start") << QByteArray("5.2.");
        QTest::newRow("trailing space") << QByteArray("5.2 ");
        QTest::newRow("a label") << QByteArray("Рис. 5.2");
        // Unlike the rows above, this is a real figure; it comes back empty because its box
        // already has description lines.
        QTest::newRow("a figure with lines") << QByteArray("5.1");
    }
    void noMeaningForWhatIsNoFigure()
    {
        QFETCH(QByteArray, number);
        QCOMPARE(meaning(std::string_view(number.constData(), number.size())), QString());
    }

    // Each meaning is one to three whole sentences of Russian, longer than a
    // caption and short enough for the box, not its title again nor another
    // figure's text.
    void eachReadsAsItsOwnFewSentences()
    {
        // Keyed by the text, with the number of the first figure that used it, so that a repeat
        // can name both figures.
        std::map<QString, QString> seen;
        for (const Figure *f : unexplainedByLines()) {
            const QString number = QString::fromUtf8(f->number);
            const QByteArray utf8(meaningOf(f->number).data(), qsizetype(meaningOf(f->number).size()));
            const QString text = QString::fromUtf8(utf8);
            // Decoding puts a replacement character in place of malformed bytes, so encoding again
            // gives back the same bytes only if they were valid UTF-8.
            QVERIFY2(text.toUtf8() == utf8, qPrintable(number + ": not UTF-8"));
            // Lengths are in UTF-16 units, not bytes: 40 Cyrillic letters take 80 bytes of UTF-8.
            // The lower bound also guarantees that front() below has a character to read.
            QVERIFY2(text.size() >= 40 && text.size() <= 400, qPrintable(number + ": " + text));
            // simplified() trims the ends and turns each run of whitespace into one space, so line
            // breaks, tabs and double spaces fail here.
            QVERIFY2(text == text.simplified(), qPrintable(number + ": stray spaces"));
            QVERIFY2(text.front().isUpper() && text.endsWith(u'.'), qPrintable(number + ": " + text));

            qsizetype cyrillic = 0;
            for (QChar c : text) {
                // Only letters are held to the script; digits, spaces and punctuation pass. A
                // Latin letter that looks like a Cyrillic one is caught here.
                QVERIFY2(!(c.isLetter() && c.script() != QChar::Script_Cyrillic),
                         qPrintable(number + ": " + text));
                cyrillic += c.script() == QChar::Script_Cyrillic ? 1 : 0;
            }
            // Strictly more than half must be Cyrillic: a text of 40 characters needs at least 21.
            QVERIFY2(cyrillic * 2 > text.size(), qPrintable(number));

            // An end mark counts only before whitespace or the end of the text, so the dot in
            // "5.2" is not a sentence, but an abbreviation followed by a space counts as one.
            const qsizetype sentences = text.count(QRegularExpression(QStringLiteral("[.!?](\\s|$)")));
            QVERIFY2(sentences >= 1 && sentences <= 3, qPrintable(number + ": " + text));

            const QString title = QString::fromUtf8(f->title).toLower();
            // chopped(1) drops the full stop required above, so a title with only a stop added is
            // caught as well.
            QVERIFY2(text.chopped(1).toLower() != title && text.toLower() != title, qPrintable(number));

            // emplace leaves an existing entry alone and returns it, so on a repeat other->second
            // is the earlier figure's number.
            const auto [other, fresh] = seen.emplace(text, number);
            QVERIFY2(fresh, qPrintable(number + " says what " + other->second + " says"));
        }
    }

    // Rows checked against the rules: a word each must hold.
    void saysWhatTheSignMeans_data()
    {
        QTest::addColumn<QByteArray>("number");
        // Matched as a substring, so a stem such as "автомагистрал" accepts any ending of the
        // word.
        QTest::addColumn<QString>("word");
        QTest::newRow("level crossing: the distance to stop at") << QByteArray("1.2") << "10 м";
        QTest::newRow("equal roads: from the right") << QByteArray("1.6") << "справа";
        QTest::newRow("stop sign: stop in any case") << QByteArray("2.5") << "стоп-линии";
        QTest::newRow("no left turn: a U-turn is allowed") << QByteArray("3.18.2") << "разворот";
        QTest::newRow("no U-turn: left is allowed") << QByteArray("3.19") << "налево";
        QTest::newRow("end of speed zone: general limits") << QByteArray("3.25") << "60 км/ч";
        QTest::newRow("left only: also a U-turn") << QByteArray("4.1.3") << "развернуться";
        QTest::newRow("end of motorway") << QByteArray("5.2") << "автомагистрал";
        QTest::newRow("one-way: direction of the arrow") << QByteArray("5.7.1") << "направо";
        QTest::newRow("bus stop: 15 m") << QByteArray("5.12") << "15 м";
        QTest::newRow("built-up area: 60 km/h") << QByteArray("5.25") << "60 км/ч";
        QTest::newRow("living zone: 20 km/h") << QByteArray("5.39") << "20 км/ч";
        QTest::newRow("living zone's end: give way") << QByteArray("5.40") << "уступите";
        QTest::newRow("filling station: fuel") << QByteArray("6.3") << "топлив";
        QTest::newRow("working days") << QByteArray("7.5.2") << "рабочие дни";
        QTest::newRow("engine off") << QByteArray("7.7") << "выключенным двигателем";
        QTest::newRow("blind pedestrians: the white cane") << QByteArray("7.15") << "белой тростью";
    }
    void saysWhatTheSignMeans()
    {
        QFETCH(QByteArray, number);
        QFETCH(QString, word);
        const QString text = meaning(std::string_view(number.constData(), number.size()));
        QVERIFY2(text.contains(word, Qt::CaseInsensitive), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestMeanings)
#include "tst_meanings.moc"
