// Writes the hand-made seeds of corpus/picture: tiny pictures, each taking the
// decoder down another road (subsampling, progression, restarts, arithmetic
// coding, one or four components), and a cut-off one. Run once; the output is
// committed:  seedgen <dir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Seed {
    const char *name;
    int width, height;
    int components; // 1 grey, 3 colour, 4 CMYK
    bool subsampled;
    bool progressive;
    bool arithmetic;
    int restartRows;
    double keep; // share of the bytes written out; below 1 cuts the picture off
};

// clang-format off
const Seed kSeeds[] = {
//   name                      w   h  comp  2x2    prog   arith  rst  keep
    {"baseline-444.jpg",      16,  8,  3,  false, false, false,  0,  1.0},
    {"baseline-420-odd.jpg",  17,  9,  3,  true,  false, false,  0,  1.0},
    {"progressive.jpg",       16, 16,  3,  true,  true,  false,  0,  1.0},
    {"greyscale.jpg",          8,  8,  1,  false, false, false,  0,  1.0},
    {"restarts.jpg",          24, 16,  3,  false, false, false,  1,  1.0},
    {"arithmetic.jpg",        16,  8,  3,  false, false, true,   0,  1.0},
    {"cmyk.jpg",               8,  8,  4,  false, false, false,  0,  1.0},
    {"truncated.jpg",         16, 16,  3,  true,  true,  false,  0,  0.6},
};
// clang-format on

std::vector<unsigned char> encode(const Seed &s)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(s.width);
    cinfo.image_height = JDIMENSION(s.height);
    cinfo.input_components = s.components;
    cinfo.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    if (s.components == 3) {
        const int f = s.subsampled ? 2 : 1;
        cinfo.comp_info[0].h_samp_factor = f;
        cinfo.comp_info[0].v_samp_factor = f;
    }
    if (s.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = s.arithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = s.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(s.width * s.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < s.components; ++c)
                row[std::size_t(x * s.components + c)] = (unsigned char)((x * 37 + y * 91 + c * 80) & 0xff);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<unsigned char> bytes(out, out + std::size_t(double(outSize) * s.keep));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <dir>\n", argv[0]);
        return 2;
    }
    for (const Seed &s : kSeeds) {
        const std::vector<unsigned char> bytes = encode(s);
        const std::string path = std::string(argv[1]) + "/" + s.name;
        std::FILE *f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    }
    return 0;
}
