#include "Unit1.h"

#include "application.h"
#include "shell.h"

int main(int, char **argv)
{
    auto app = forms::startApplication(argv[0]);
    forms::installFontSubstitutes();

    forms::DesktopShell shell;
    TForm1 form1(shell);
    form1.show();
    return app->exec();
}
