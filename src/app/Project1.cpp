#include "Unit1.h"
#include "Unit2.h"

#include "application.h"
#include "identity.h"
#include "shell.h"

int main(int, char **argv)
{
    auto app = forms::startApplication(argv[0], ladevirIdentity);
    forms::installFontSubstitutes();

    forms::DesktopShell shell;
    TForm1 form1(shell);
    TForm2 form2(&form1); // the main window's dialog, hidden until "О программе"
    form1.setAboutBox(&form2);
    form1.show();
    return app->exec();
}
