// signgen: draws the sign pictures and the window's own pictures.
//   signgen [--assets DIR] [--sheets DIR] [--section N]... [--no-icons]
// writes DIR/signs/NNN.jpg and its twin at twice the size, NNN@2x.jpg, and
// the vectors DIR/vectors/NNN.svgz, for the tiles of the chosen sections (all
// by default); DIR/icons/ and DIR/about.jpg with their twins; and contact
// sheets of each section, at 1x, at 2x and as vectors, into the sheets dir.

#include "run/generator.h"

#include "catalogue/catalogue.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A command line that cannot be run: why, then the usage, and exit code 2.
int misuse(const QCommandLineParser &parser, const QString &why)
{
    std::fprintf(stderr, "signgen: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("signgen"));

    signgen::Options options;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the sign pictures, the icons and the about box's pictures, each with its "
                       "twin at twice the size, the sign pictures as vectors, and the sections' contact "
                       "sheets."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption assets(
        QStringLiteral("assets"),
        QStringLiteral("Write the pictures under <dir> (default: %1).").arg(options.assets),
        QStringLiteral("dir"));
    const QCommandLineOption sheets(
        QStringLiteral("sheets"),
        QStringLiteral("Write the contact sheets into <dir> (default: %1).").arg(options.sheets),
        QStringLiteral("dir"));
    const QCommandLineOption section(
        QStringLiteral("section"),
        QStringLiteral("Draw only section <n>, 1 to %1; repeatable (default: all).")
            .arg(catalogue::kSectionCount),
        QStringLiteral("n"));
    const QCommandLineOption noIcons(QStringLiteral("no-icons"),
                                     QStringLiteral("Leave the icons and the about box's pictures alone."));
    parser.addOptions({help, assets, sheets, section, noIcons});

    if (!parser.parse(app.arguments()))
        return misuse(parser, parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return misuse(parser,
                      QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    if (parser.isSet(assets))
        options.assets = parser.value(assets);
    if (parser.isSet(sheets))
        options.sheets = parser.value(sheets);
    for (const QString &value : parser.values(section)) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > catalogue::kSectionCount)
            return misuse(parser, QStringLiteral("no section %1").arg(value));
        options.sections.push_back(n);
    }
    options.icons = !parser.isSet(noIcons);
    return signgen::generate(options);
}
