// The access keys the platform gives menu captions and a window's controls.

#include "forms/form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    // The platform picks each caption's first letter that no earlier caption
    // of the same menu has taken.
    void accessKeys_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters free")
            << QStringList{"Файл", "Помощь"} << QStringList{"&Файл", "&Помощь"};
        QTest::newRow("taken, in either case")
            << QStringList{"Open", "options", "Print"} << QStringList{"&Open", "o&ptions", "P&rint"};
        QTest::newRow("spaces and digits are skipped")
            << QStringList{"A", "1 a b"} << QStringList{"&A", "1 a &b"};
        QTest::newRow("no free letter") << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
        QTest::newRow("a literal ampersand stays visible")
            << QStringList{"&", "R&D"} << QStringList{"&&", "&R&&D"};
        QTest::newRow("empty") << QStringList{""} << QStringList{""};
    }
    void accessKeys()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(forms::withAccessKeys(captions), marked);
    }

    // A window's buttons and labels share one set of keys, in the order given.
    void controlsShareTheKeys()
    {
        QWidget window;
        auto *print = new QPushButton(QStringLiteral("Печать"), &window);
        auto *size = new QLabel(QStringLiteral("Размер"), &window);
        auto *portrait = new QRadioButton(QStringLiteral("Книжная"), &window);
        auto *again = new QCheckBox(QStringLiteral("Печать ещё"), &window);
        forms::giveAccessKeys({print, size, portrait, again});
        QCOMPARE(print->text(), QStringLiteral("&Печать"));
        QCOMPARE(size->text(), QStringLiteral("&Размер"));
        QCOMPARE(portrait->text(), QStringLiteral("&Книжная"));
        QCOMPARE(again->text(), QStringLiteral("П&ечать ещё"));
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
