// A bare window of the main window's size with a two-menu bar, leaving the
// event loop at its first painted frame: what any such window costs.

#include "firstframe.h"
#include "process.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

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

        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Ладевир РФ 2006"));
        QMenu *file = window.menuBar()->addMenu(QStringLiteral("Файл"));
        file->addAction(QStringLiteral("Выход"), Qt::Key_Escape, &window, &QWidget::close);
        QMenu *help = window.menuBar()->addMenu(QStringLiteral("Помощь"));
        help->addAction(QStringLiteral("О программе"), Qt::Key_F6, &window, [] {});
        window.setCentralWidget(new QWidget);
        window.centralWidget()->setFixedSize(746, 619);
        window.setFixedSize(window.sizeHint());
        window.move(269, -1);
        phases.mark("main-window");

        bench::afterNextPaint(&window, [&] {
            phases.mark("first-frame");
            if (memory)
                bench::printMemory();
            if (mappings)
                bench::printMappings();
            QCoreApplication::exit(0);
        });
        window.show();
        status = app.exec();
        phases.mark("loop-end");
    }
    phases.mark("teardown");
    phases.print();
    return status;
}
