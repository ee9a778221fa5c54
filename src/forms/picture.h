#pragma once

#include "forms/jpeg.h"

#include <QImage>
#include <QPoint>
#include <QSemaphore>
#include <QSize>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace forms {

// How a decoded picture is held: in 24 bits, a quarter less than in 32, and
// drawn onto the window just as exactly and hardly slower.
inline constexpr QImage::Format kBitmapFormat = QImage::Format_RGB888;

// A JPEG at its designed pixel size and, for high-density screens, its twin
// at twice that, both kept where their bytes already lie (they must outlive
// the picture). Nothing is read until it is needed: the header when the
// picture's size is first asked for, the twin's only when a high-density
// paint wants it. The picture is decoded the first time it is asked for,
// once: the twin above a device-pixel ratio of 1, the designed one at 1. A
// damaged picture decodes to nothing, and stays so.
class Picture
{
public:
    // Where the bytes lie, found on first need: scale 1 for the designed
    // picture, 2 for its twin; empty when there is none.
    using Source = std::function<std::span<const std::byte>(int scale)>;

    explicit Picture(Source source = {});
    // A twin that is not exactly twice the designed size is ignored.
    explicit Picture(std::span<const std::byte> jpeg, std::span<const std::byte> jpeg2x = {});

    const std::optional<JpegHeader> &header() const;
    // In logical pixels: the designed picture's own size; 0 x 0 when there
    // is no readable header.
    QSize size() const
    {
        const std::optional<JpegHeader> &h = header();
        return h ? QSize(h->width, h->height) : QSize(0, 0);
    }
    bool hasTwin() const { return !twin().empty(); }

    // The decoded bitmap, decoded for `ratio` if it has not been yet: the
    // twin has a device-pixel ratio of 2. Null if the picture is damaged.
    const QImage &bitmap(qreal ratio = 1);
    bool isDecoded() const { return m_decodes > 0; }
    // Whether a paint would decode it now: not decoded yet, and with a header.
    bool awaitsDecoding() const { return m_decodes == 0 && header(); }
    int decodeCount() const { return m_decodes; }
    // 1 or 2 once decoded (the twin is 2); 0 before, or when it failed.
    int decodedScale() const { return m_bitmap.isNull() ? 0 : int(m_bitmap.devicePixelRatio()); }

    // Draws the picture with its top-left corner at `at` (logical pixels),
    // decoded for the painter's ratio on first use. At exactly the bitmap's
    // ratio it lands pixel for pixel; at others (the twin at 1.5) it is
    // scaled smoothly to the logical size. False when there is nothing to draw.
    bool paint(QPainter &painter, QPoint at);

private:
    // The twin's bytes once its header has shown it fit; empty otherwise.
    std::span<const std::byte> twin() const;

    Source m_source;
    mutable std::span<const std::byte> m_jpeg, m_jpeg2x;
    mutable std::optional<JpegHeader> m_header;
    mutable bool m_headerRead = false, m_twinRead = false;
    QImage m_bitmap;
    int m_decodes = 0;
};

// Decodes pictures for `ratio`, each at most once as bitmap() does: several
// at a time on the application's thread pool when there are enough of them
// to repay it. start() hands them to helper threads and returns at once, so
// that the caller goes on meanwhile; finish() decodes what no helper has
// taken yet and waits for the helpers. Each picture must be in the list
// once, and until finish() returns nothing else may decode or draw them.
class DecodeBatch
{
public:
    DecodeBatch() = default;
    DecodeBatch(const DecodeBatch &) = delete;
    DecodeBatch &operator=(const DecodeBatch &) = delete;
    // Waits for the helpers; what none of them has begun is left undecoded.
    ~DecodeBatch();

    // Finishes the batch before, if one is still running.
    void start(std::vector<Picture *> pictures, qreal ratio);
    void finish();

private:
    void decodeNext();

    std::vector<Picture *> m_pictures;
    qreal m_ratio = 1;
    std::atomic<std::size_t> m_next{0};
    QSemaphore m_helpersDone;
    int m_helpers = 0;
};

// A batch started and finished at once.
void decodeTogether(std::vector<Picture *> pictures, qreal ratio);

} // namespace forms
