// Hands each argument to the desktop shell, as the menu commands do, and
// says which platform it ran on: the caller wants a real display.

#include "forms/application.h"
#include "forms/shell.h"

#include <cstdio>

int main(int argc, char **argv)
{
    auto app = forms::startApplication(argv[0]);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    forms::DesktopShell shell;
    for (int i = 1; i < argc; ++i)
        shell.open(QString::fromLocal8Bit(argv[i]));
    return 0;
}
