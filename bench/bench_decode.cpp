// The sign pictures and show sign, timed: our tile's decoder against the bare
// library and against Qt's own image reader; show sign into the real boxes
// and into boxes that do nothing.

#include "app/startup.h"
#include "forms/jpeg.h"
#include "forms/picture.h"
#include "forms/shell.h"
#include "pictures.h"
#include "rawjpeg.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const std::vector<bench::Picture> &pictures()
{
    static const std::vector<bench::Picture> all = bench::signPictures();
    return all;
}

QByteArray bytesOf(const bench::Picture &picture)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(picture.jpeg.data()),
                                   qsizetype(picture.jpeg.size()));
}

// False, and the benchmark marked as skipped, while no picture is built in.
bool ready(benchmark::State &state)
{
    if (pictures().empty()) {
        state.SkipWithError("no sign pictures built in yet");
        return false;
    }
    return true;
}

void count(benchmark::State &state)
{
    std::int64_t bytes = 0;
    for (const bench::Picture &p : pictures())
        bytes += std::int64_t(p.jpeg.size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(pictures().size()));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["pictures"] = double(pictures().size());
    state.counters["jpeg_bytes"] = double(bytes);
}

void ReadHeaders(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures())
            benchmark::DoNotOptimize(forms::readJpegHeader(p.jpeg));
    }
    count(state);
}

void ReadHeadersRaw(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures()) {
            int w = 0, h = 0;
            benchmark::DoNotOptimize(bench::readRawHeader(p.jpeg, w, h));
            benchmark::DoNotOptimize(w + h);
        }
    }
    count(state);
}

// What a tile does on its first paint: a bitmap of the header's size in the
// tiles' format, filled by the library in the bitmap's own pixel order.
void DecodeTile(benchmark::State &state)
{
    if (!ready(state))
        return;
    std::vector<forms::JpegHeader> headers;
    for (const bench::Picture &p : pictures())
        headers.push_back(forms::readJpegHeader(p.jpeg).value_or(forms::JpegHeader{}));
    for (auto _ : state) {
        for (std::size_t i = 0; i < pictures().size(); ++i) {
            QImage bitmap = forms::newBitmap(headers[i].width, headers[i].height, forms::kBitmapFormat);
            if (!forms::decodeJpeg(pictures()[i].jpeg, bitmap)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
            benchmark::DoNotOptimize(bitmap.constBits());
        }
    }
    count(state);
}

// The limit: packed RGB into one buffer that is never given back.
void DecodeRawRgb(benchmark::State &state)
{
    if (!ready(state))
        return;
    std::vector<unsigned char> rgb;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures()) {
            if (!bench::decodeRawRgb(p.jpeg, rgb)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
            benchmark::DoNotOptimize(rgb.data());
        }
    }
    count(state);
}

// The limit again, in the tile's pixel order: four bytes a pixel, into rows
// on 16-byte boundaries as in a bitmap (argument 0) or 4 bytes off them (4).
void DecodeRawBgrx(benchmark::State &state)
{
    if (!ready(state))
        return;
    const auto offset = std::size_t(state.range(0));
    std::vector<unsigned char> bgrx;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures()) {
            if (!bench::decodeRawBgrx(p.jpeg, bgrx, offset)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
            benchmark::DoNotOptimize(bgrx.data());
        }
    }
    count(state);
}

// What a Qt program would write instead.
void DecodeQImageFromData(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures()) {
            const QImage image = QImage::fromData(bytesOf(p), "JPG");
            if (image.isNull()) {
                state.SkipWithError("Qt's reader could not read a picture");
                return;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    count(state);
}

void DecodeQImageReader(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures()) {
            QByteArray bytes = bytesOf(p);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpeg");
            const QImage image = reader.read();
            if (image.isNull()) {
                state.SkipWithError("Qt's reader could not read a picture");
                return;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    count(state);
}

struct NullShell final : forms::Shell {
    void open(const QString &) override {}
};

TForm1 *g_form = nullptr;

// Every tile's click, once: into the window's eight memos.
void ShowSignMemos(benchmark::State &state)
{
    for (auto _ : state) {
        for (int tile = 1; tile <= catalogue::kTileCount; ++tile)
            g_form->showSign(tile);
    }
    state.SetItemsProcessed(state.iterations() * catalogue::kTileCount);
}

// The catalogue's share alone: each tile's lines made and dropped.
void SignTextAlone(benchmark::State &state)
{
    for (auto _ : state) {
        for (int tile = 1; tile <= catalogue::kTileCount; ++tile)
            benchmark::DoNotOptimize(catalogue::signText(tile));
    }
    state.SetItemsProcessed(state.iterations() * catalogue::kTileCount);
}

// The twins at twice the size, which the tiles decode instead on a screen
// above ratio 1: the tile path against the bare library again.
const std::vector<bench::Picture> &pictures2x()
{
    static const std::vector<bench::Picture> all = bench::signPictures(2);
    return all;
}

void DecodeTile2x(benchmark::State &state)
{
    if (pictures2x().empty()) {
        state.SkipWithError("no 2x pictures built in");
        return;
    }
    std::vector<forms::JpegHeader> headers;
    for (const bench::Picture &p : pictures2x())
        headers.push_back(forms::readJpegHeader(p.jpeg).value_or(forms::JpegHeader{}));
    for (auto _ : state) {
        for (std::size_t i = 0; i < pictures2x().size(); ++i) {
            QImage bitmap = forms::newBitmap(headers[i].width, headers[i].height, forms::kBitmapFormat);
            if (!forms::decodeJpeg(pictures2x()[i].jpeg, bitmap)) {
                state.SkipWithError("a 2x picture did not decode");
                return;
            }
            benchmark::DoNotOptimize(bitmap.constBits());
        }
    }
    state.counters["pictures"] = double(pictures2x().size());
}

void DecodeRawRgb2x(benchmark::State &state)
{
    if (pictures2x().empty()) {
        state.SkipWithError("no 2x pictures built in");
        return;
    }
    std::vector<unsigned char> rgb;
    for (auto _ : state) {
        for (const bench::Picture &p : pictures2x()) {
            if (!bench::decodeRawRgb(p.jpeg, rgb)) {
                state.SkipWithError("a 2x picture did not decode");
                return;
            }
            benchmark::DoNotOptimize(rgb.data());
        }
    }
    state.counters["pictures"] = double(pictures2x().size());
}

} // namespace

BENCHMARK(ReadHeaders)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadHeadersRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeRawRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeRawBgrx)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeQImageFromData)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeQImageReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowSignMemos)->Unit(benchmark::kMicrosecond);
BENCHMARK(SignTextAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeTile2x)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeRawRgb2x)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    NullShell shell;
    const std::unique_ptr<TForm1> form = makeMainWindow(shell);
    form->show();
    QCoreApplication::processEvents();
    g_form = form.get();

    benchmark::AddCustomContext("sign pictures", std::to_string(pictures().size()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
