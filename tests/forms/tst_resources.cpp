// Resources read where they lie, and the tables' UTF-8 text.

#include "forms/resources.h"

#include <QResource>
#include <QtTest>

using namespace std::string_view_literals;

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    // Not a copy: the very bytes the executable holds.
    void anUncompressedResourceIsReadInPlace()
    {
        const QString name = QStringLiteral(":/fixtures/plain.txt");
        const std::span<const std::byte> bytes = forms::resourceBytes(name);
        const QResource resource(name);
        QCOMPARE(static_cast<const void *>(bytes.data()), static_cast<const void *>(resource.data()));
        QCOMPARE(qint64(bytes.size()), resource.size());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())),
                 QByteArray("Знак 1.1\n"));
    }

    // What cannot be read in place is no picture at all, rather than
    // compressed bytes handed on as if they were one.
    void noBytesWhereTheyCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << ":/fixtures/absent.txt";
        QTest::newRow("a folder") << ":/fixtures";
        QTest::newRow("compressed") << ":/squeezed/squeezable.txt";
    }
    void noBytesWhereTheyCannotBeRead()
    {
        QFETCH(QString, name);
        if (name.startsWith(QLatin1String(":/squeezed")))
            QVERIFY(QResource(name).compressionAlgorithm() != QResource::NoCompression);
        QVERIFY(forms::resourceBytes(name).empty());
    }

    void utf8Text_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::newRow("all") << QStringLiteral("Рис. 1.1 ё") << 0 << -1;
        QTest::newRow("a part: only its own bytes, no terminator to rely on")
            << QStringLiteral("1.1") << 8 << 3;
        QTest::newRow("empty") << QString() << 0 << 0;
    }
    void utf8Text()
    {
        QFETCH(QString, expected);
        QFETCH(int, from);
        QFETCH(int, length);
        constexpr std::string_view text = "Рис. 1.1 ё"sv;
        QCOMPARE(
            forms::fromUtf8(text.substr(std::size_t(from), length < 0 ? text.npos : std::size_t(length))),
            expected);
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
