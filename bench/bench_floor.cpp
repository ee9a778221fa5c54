// The floor: a Qt Widgets application with no window at all, leaving its
// event loop as soon as it enters it. Nothing starts faster.

#include "process.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const bool memory = bench::memoryWanted(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QMetaObject::invokeMethod(
        &app,
        [memory] {
            if (memory)
                bench::printMemory();
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    return app.exec();
}
