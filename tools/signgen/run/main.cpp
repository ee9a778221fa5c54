// signgen: draws the sign pictures and the icon set of the catalogue.
//   signgen [--assets DIR] [--sheets DIR] [--section N]... [--no-icons]
// writes DIR/signs/NNN.jpg for the tiles of the chosen sections (all by
// default), DIR/icons/, and a contact sheet per section into the sheets dir.

#include "run/generator.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    signgen::Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--assets") && hasValue) {
            options.assets = args[++i];
        } else if (a == QLatin1String("--sheets") && hasValue) {
            options.sheets = args[++i];
        } else if (a == QLatin1String("--section") && hasValue) {
            bool ok = false;
            const int n = args[++i].toInt(&ok);
            if (!ok || n < 1 || n > 8) {
                std::fprintf(stderr, "signgen: no section %s\n", qPrintable(args[i]));
                return 2;
            }
            options.sections.push_back(n);
        } else if (a == QLatin1String("--no-icons")) {
            options.icons = false;
        } else {
            std::fprintf(stderr,
                         "usage: signgen [--assets DIR] [--sheets DIR] [--section N]... [--no-icons]\n");
            return 2;
        }
    }
    return signgen::generate(options);
}
