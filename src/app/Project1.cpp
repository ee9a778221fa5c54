#include "app/buildsettings.h"
#include "app/startup.h"
#include "forms/application.h"
#include "forms/shell.h"

int main(int, char **argv)
{
    auto app = forms::startApplication(argv[0], ladevirIdentity);
    forms::DesktopShell shell;
    const Windows windows = makeWindows(shell);
    windows.main->show();
    return app->exec();
}
