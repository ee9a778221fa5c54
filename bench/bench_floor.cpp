// The floor: a Qt Widgets application with no window at all, leaving its
// event loop as soon as it enters it. Nothing starts faster.

#include "process.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const bool memory = bench::flagGiven(argc, argv, "--memory");
    const bool mappings = bench::flagGiven(argc, argv, "--mappings");
    bench::Phases phases(bench::flagGiven(argc, argv, "--phases"));
    int status = 0;
    {
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        phases.mark("application");
        QMetaObject::invokeMethod(
            &app,
            [&] {
                phases.mark("first-frame"); // there is none: this is the loop's first turn
                if (memory)
                    bench::printMemory();
                if (mappings)
                    bench::printMappings();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        status = app.exec();
        phases.mark("loop-end");
    }
    phases.mark("teardown");
    phases.print();
    return status;
}
