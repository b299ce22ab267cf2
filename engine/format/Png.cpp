/*
 * Converts between PNG bytes in memory and RGBA pixels with 8 bits per channel, using libpng.
 * Encode and Decode check their input, create the libpng structs and own the buffers, while
 * RunEncode and RunDecode make the calls that can jump out on an error. Data passes through
 * callbacks that read from a span or append to a vector. A failure ends in OnError, which stores
 * the message in an ErrorState on the caller's stack and jumps back, so the caller can still
 * destroy the structs before it reports the text.
 */
#include "engine/format/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

// libpng reports errors by longjmp; every C++ object that must be cleaned up lives outside the
// functions that can jump, and the jumping functions keep no objects with destructors.
struct ErrorState {
    // Holds a copy, cut to 255 characters plus the terminator, so the text stays readable after
    // the jump and after the libpng structs are destroyed.
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    if (state) std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown error");
    // An error handler must not return to libpng. This lands at the setjmp in RunDecode or
    // RunEncode, which then returns false.
    png_longjmp(png, 1);
}

// Passing an empty handler keeps libpng from printing warnings to stderr, its default; the
// operation simply goes on.
void OnWarning(png_structp, png_const_charp) {}

struct ReadSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    // The offset grows only by lengths that passed this test, so it never exceeds size and the
    // subtraction cannot wrap. With size 100 and offset 90, a request for 11 bytes fails.
    if (length > source->size - source->offset) png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushBytes(png_structp) {}

// Returns false after a libpng error; `rows` must already point into `pixels`.
bool RunDecode(png_structp png, png_infop info, ReadSource* source, ErrorState*, std::vector<uint8_t>* pixels,
               std::vector<png_bytep>* rows, int* width, int* height, const char** limitError) {
    // Has to run before the libpng calls below, since an error in them resumes here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, ReadBytes);
    png_set_user_limits(png, Png::MaxDimension, Png::MaxDimension);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(Png::MaxDimension) || h > static_cast<png_uint_32>(Png::MaxDimension)) {
        *limitError = "image size out of range";
        return false;
    }
    // The transforms up to the filler bring each colour type to four 8-bit channels. They must be
    // set after png_read_info, which supplies the type and depth, and before png_read_update_info,
    // which applies them to the row layout.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque alpha is added only if neither the colour type nor a tRNS chunk supplies one. Plain
    // RGB goes from 3 to 4 bytes per pixel this way.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms the transforms gave 4 bytes per pixel before the buffer is sized on that basis: a
    // width of 5 must give rows of 20 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        *limitError = "unsupported pixel layout";
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    // Resizing here may throw bad_alloc across no libpng frame: it happens before any jump can.
    pixels->resize(static_cast<size_t>(w) * h * 4);
    rows->resize(h);
    // Pointers are taken only after the resize, which may move the storage. At width 3, row 2
    // starts at byte 24.
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels->data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows->data());
    // Reads the chunks after the pixels too, so an error there also fails the decode.
    png_read_end(png, nullptr);
    return true;
}

bool RunEncode(png_structp png, png_infop info, std::vector<uint8_t>* out, int width, int height,
               std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, WriteBytes, FlushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    return true;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

} // namespace

std::vector<uint8_t> Png::Encode(int width, int height, std::span<const uint8_t> rgba, std::string* error) {
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) {
        SetError(error, "PNG encode: size out of range");
        return {};
    }
    // Widening before multiplying keeps the product out of int arithmetic. A 2 by 3 image needs 24
    // bytes; extra input bytes are ignored.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() < needed) {
        SetError(error, "PNG encode: " + std::to_string(rgba.size()) + " bytes given, " + std::to_string(needed) + " needed");
        return {};
    }
    ErrorState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) {
        SetError(error, "PNG encode: out of memory");
        return {};
    }
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4); // libpng only reads them
    const bool ok = info && RunEncode(png, info, &out, width, height, &rows);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok) {
        // An empty message here means the info struct could not be created, as no libpng error was
        // recorded.
        SetError(error, std::string("PNG encode: ") + (state.message[0] ? state.message : "out of memory"));
        return {};
    }
    return out;
}

std::optional<PngImage> Png::Decode(std::span<const uint8_t> bytes, std::string* error) {
    // The length test comes first so that the signature check has 8 bytes to read. Those bytes are
    // not consumed: the source starts at offset 0 and libpng reads them again.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        SetError(error, "PNG decode: not a PNG file");
        return std::nullopt;
    }
    ErrorState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) {
        SetError(error, "PNG decode: out of memory");
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    ReadSource source{bytes.data(), bytes.size(), 0};
    PngImage image;
    std::vector<png_bytep> rows;
    const char* limitError = nullptr;
    bool ok = false;
    if (info) {
        try {
            ok = RunDecode(png, info, &source, &state, &image.Rgba, &rows, &image.Width, &image.Height, &limitError);
        } catch (const std::bad_alloc&) {
            limitError = "out of memory";
        }
    }
    // Reached after success, a libpng error and a caught bad_alloc alike, so the structs are freed
    // on each of these paths.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        SetError(error, std::string("PNG decode: ") +
                            (limitError ? limitError : state.message[0] ? state.message : "out of memory"));
        return std::nullopt;
    }
    return image;
}

} // namespace Engine
