// The PDF of the whole catalogue, as «Сохранить в PDF…» makes it: its table
// and its cards, each against the same table with its pictures left out,
// which is what laying out and writing the text costs.

#include "app/printdialog.h"
#include "forms/printout.h"

#include <QApplication>
#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

void makePdf(benchmark::State &state, forms::PrintArrangement arrangement, bool pictures)
{
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        std::vector<forms::PrintEntry> entries = signEntries({});
        if (!pictures)
            for (forms::PrintEntry &e : entries)
                e.paintPicture = nullptr;
        forms::PrintStyle style;
        style.arrangement = arrangement;
        style.page = forms::pageLayout(QPageSize::A4, QPageLayout::Portrait);
        const forms::Printout printout(std::move(entries), style);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!forms::writePdf(printout.job(QStringLiteral("bench")), QStringLiteral("bench"), buffer)) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        bytes = buffer.size();
        pages = printout.pageCount();
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.counters["pdf_bytes"] = double(bytes);
    state.counters["pages"] = pages;
}

void CatalogueTablePdf(benchmark::State &state)
{
    makePdf(state, forms::PrintArrangement::Table, true);
}
void CatalogueCardsPdf(benchmark::State &state)
{
    makePdf(state, forms::PrintArrangement::Cards, true);
}
void CatalogueTableTextAlone(benchmark::State &state)
{
    makePdf(state, forms::PrintArrangement::Table, false);
}

} // namespace

BENCHMARK(CatalogueTablePdf)->Unit(benchmark::kMicrosecond);
BENCHMARK(CatalogueCardsPdf)->Unit(benchmark::kMicrosecond);
BENCHMARK(CatalogueTableTextAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
