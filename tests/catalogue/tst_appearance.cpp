// What each picture shows, in words: one sentence a tile, told apart from
// its figure's other tiles, about the look and never the meaning.

#include "catalogue/appearance.h"
#include "catalogue/catalogue.h"
#include "catalogue/search.h"

#include <QtTest>

using namespace catalogue;

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString folded(std::string_view utf8)
{
    return text(foldForSearch(utf8));
}

// The description without the texts drawn on the sign, which stand in
// guillemets; empty if the guillemets do not pair up.
QString outsideSignTexts(const QString &description)
{
    QString rest;
    bool inText = false;
    for (QChar c : description) {
        if (c == QChar(0x00AB) || c == QChar(0x00BB)) {
            if (inText == (c == QChar(0x00AB)))
                return {};
            inText = !inText;
            rest += ' ';
        } else if (!inText) {
            rest += c;
        }
    }
    return inText ? QString() : rest;
}

} // namespace

class tst_Appearance : public QObject
{
    Q_OBJECT
private slots:
    // Every tile has its sentence, of a length to read out; no tile, none.
    void everyTileHasOne()
    {
        for (int tile = 1; tile <= kTileCount; ++tile) {
            const QString description = text(appearanceOf(tile));
            QVERIFY2(description.size() >= 20 && description.size() <= 240,
                     qPrintable(QString::number(tile) + ": " + description));
            QVERIFY2(description.front().isUpper(), qPrintable(description));
            QVERIFY2(!description.endsWith('.') && description == description.trimmed(),
                     qPrintable(description));
        }
        for (int tile : {-1, 0, kTileCount + 1})
            QVERIFY(appearanceOf(tile).empty());
    }

    // The tiles of one figure (mirrored pairs, white and blue boards) read apart.
    void variantsDiffer()
    {
        int figuresWithVariants = 0;
        for (int n = 1; n <= kLabelCount; ++n) {
            const Figure &figure = *labelOf(n)->figure;
            figuresWithVariants += figure.tileCount() > 1 ? 1 : 0;
            for (int i = 0; i < figure.tileCount(); ++i)
                for (int j = i + 1; j < figure.tileCount(); ++j)
                    QVERIFY2(appearanceOf(figure.tiles[i]) != appearanceOf(figure.tiles[j]),
                             figure.number.data());
        }
        QVERIFY(figuresWithVariants >= 10);
    }

    // Outside the texts drawn on the sign: Russian words only, neither the
    // figure's title nor what the sign means.
    void saysOnlyWhatIsSeen()
    {
        const QStringList meanings{"запрещ",     "разреш", "движени", "ограничен", "обязател",
                                   "предупрежд", "должен", "нельзя",  "можно"};
        const QRegularExpression latin("[A-Za-z]");
        for (int tile = 1; tile <= kTileCount; ++tile) {
            const std::string_view description = appearanceOf(tile);
            const QString seen = outsideSignTexts(text(foldForSearch(description)));
            const QByteArray where = QByteArray::number(tile) + ": " + QByteArray(description.data());
            QVERIFY2(!seen.isEmpty(), where.constData());
            QVERIFY2(!seen.contains(latin), where.constData());
            QString title = folded(entryOf(tile)->figure->title);
            title.remove(QChar(0x00AB)).remove(QChar(0x00BB));
            QVERIFY2(!seen.contains(title), where.constData());
            for (const QString &meaning : meanings)
                QVERIFY2(!seen.contains(meaning), (where + " says " + meaning.toUtf8()).constData());
        }
    }

    // A few pictures spot-checked: what tells them from their neighbours.
    void spotChecks_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QStringList>("holds");
        QTest::newRow("2.5: the word on it, and as typed")
            << 62 << QStringList{"восьмиугольник", "«STOP»", "стоп"};
        QTest::newRow("3.4: the lorry") << 68 << QStringList{"Белый круг", "красной каймой", "грузовик"};
        QTest::newRow("1.4.1: stripes rising") << 5 << QStringList{"три", "поднимающиеся"};
        QTest::newRow("1.4.4: stripes falling") << 8 << QStringList{"три", "опускающиеся"};
        QTest::newRow("5.17 mirrored: the walker too")
            << 148 << QStringList{"спускающаяся влево", "идущий влево"};
        QTest::newRow("5.18 mirrored: the walker too")
            << 150 << QStringList{"поднимающаяся влево", "идущий влево"};
        QTest::newRow("5.25 white") << 160 << QStringList{"Белая доска", "«Тверь»"};
        QTest::newRow("5.25 blue") << 162 << QStringList{"Синяя доска", "«Тверь»"};
        QTest::newRow("5.30 red") << 164 << QStringList{"Красная доска", "«М10»"};
        QTest::newRow("5.30 blue") << 168 << QStringList{"Синяя доска", "«М10»", "вправо"};
        QTest::newRow("5.19 side road right") << 153 << QStringList{"вправо", "красной полосой"};
    }
    void spotChecks()
    {
        QFETCH(int, tile);
        QFETCH(QStringList, holds);
        const QString description = text(appearanceOf(tile));
        for (const QString &words : holds)
            QVERIFY2(description.contains(words), qPrintable(words + " in " + description));
    }
};

QTEST_APPLESS_MAIN(tst_Appearance)
#include "tst_appearance.moc"
