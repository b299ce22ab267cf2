/*
 * Tests names by their characters alone and returns the first broken rule as text, without
 * touching the file system.
 */
#include "platform/storage/ObjectKey.h"

namespace Platform {

std::string ObjectKey::Validate(std::string_view key) {
    if (key.empty()) return "the key is empty";
    if (key.size() > 1024) return "the key is longer than 1024 bytes";
    if (key.front() == '/') return "the key is an absolute path";
    if (key.back() == '/') return "the key ends with '/'";
    // Unsigned, so the bytes of UTF-8 letters above 0x7f do not turn negative and count as control
    // characters.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return "the key holds a control character";
        if (c == '\\') return "the key holds a backslash";
    }
    std::size_t start = 0;
    // Takes one segment per turn. "a/../b" is refused at its second segment, while "a..b" passes,
    // because only a whole segment of dots counts.
    while (start <= key.size()) {
        const std::size_t end = key.find('/', start);
        const std::string_view segment = key.substr(start, end == std::string_view::npos ? key.size() - start : end - start);
        if (segment.empty()) return "the key holds an empty segment";
        if (segment == "." || segment == "..") return "the key holds a '.' or '..' segment";
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

std::string ObjectKey::ValidateBucket(std::string_view bucket) {
    if (bucket.size() < 3 || bucket.size() > 63) return "the bucket name must have 3 to 63 characters";
    auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    for (char c : bucket)
        if (!alnum(c) && c != '.' && c != '-') return "the bucket name holds a character other than a-z, 0-9, '.', '-'";
    if (!alnum(bucket.front()) || !alnum(bucket.back())) return "the bucket name must begin and end with a letter or digit";
    // Single dots are fine inside a name, as in "my.bucket"; two in a row are not.
    if (bucket.find("..") != std::string_view::npos) return "the bucket name holds '..'";
    return {};
}

} // namespace Platform
