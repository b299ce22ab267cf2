#pragma once
// Slash-separated node paths of the realtime database ("users/<id>/Friends") and object paths of
// the file storage ("uploads/<id>.jpg"), checked before anything touches data or the disk.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class DatabasePath {
public:
    // Splits on '/', dropping empty segments (leading, trailing and doubled slashes). False when a
    // key holds a character the database refuses: '.', '#', '$', '[', ']' or a control character.
    static bool TryParse(std::string_view path, std::vector<std::string>& segments);
    static bool IsValidKey(std::string_view key);
    static std::string Join(const std::vector<std::string>& segments);
    // True when `prefix` is `path` or one of its ancestors (segment-wise; empty matches all).
    static bool IsPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& path);

    // A storage object path: relative, segments without "." or "..", no backslash or NUL, so an
    // object can never land outside the storage folder. Normalised into `normalized`.
    static bool TryNormalizeObjectPath(std::string_view path, std::string& normalized);
};

} // namespace Platform
