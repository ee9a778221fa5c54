#include "forms/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace forms {
namespace {

// libjpeg's own handler calls exit(); ours jumps back to the caller instead.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // Level -1 is a warning about corrupt data: treat it as the failure it is.
    if (level < 0)
        std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// mingw's runtime has no std::aligned_alloc; Windows has its own pair.
#ifdef _WIN32
void *allocAligned(std::size_t align, std::size_t size)
{
    return _aligned_malloc(size, align);
}
void freeAligned(void *block)
{
    _aligned_free(block);
}
#else
void *allocAligned(std::size_t align, std::size_t size)
{
    return std::aligned_alloc(align, size);
}
void freeAligned(void *block)
{
    std::free(block);
}
#endif

// The library writes pixels in the bitmap's own byte order: no second pass.
constexpr J_COLOR_SPACE kRgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The bytes of a pixel in a bitmap the decoder can fill; 0 for any other format.
int bytesPerPixel(QImage::Format format)
{
    return format == QImage::Format_RGB32 ? 4 : format == QImage::Format_RGB888 ? 3 : 0;
}

// A decompressor over a memory buffer. Only plain data lives in the frames
// that longjmp may cross.
struct Decompressor {
    jpeg_decompress_struct cinfo;
    ErrorManager err;

    explicit Decompressor(std::span<const std::byte> data)
    {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = onError;
        err.pub.emit_message = onMessage;
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

bool readHeaderInto(Decompressor &d, JpegHeader &out)
{
    if (setjmp(d.err.jump))
        return false;
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    out.width = int(d.cinfo.image_width);
    out.height = int(d.cinfo.image_height);
    out.greyscale = d.cinfo.jpeg_color_space == JCS_GRAYSCALE;
    out.progressive = jpeg_has_multiple_scans(&d.cinfo);
    return true;
}

bool decodeInto(Decompressor &d, J_COLOR_SPACE order, unsigned char *bits, std::size_t bytesPerLine,
                int width, int height)
{
    if (setjmp(d.err.jump))
        return false;
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (int(d.cinfo.image_width) != width || int(d.cinfo.image_height) != height)
        return false;
    d.cinfo.out_color_space = order;
    jpeg_start_decompress(&d.cinfo);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = bits + std::size_t(d.cinfo.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

QImage newBitmap(int width, int height, QImage::Format format)
{
    const int pixelBytes = bytesPerPixel(format);
    if (width <= 0 || height <= 0 || pixelBytes == 0)
        return {};
    constexpr std::size_t kAlign = 16, kOffset = 4;
    const std::size_t stride = (std::size_t(width) * std::size_t(pixelBytes) + kAlign - 1) / kAlign * kAlign;
    auto *block = static_cast<unsigned char *>(allocAligned(kAlign, stride * std::size_t(height) + kAlign));
    if (!block)
        return {};
    const QImageCleanupFunction release = [](void *b) { freeAligned(b); };
    return QImage(block + kOffset, width, height, qsizetype(stride), format, release, block);
}

std::optional<JpegHeader> readJpegHeader(std::span<const std::byte> data)
{
    if (data.empty())
        return std::nullopt;
    Decompressor d(data);
    JpegHeader header;
    if (!readHeaderInto(d, header) || header.width <= 0 || header.height <= 0)
        return std::nullopt;
    return header;
}

bool decodeJpeg(std::span<const std::byte> data, QImage &image)
{
    if (data.empty() || image.isNull() || bytesPerPixel(image.format()) == 0)
        return false;
    // Packed RGB is the byte order of RGB888 on any machine.
    const J_COLOR_SPACE order = image.format() == QImage::Format_RGB888 ? JCS_RGB : kRgb32Order;
    Decompressor d(data);
    return decodeInto(d, order, image.bits(), std::size_t(image.bytesPerLine()), image.width(),
                      image.height());
}

} // namespace forms
