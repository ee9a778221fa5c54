// What the print system's test prints: a window, and in it the small
// two-page job (tests/forms/printjob.h) given to forms::print, whose outcome
// it prints on standard output and ends with (0 for Printed).
//
//   printdriver [MODULE]
//
// MODULE is the printing module's file, loaded through forms::print's seam;
// without it, the module is looked for as the program looks for it.

#include "../forms/printjob.h"
#include "forms/application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 2) {
        std::fputs("usage: printdriver [MODULE]\n", stderr);
        return 2;
    }
    // Qt's dialog in Russian, as the program shows it.
    forms::installQtTranslations();
    if (argc == 2)
        forms::setPrintSeam({QString::fromLocal8Bit(argv[1]), QString()});
    QWidget window;
    window.setWindowTitle(QStringLiteral("Печать: проба"));
    window.resize(320, 200);
    window.show();
    int status = 1;
    QTimer::singleShot(0, &window, [&] {
        QString error;
        const forms::PrintOutcome outcome = forms::print(&window, printtest::sampleJob(), &error);
        static const char *const names[] = {"Printed", "Cancelled", "Unavailable", "Failed"};
        std::printf("%s %s\n", names[int(outcome)], qPrintable(error));
        std::fflush(stdout);
        status = outcome == forms::PrintOutcome::Printed ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
