#include "app/Unit1.h"
#include "app/Unit2.h"

#include "app/buildsettings.h"
#include "forms/application.h"
#include "forms/shell.h"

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
