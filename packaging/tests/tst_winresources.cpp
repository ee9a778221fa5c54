// The Windows resources, compiled by mingw's windres into a .res file and
// read back field by field: what a Windows build of the program would carry.

#include "winresources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>

namespace {

// Little-endian fields from a byte array; reading past the end sets a flag
// and yields zeros rather than running off.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes, qsizetype pos = 0) : m_bytes(bytes), m_pos(pos) {}

    bool ok() const { return m_ok; }
    qsizetype pos() const { return m_pos; }
    void seek(qsizetype pos) { m_pos = pos; }
    void align4() { m_pos = (m_pos + 3) & ~qsizetype(3); }

    QByteArrayView take(qsizetype n)
    {
        if (n < 0 || m_pos + n > m_bytes.size()) {
            m_ok = false;
            m_pos = m_bytes.size();
            return {};
        }
        const QByteArrayView out = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return out;
    }
    quint16 u16()
    {
        const QByteArrayView b = take(2);
        return b.size() == 2 ? qFromLittleEndian<quint16>(b.data()) : 0;
    }
    quint32 u32()
    {
        const QByteArrayView b = take(4);
        return b.size() == 4 ? qFromLittleEndian<quint32>(b.data()) : 0;
    }
    // A zero-terminated UTF-16 string.
    QString text()
    {
        QString out;
        while (m_ok && m_pos < m_bytes.size()) {
            const quint16 unit = u16();
            if (unit == 0)
                break;
            out.append(QChar(unit));
        }
        return out;
    }
    // A resource type or name: 0xFFFF and a number ("#16"), or a string.
    QString idOrName()
    {
        if (m_pos + 2 <= m_bytes.size() && qFromLittleEndian<quint16>(m_bytes.data() + m_pos) == 0xFFFF) {
            u16();
            return QStringLiteral("#%1").arg(u16());
        }
        return text();
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos;
    bool m_ok = true;
};

struct Resource {
    QString type;
    QString name;
    quint16 language = 0;
    QByteArray data;
};

// The resources of a .res file, without its leading empty entry.
QList<Resource> readResFile(const QByteArray &file, bool *ok)
{
    QList<Resource> out;
    Reader r(file);
    while (r.ok() && r.pos() < file.size()) {
        const qsizetype start = r.pos();
        const quint32 dataSize = r.u32();
        const quint32 headerSize = r.u32();
        Resource res;
        res.type = r.idOrName();
        res.name = r.idOrName();
        r.align4();
        r.u32(); // data version
        r.u16(); // memory flags
        res.language = r.u16();
        r.seek(start + headerSize);
        res.data = r.take(dataSize).toByteArray();
        r.align4();
        if (res.type != QLatin1String("#0"))
            out.append(res);
    }
    *ok = r.ok();
    return out;
}

// One node of a VS_VERSIONINFO tree.
struct VersionNode {
    QString key;
    bool isText = false;
    QByteArray value;
    QString text;
    QList<VersionNode> children;

    const VersionNode *child(const QString &name) const
    {
        for (const VersionNode &c : children)
            if (c.key == name)
                return &c;
        return nullptr;
    }
};

VersionNode readVersionNode(QByteArrayView data, qsizetype start, bool *ok)
{
    Reader r(data, start);
    VersionNode node;
    const quint16 length = r.u16();
    const quint16 valueLength = r.u16();
    node.isText = r.u16() == 1;
    node.key = r.text();
    r.align4();
    if (node.isText) {
        // The length counts UTF-16 units, the terminator included.
        Reader value(r.take(qsizetype(valueLength) * 2));
        node.text = value.text();
    } else {
        node.value = r.take(valueLength).toByteArray();
    }
    r.align4();
    const qsizetype end = start + length;
    if (length < 6 || end > data.size()) {
        *ok = false;
        return node;
    }
    while (*ok && r.ok() && r.pos() < end) {
        const qsizetype childStart = r.pos();
        node.children.append(readVersionNode(data, childStart, ok));
        const quint16 childLength = Reader(data, childStart).u16();
        if (childLength == 0) {
            *ok = false;
            break;
        }
        r.seek(childStart + childLength);
        r.align4();
    }
    *ok = *ok && r.ok();
    return node;
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestWinResources : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QMap<QString, QList<Resource>> m_compiled; // by script, LADEVIR_RC and LADEVIR_AWKWARD_RC

    // What windres makes of a script; fails the test on any complaint.
    QByteArray windres(const QString &script, const QStringList &format)
    {
        const QString output = m_dir.filePath(QStringLiteral("out"));
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(LADEVIR_WINDRES),
                      QStringList{QStringLiteral("--preprocessor=" LADEVIR_RC_PREPROCESSOR),
                                  QStringLiteral("--preprocessor-arg=-E"),
                                  QStringLiteral("--preprocessor-arg=-xc"),
                                  QStringLiteral("--preprocessor-arg=-DRC_INVOKED")} +
                          format + QStringList{script, output});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            qWarning("windres %s: %s", qPrintable(script), process.readAllStandardError().constData());
            return {};
        }
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const Resource *find(const QString &script, const QString &type, const QString &name) const
    {
        const auto compiled = m_compiled.constFind(script);
        if (compiled == m_compiled.constEnd())
            return nullptr;
        for (const Resource &res : *compiled)
            if (res.type == type && res.name == name)
                return &res;
        return nullptr;
    }

    VersionNode versionInfo(const QString &script) const
    {
        const Resource *res = find(script, QStringLiteral("#16"), QStringLiteral("#1"));
        if (!res)
            return {};
        bool ok = true;
        VersionNode root = readVersionNode(res->data, 0, &ok);
        return ok ? root : VersionNode{};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char *script : {LADEVIR_RC, LADEVIR_AWKWARD_RC}) {
            const QByteArray res = windres(utf8(script), {QStringLiteral("--output-format=res")});
            QVERIFY2(!res.isEmpty(), script);
            bool ok = false;
            m_compiled.insert(utf8(script), readResFile(res, &ok));
            QVERIFY2(ok, "the .res file does not parse");
        }
    }

    // The program is 32-bit: the script must make an object for that target too.
    void compilesToAWin32Object()
    {
        const QByteArray object = windres(QStringLiteral(LADEVIR_RC), {QStringLiteral("--output-format=coff"),
                                                                       QStringLiteral("--target=pe-i386")});
        QVERIFY(object.size() >= 2);
        QCOMPARE(qFromLittleEndian<quint16>(object.constData()), quint16(0x014c)); // IMAGE_FILE_MACHINE_I386
    }

    void everyResourceIsRussian()
    {
        const QList<Resource> &all = m_compiled.value(QStringLiteral(LADEVIR_RC));
        QCOMPARE(all.isEmpty(), false);
        for (const Resource &res : all)
            QCOMPARE(QStringLiteral("%1 %2: %3")
                         .arg(res.type, res.name)
                         .arg(res.language, 4, 16, QLatin1Char('0')),
                     QStringLiteral("%1 %2: 0419").arg(res.type, res.name));
    }

    void fixedVersionInfo()
    {
        const VersionNode root = versionInfo(QStringLiteral(LADEVIR_RC));
        QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
        QCOMPARE(root.value.size(), 52);
        Reader r(root.value);
        QCOMPARE(r.u32(), 0xFEEF04BDu); // signature
        r.u32();                        // structure version
        QCOMPARE(r.u32(), 0x00020000u); // file version 2.0
        QCOMPARE(r.u32(), 0x00000006u); //              .0.6
        QCOMPARE(r.u32(), 0x00020000u); // product version 2.0
        QCOMPARE(r.u32(), 0x00000006u); //                 .0.6
        r.u32();                        // flags mask
        QCOMPARE(r.u32(), 0u);          // flags: none
        QCOMPARE(r.u32(), 0x4u);        // VOS__WINDOWS32
        QCOMPARE(r.u32(), 0x1u);        // VFT_APP
        QCOMPARE(r.u32(), 0u);          // subtype
    }

    void languageAndCodePage()
    {
        const VersionNode root = versionInfo(QStringLiteral(LADEVIR_RC));
        const VersionNode *strings = root.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings);
        QCOMPARE(strings->children.size(), 1);
        QCOMPARE(strings->children.first().key, QStringLiteral("041904E3"));

        const VersionNode *vars = root.child(QStringLiteral("VarFileInfo"));
        QVERIFY(vars);
        const VersionNode *translation = vars->child(QStringLiteral("Translation"));
        QVERIFY(translation);
        QCOMPARE(translation->isText, false);
        QCOMPARE(translation->value, QByteArray("\x19\x04\xe3\x04", 4)); // 0x0419, 1251
    }

    void strings_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("homePage");
        QTest::newRow("build settings")
            << utf8(LADEVIR_RC) << utf8(LADEVIR_MAKER) << utf8(LADEVIR_AUTHOR) << utf8(LADEVIR_HOME);
        QTest::newRow("awkward settings") << utf8(LADEVIR_AWKWARD_RC) << utf8(LADEVIR_AWKWARD_MAKER)
                                          << utf8(LADEVIR_AWKWARD_AUTHOR) << utf8(LADEVIR_AWKWARD_HOME);
    }

    // Every string, exactly: the Cyrillic must survive the trip through the
    // script whatever code page the compiler assumed.
    void strings()
    {
        QFETCH(QString, script);
        QFETCH(QString, maker);
        QFETCH(QString, author);
        QFETCH(QString, homePage);
        const QString product = QStringLiteral("Ладевир РФ 2006");
        const QMap<QString, QString> expected{
            {QStringLiteral("CompanyName"), maker},
            {QStringLiteral("FileDescription"), product},
            {QStringLiteral("FileVersion"), QStringLiteral("2.0.0.6")},
            {QStringLiteral("InternalName"), product},
            {QStringLiteral("LegalCopyright"), QStringLiteral("© 2006 ") + author},
            {QStringLiteral("LegalTrademarks"), maker},
            {QStringLiteral("OriginalFilename"), product},
            {QStringLiteral("ProductName"), product},
            {QStringLiteral("ProductVersion"), QStringLiteral("2.0.0.6")},
            {QStringLiteral("Comments"), homePage},
        };

        const VersionNode root = versionInfo(script);
        const VersionNode *strings = root.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings && !strings->children.isEmpty());
        QMap<QString, QString> actual;
        for (const VersionNode &value : strings->children.first().children) {
            QVERIFY2(value.isText, qPrintable(value.key));
            actual.insert(value.key, value.text);
        }
        QCOMPARE(actual, expected);
    }

    // MAINICON holds the red car at 16, 32, 48, 64 and 256 pixels: at 32 the
    // window icon itself, at 64 its twin and at 256 the generator's large car,
    // kept as a PNG; 16 and 48 are the same car.
    void mainIcon()
    {
        const QString script = QStringLiteral(LADEVIR_RC);
        const Resource *group = find(script, QStringLiteral("#14"), QStringLiteral("MAINICON"));
        QVERIFY(group);

        // Put the icon file back together from the group and its images.
        Reader dir(group->data);
        QCOMPARE(dir.u16(), quint16(0)); // reserved
        QCOMPARE(dir.u16(), quint16(1)); // icon, not cursor
        const quint16 count = dir.u16();
        QByteArray header;
        QByteArray images;
        const qsizetype offset0 = 6 + 16 * count;
        header.append(group->data.first(6));
        QList<int> sizes;
        for (int i = 0; i < count; ++i) {
            const QByteArrayView entry = dir.take(12);
            const quint16 id = dir.u16();
            QVERIFY(dir.ok());
            const Resource *image = find(script, QStringLiteral("#3"), QStringLiteral("#%1").arg(id));
            QVERIFY2(image, qPrintable(QStringLiteral("icon image %1").arg(id)));
            QCOMPARE(qFromLittleEndian<quint32>(entry.data() + 8), quint32(image->data.size()));
            const int size = quint8(entry[0]) ? quint8(entry[0]) : 256;
            sizes.append(size);
            // Windows reads the largest size as a PNG, every other as a bitmap.
            QCOMPARE(image->data.startsWith("\x89PNG\r\n\x1a\n"), size == 256);
            char where[4];
            qToLittleEndian<quint32>(quint32(offset0 + images.size()), where);
            header.append(entry.data(), entry.size());
            header.append(where, 4);
            images.append(image->data);
        }
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<int>{16, 32, 48, 64, 256}));

        QByteArray ico = header + images;
        QBuffer buffer(&ico);
        QImageReader reader(&buffer, "ico");
        // Pixels only: Qt gives a file named @2x a ratio of 2.
        const auto asset = [](const char *path) {
            QImage image =
                QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(1);
            return image;
        };
        const QImage car32 = asset(LADEVIR_CAR32_PNG);
        QVERIFY(!car32.isNull());
        const QMap<int, QImage> exact{
            {32, car32}, {64, asset(LADEVIR_CAR64_PNG)}, {256, asset(LADEVIR_CAR256_PNG)}};
        for (int i = 0; i < count; ++i) {
            QVERIFY(reader.jumpToImage(i));
            QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (exact.contains(image.width())) {
                QCOMPARE(image, exact.value(image.width()));
                continue;
            }
            // Seen at 32 pixels, another size differs from the window icon
            // by a few levels at most: a different picture differs by far more.
            const QImage seen = image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            qint64 difference = 0;
            for (int y = 0; y < 32; ++y) {
                const QRgb *a = reinterpret_cast<const QRgb *>(seen.constScanLine(y));
                const QRgb *b = reinterpret_cast<const QRgb *>(car32.constScanLine(y));
                for (int x = 0; x < 32; ++x)
                    difference += qAbs(qRed(a[x]) - qRed(b[x])) + qAbs(qGreen(a[x]) - qGreen(b[x])) +
                                  qAbs(qBlue(a[x]) - qBlue(b[x])) + qAbs(qAlpha(a[x]) - qAlpha(b[x]));
            }
            const double mean = double(difference) / (32 * 32 * 4);
            QVERIFY2(
                mean < 20,
                qPrintable(QStringLiteral("%1 pixels: mean difference %2").arg(image.width()).arg(mean)));
        }
    }

    // What the manifest declares, element by element: the program's own
    // identity, version 6 of the common controls, the rights it runs with,
    // the Windows versions it knows and its DPI awareness (the one Qt sets
    // at run time). Windows skips an element in a namespace it does not
    // expect there, so each one's namespace is checked too. Where an element
    // repeats, its values are joined in document order.
    void manifest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("value"); // an attribute, "text", or "namespace" alone
        QTest::addColumn<QString>("expected");
        const QString asmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
        const QString asmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
        const QString identity = QStringLiteral("assembly/assemblyIdentity");
        const QString controls = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
        QTest::newRow("own version") << identity << asmV1 << "version"
                                     << "1.0.0.0";
        QTest::newRow("own type") << identity << asmV1 << "type"
                                  << "win32";
        const QList<std::pair<const char *, const char *>> control{
            {"type", "win32"},
            {"name", "Microsoft.Windows.Common-Controls"},
            {"version", "6.0.0.0"},
            {"processorArchitecture", "*"},
            {"publicKeyToken", "6595b64144ccf1df"},
            {"language", "*"},
        };
        for (const auto &[attribute, value] : control)
            QTest::addRow("common controls: %s", attribute) << controls << asmV1 << attribute << value;

        const QString level =
            QStringLiteral("assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
        QTest::newRow("rights") << level << asmV3 << "level"
                                << "asInvoker";
        QTest::newRow("no UI access") << level << asmV3 << "uiAccess"
                                      << "false";

        // Windows 7, 8, 8.1, and 10 with 11.
        QTest::newRow("supported Windows")
            << "assembly/compatibility/application/supportedOS"
            << "urn:schemas-microsoft-com:compatibility.v1"
            << "Id"
            << "{35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} "
               "{1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";

        const QString settings = QStringLiteral("assembly/application/windowsSettings/");
        QTest::newRow("settings") << "assembly/application/windowsSettings" << asmV3 << "namespace"
                                  << "";
        // Before Windows 10 1607: per monitor on 8.1, system-wide on 7.
        QTest::newRow("DPI, older Windows") << settings + "dpiAware"
                                            << "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
                                            << "text"
                                            << "true/pm";
        QTest::newRow("DPI") << settings + "dpiAwareness"
                             << "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
                             << "text"
                             << "PerMonitorV2, PerMonitor";
    }
    void manifest()
    {
        QFETCH(QString, path);
        QFETCH(QString, ns);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const Resource *res = find(QStringLiteral(LADEVIR_RC), QStringLiteral("#24"), QStringLiteral("#1"));
        QVERIFY(res);
        QXmlStreamReader xml(res->data);
        QStringList at;
        QStringList found;
        QStringList namespaces;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                at.append(xml.name().toString());
                if (at.join(u'/') != path)
                    continue;
                namespaces.append(xml.namespaceUri().toString());
                if (value == QLatin1String("text"))
                    found.append(xml.readElementText().trimmed());
                else
                    found.append(xml.attributes().value(value).toString());
                if (xml.isEndElement())
                    at.removeLast();
            } else if (token == QXmlStreamReader::EndElement) {
                at.removeLast();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(!found.isEmpty(), qPrintable(QStringLiteral("no %1 in the manifest").arg(path)));
        namespaces.removeDuplicates();
        QCOMPARE(namespaces, QStringList{ns});
        if (value != QLatin1String("namespace"))
            QCOMPARE(found.join(u' '), expected);
    }
};

QTEST_MAIN(TestWinResources)
#include "tst_winresources.moc"
