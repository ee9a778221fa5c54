#include "Unit1.h"

#include "application.h"

int main(int, char **argv)
{
    auto app = forms::startApplication(argv[0]);
    forms::installFontSubstitutes();

    TForm1 form1;
    form1.show();
    return app->exec();
}
