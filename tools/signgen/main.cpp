// signgen: draws the sign pictures and the icon set of the catalogue.
//   signgen [--assets DIR] [--sheets DIR] [--section N]...

#include "core/icons.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString assets = QStringLiteral("assets");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--assets") && i + 1 < args.size())
            assets = args[++i];
    }
    QString error;
    if (!signgen::writeIcons(assets + QStringLiteral("/icons"), &error)) {
        std::fprintf(stderr, "signgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
