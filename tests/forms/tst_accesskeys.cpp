// The access keys the platform gives menu captions.

#include "forms/form.h"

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
};

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
