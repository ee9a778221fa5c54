// The program's own start-up, built from the same code as ladevir, leaving
// the event loop at the main window's first painted frame.
//   bench_startup             just that, for timing the whole process
//   bench_startup --memory    and prints "memory <peak kB> <now kB>" at that frame
//   bench_startup --phases    and prints where the time went, phase by phase
//   bench_startup --without-about-box
//                             leaves the about box out: what building it costs
//   bench_startup --mappings  and prints where the resident memory lies at that frame
//   bench_startup --pages N   starts on page N instead, then shows every other
//                             page for the first time, then every page again,
//                             timing each from the switch to its painted frame;
//                             then the decode counts and the memory
//   bench_startup --open about|trainer|large
//                             after the first frame, runs the command that
//                             opens the about box, the trainer or the large
//                             view (of page 1's first sign), and prints
//                             "open WHAT <ns>" at its first painted frame: for
//                             the trainer, its first question, started from
//                             its choice of round as a user would

#include "app/buildsettings.h"
#include "app/largeview.h"
#include "app/startup.h"
#include "app/trainerdialog.h"
#include "firstframe.h"
#include "forms/application.h"
#include "forms/board.h"
#include "forms/pagecontrol.h"
#include "forms/shell.h"
#include "process.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

QList<forms::BoardTile *> tilesOf(QWidget *page)
{
    QList<forms::BoardTile *> tiles;
    for (forms::BoardTile *tile : page->findChildren<forms::BoardTile *>()) {
        if (tile->header())
            tiles << tile;
    }
    return tiles;
}

int decodedOf(QWidget *page)
{
    int n = 0;
    for (const forms::BoardTile *tile : tilesOf(page))
        n += tile->isDecoded() ? 1 : 0;
    return n;
}

// Shows page after page, each time waiting for the painted frame in which all
// of the page's pictures are decoded.
class PageRun
{
public:
    PageRun(TForm1 &form, bool mappings)
        : m_pages(*form.findChild<forms::PageControl *>(QStringLiteral("PageControl1"))), m_mappings(mappings)
    {}

    void start(int firstPage)
    {
        for (int i = 0; i < m_pages.count(); ++i)
            std::printf("name %d %s\n", i + 1, qPrintable(m_pages.tab(i)->text()));
        std::printf("start %d %d/%d\n", firstPage + 1, decodedOf(m_pages.page(firstPage)),
                    int(tilesOf(m_pages.page(firstPage)).size()));
        for (int i = 0; i < m_pages.count(); ++i) {
            if (i != firstPage)
                m_steps.push_back({"first", i});
        }
        for (int i = 0; i < m_pages.count(); ++i)
            m_steps.push_back({"again", (firstPage + 1 + i) % m_pages.count()});
        next();
    }

private:
    struct Step {
        const char *kind;
        int page;
    };

    void next()
    {
        if (m_step == m_steps.size()) {
            finish();
            return;
        }
        const Step step = m_steps[m_step++];
        QWidget *page = m_pages.page(step.page);
        m_timer.start();
        waitForPage(page, [this, step, page] {
            const qint64 ns = m_timer.nsecsElapsed();
            std::printf("%s %d %lld %d/%d\n", step.kind, step.page + 1, static_cast<long long>(ns),
                        decodedOf(page), int(tilesOf(page).size()));
            // Let the loop settle before the next switch.
            QTimer::singleShot(20, [this] { next(); });
        });
        m_pages.setCurrentIndex(step.page);
    }

    // Paints can come in several passes; wait for the one that leaves every
    // picture of the page decoded.
    void waitForPage(QWidget *page, std::function<void()> done)
    {
        bench::afterNextPaint(page, [this, page, done] {
            if (decodedOf(page) == tilesOf(page).size())
                done();
            else
                waitForPage(page, done);
        });
    }

    void finish()
    {
        int tiles = 0, decoded = 0, most = 0;
        long long bitmapBytes = 0;
        const long long pixelBytes = QImage::toPixelFormat(forms::kBitmapFormat).bitsPerPixel() / 8;
        for (int i = 0; i < m_pages.count(); ++i) {
            for (const forms::BoardTile *tile : tilesOf(m_pages.page(i))) {
                ++tiles;
                decoded += tile->isDecoded() ? 1 : 0;
                most = std::max(most, tile->decodeCount());
                bitmapBytes +=
                    tile->isDecoded() ? pixelBytes * tile->header()->width * tile->header()->height : 0;
            }
        }
        std::printf("decodes %d %d %d\n", tiles, decoded, most);
        std::printf("bitmaps %lld\n", bitmapBytes);
        bench::printMemory();
        if (m_mappings)
            bench::printMappings();
        QCoreApplication::exit(0);
    }

    forms::PageControl &m_pages;
    bool m_mappings;
    std::vector<Step> m_steps;
    std::size_t m_step = 0;
    QElapsedTimer m_timer;
};

const char *valueOf(int argc, char **argv, const char *flag)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

int startPage(int argc, char **argv)
{
    const char *page = valueOf(argc, argv, "--pages");
    return page ? std::atoi(page) : 0;
}

// Runs the menu command that opens a window and times it to that window's
// first painted frame; the window opens modally, so it is watched from inside
// its own loop.
class OpenRun
{
public:
    OpenRun(TForm1 &form, QWidget *about, std::string what)
        : m_form(form), m_about(about), m_what(std::move(what))
    {}

    void start()
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
        m_poll.start();
        if (m_what == "large")
            m_form.showLarge(1);
        else
            m_form.findChild<QAction *>(QLatin1String(m_what == "about" ? "N7" : "N10"))->trigger();
    }

private:
    void poll()
    {
        if (m_what == "large") {
            m_poll.stop();
            bench::afterNextPaint(m_form.largeView(), [this] { done(); });
            return;
        }
        if (m_what == "about") {
            if (!m_about->isVisible())
                return;
            m_poll.stop();
            bench::afterNextPaint(m_about, [this] { done(); });
            return;
        }
        TrainerDialog *trainer = m_form.trainer();
        if (!trainer || !trainer->isVisible())
            return;
        m_poll.stop();
        trainer->findChild<QPushButton *>(QStringLiteral("Start"))->click();
        bench::afterNextPaint(trainer->findChild<QWidget *>(QStringLiteral("QuestionPage")),
                              [this] { done(); });
    }

    void done()
    {
        std::printf("open %s %lld\n", m_what.c_str(), static_cast<long long>(m_timer.nsecsElapsed()));
        QCoreApplication::exit(0);
    }

    TForm1 &m_form;
    QWidget *m_about;
    std::string m_what;
    QTimer m_poll;
    QElapsedTimer m_timer;
};

} // namespace

int main(int argc, char **argv)
{
    const bool memory = bench::flagGiven(argc, argv, "--memory");
    const bool mappings = bench::flagGiven(argc, argv, "--mappings");
    const bool withoutAboutBox = bench::flagGiven(argc, argv, "--without-about-box");
    const int pages = startPage(argc, argv);
    const char *open = valueOf(argc, argv, "--open");
    bench::Phases phases(bench::flagGiven(argc, argv, "--phases"));
    int status = 0;
    {
        // As Project1 does it, a step at a time.
        auto app = forms::startApplication(argv[0], ladevirIdentity);
        phases.mark("application");
        forms::DesktopShell shell;
        Windows windows;
        windows.main = makeMainWindow(shell);
        TForm1 &form1 = *windows.main;
        phases.mark("main-window");
        if (!withoutAboutBox)
            windows.about = makeAboutBox(form1);
        phases.mark("about-box");

        PageRun run(form1, mappings);
        OpenRun opening(form1, windows.about.get(), open ? open : "");
        auto &pageControl = *form1.findChild<forms::PageControl *>(QStringLiteral("PageControl1"));
        if (pages >= 1 && pages <= pageControl.count())
            pageControl.setCurrentIndex(pages - 1);
        // Watchdog: a run that never paints must not hang ./dev bench.
        QTimer::singleShot(60000, [] {
            std::fprintf(stderr, "bench_startup: no frame within a minute\n");
            QCoreApplication::exit(3);
        });
        bench::afterNextPaint(&form1, [&] {
            phases.mark("first-frame");
            if (pages >= 1) {
                QTimer::singleShot(20, [&] { run.start(pages - 1); });
                return;
            }
            if (open) {
                QTimer::singleShot(20, [&] { opening.start(); });
                return;
            }
            if (memory)
                bench::printMemory();
            if (mappings)
                bench::printMappings();
            QCoreApplication::exit(0);
        });
        form1.show();
        status = app->exec();
        phases.mark("loop-end");
    }
    phases.mark("teardown");
    phases.print();
    return status;
}
