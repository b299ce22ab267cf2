/*
 * Converts between RGBA pixel buffers and JPEG bytes through libjpeg, and picks the JPEG or PNG
 * decoder for image bytes. Encode and Decode check sizes, own the vectors and the ErrorManager,
 * and leave the libjpeg calls to EncodeInto, ReadHeader and DecodeInto. Those helpers return false
 * on failure with the reason in the ErrorManager's message, which goes on to the caller's error
 * string. Decoding goes over the same bytes twice, first for the size alone, so that the limit is
 * checked before any pixel buffer is allocated.
 */
#include "engine/format/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's header wants the standard C declarations first.
#include <jpeglib.h>

namespace Engine {

namespace {

// libjpeg reports errors through its error manager; ours jumps back with the message. Every C++
// object with a destructor lives outside the functions that can jump.
struct ErrorManager {
    // Must stay the first member: OnError receives a pointer to this base and casts it back to the
    // whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return, hence the jump. The message is formatted
// first, since the landing code destroys `info`.
void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Left empty so that libjpeg's warnings are not printed to stderr, which its default handler does.
void OnMessage(j_common_ptr) {}

bool EncodeInto(ErrorManager& errors, int width, int height, const uint8_t* rgb, int quality, unsigned char** out,
                unsigned long* outSize) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    // Must run before the first libjpeg call that can fail, because OnError jumps to whatever
    // `jump` holds.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantization tables within the baseline range of 1 to 255, even at very low
    // quality.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are packed without padding: at width 100, row 10 starts at byte 3000. The
        // const_cast only satisfies libjpeg's row type; the compressor reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Reads the header only; on success fills the size.
bool ReadHeader(ErrorManager& errors, const uint8_t* data, size_t size, int* width, int* height) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from `data` without copying it, so the bytes must outlive `info`.
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

// `rgb` holds width * height * 3 bytes.
bool DecodeInto(ErrorManager& errors, const uint8_t* data, size_t size, uint8_t* rgb, int width, int height) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Has to come after jpeg_read_header, which sets a default, and before jpeg_start_decompress,
    // which fixes the conversion. Grey is expanded to three equal channels.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The caller sized `rgb` from the earlier ReadHeader pass, so a different layout here would
    // write outside it. No libjpeg error is involved, so the message is filled in by hand.
    if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + static_cast<size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

} // namespace

bool Jpeg::LooksLikeJpeg(std::span<const uint8_t> bytes) {
    // The start-of-image marker FF D8 and the first byte of the next marker. The size test comes
    // first, so short or empty input is never indexed.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<uint8_t> Jpeg::Encode(int width, int height, std::span<const uint8_t> rgba, int quality,
                                  std::string* error) {
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) {
        SetError(error, "bad image size");
        return {};
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Extra bytes are accepted and ignored; a 2 x 2 picture needs at least 16.
    if (rgba.size() < pixels * 4) {
        SetError(error, "too few pixel bytes");
        return {};
    }
    std::vector<uint8_t> rgb(pixels * 3);
    // Copies three bytes of every four: pixel 1 goes from bytes 4..6 to bytes 3..5.
    for (size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    ErrorManager errors;
    // Null makes jpeg_mem_dest allocate the buffer with malloc, hence std::free rather than
    // delete[] below.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = EncodeInto(errors, width, height, rgb.data(), std::clamp(quality, 1, 100), &out, &outSize);
    std::vector<uint8_t> result;
    if (ok && out) result.assign(out, out + outSize);
    std::free(out);
    if (!ok) SetError(error, errors.message);
    return result;
}

std::optional<PngImage> Jpeg::Decode(std::span<const uint8_t> bytes, std::string* error, int maxDimension) {
    if (!LooksLikeJpeg(bytes)) {
        SetError(error, "not a JPEG file");
        return std::nullopt;
    }
    ErrorManager errors;
    int width = 0, height = 0;
    if (!ReadHeader(errors, bytes.data(), bytes.size(), &width, &height)) {
        SetError(error, errors.message);
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension) {
        SetError(error, "image too large");
        return std::nullopt;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // At the default limit this can reach 16384 * 16384 * 3 bytes, or 768 MiB, which is why the
    // size check stands before it.
    std::vector<uint8_t> rgb(pixels * 3);
    if (!DecodeInto(errors, bytes.data(), bytes.size(), rgb.data(), width, height)) {
        SetError(error, errors.message);
        return std::nullopt;
    }
    PngImage image;
    image.Width = width;
    image.Height = height;
    image.Rgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        std::memcpy(&image.Rgba[i * 4], &rgb[i * 3], 3);
        image.Rgba[i * 4 + 3] = 255;
    }
    return image;
}

std::optional<PngImage> DecodeImage(std::span<const uint8_t> bytes, std::string* error, int maxDimension) {
    if (Jpeg::LooksLikeJpeg(bytes)) return Jpeg::Decode(bytes, error, maxDimension);
    auto image = Png::Decode(bytes, error);
    // Png::Decode is not given the limit, so a PNG's sides are checked after it has been decoded.
    if (image && (image->Width > maxDimension || image->Height > maxDimension)) {
        SetError(error, "image too large");
        return std::nullopt;
    }
    return image;
}

} // namespace Engine
