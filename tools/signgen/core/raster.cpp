#include "core/raster.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace signgen {

QImage supersample(QSize size, int factor, const std::function<void(QPainter &)> &draw, QColor background,
                   int scale)
{
    QImage big(size * factor * scale, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(factor * scale, factor * scale);
        draw(p);
    }
    return boxDownscale(big, factor);
}

QImage boxDownscale(const QImage &source, int factor)
{
    const QImage big = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage small(big.width() / factor, big.height() / factor, QImage::Format_ARGB32_Premultiplied);
    const int n = factor * factor;
    for (int y = 0; y < small.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *in = reinterpret_cast<const QRgb *>(big.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb c = in[x * factor + dx];
                    a += qAlpha(c);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            out[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return small;
}

QImage enlarge(const QImage &image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

namespace {

struct Box {
    std::vector<QRgb> colours; // one entry per pixel, so heavy colours weigh more
};

int channel(QRgb c, int i)
{
    switch (i) {
    case 0:
        return qRed(c);
    case 1:
        return qGreen(c);
    case 2:
        return qBlue(c);
    default:
        return qAlpha(c);
    }
}

QRgb average(const std::vector<QRgb> &colours)
{
    std::array<long, 4> sum{};
    for (QRgb c : colours)
        for (int i = 0; i < 4; ++i)
            sum[i] += channel(c, i);
    const long n = long(colours.size());
    return qRgba(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n),
                 int((sum[3] + n / 2) / n));
}

} // namespace

QImage toIndexed8(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> pixels;
    pixels.reserve(size_t(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(qAlpha(line[x]) == 0 ? 0u : line[x]);
    }

    std::vector<QRgb> table;
    std::map<QRgb, int> distinct;
    for (QRgb c : pixels)
        distinct.emplace(c, 0);
    if (distinct.size() <= 256) {
        for (auto &[c, index] : distinct) {
            index = int(table.size());
            table.push_back(c);
        }
    } else {
        std::vector<Box> boxes{{pixels}};
        while (boxes.size() < 256) {
            // Split the box with the widest channel range at its median.
            int best = -1, bestChannel = 0, bestRange = 0;
            for (int b = 0; b < int(boxes.size()); ++b) {
                for (int i = 0; i < 4; ++i) {
                    auto [lo, hi] =
                        std::minmax_element(boxes[b].colours.begin(), boxes[b].colours.end(),
                                            [i](QRgb l, QRgb r) { return channel(l, i) < channel(r, i); });
                    const int range = channel(*hi, i) - channel(*lo, i);
                    if (range > bestRange) {
                        best = b;
                        bestChannel = i;
                        bestRange = range;
                    }
                }
            }
            if (best < 0)
                break;
            auto &colours = boxes[best].colours;
            std::stable_sort(colours.begin(), colours.end(), [bestChannel](QRgb l, QRgb r) {
                return channel(l, bestChannel) < channel(r, bestChannel);
            });
            const auto mid = colours.begin() + long(colours.size() / 2);
            Box upper{{mid, colours.end()}};
            colours.erase(mid, colours.end());
            boxes.push_back(std::move(upper));
        }
        for (const Box &b : boxes) {
            const QRgb mean = average(b.colours);
            for (QRgb c : b.colours)
                distinct[c] = int(table.size());
            table.push_back(mean);
        }
    }

    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(table.begin(), table.end()));
    size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = uchar(distinct[pixels[i++]]);
    }
    return indexed;
}

} // namespace signgen
