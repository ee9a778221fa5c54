#include "rawjpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace bench {
namespace {

struct Failure {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<Failure *>(cinfo->err)->jump, 1);
}

struct Source {
    jpeg_decompress_struct cinfo;
    Failure err;
    explicit Source(std::span<const std::byte> jpeg)
    {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = fail;
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.data()),
                     static_cast<unsigned long>(jpeg.size()));
    }
    ~Source() { jpeg_destroy_decompress(&cinfo); }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
};

bool decode(Source &s, J_COLOR_SPACE space, std::vector<unsigned char> &rgb, std::size_t offset)
{
    if (setjmp(s.err.jump))
        return false;
    jpeg_read_header(&s.cinfo, TRUE);
    s.cinfo.out_color_space = space;
    jpeg_start_decompress(&s.cinfo);
    const std::size_t stride = std::size_t(s.cinfo.output_width) * std::size_t(s.cinfo.output_components);
    const std::size_t size = stride * s.cinfo.output_height;
    if (rgb.size() < offset + size)
        rgb.resize(offset + size);
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW row = rgb.data() + offset + std::size_t(s.cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

bool header(Source &s, int &width, int &height)
{
    if (setjmp(s.err.jump))
        return false;
    jpeg_read_header(&s.cinfo, TRUE);
    width = int(s.cinfo.image_width);
    height = int(s.cinfo.image_height);
    return true;
}

} // namespace

bool decodeRawRgb(std::span<const std::byte> jpeg, std::vector<unsigned char> &rgb)
{
    Source s(jpeg);
    return decode(s, JCS_RGB, rgb, 0);
}

bool decodeRawBgrx(std::span<const std::byte> jpeg, std::vector<unsigned char> &bgrx, std::size_t offset)
{
    Source s(jpeg);
    return decode(s, JCS_EXT_BGRX, bgrx, offset);
}

bool readRawHeader(std::span<const std::byte> jpeg, int &width, int &height)
{
    Source s(jpeg);
    return header(s, width, height);
}

} // namespace bench
