/*
 * Splits, checks and joins slash-separated paths for database nodes and stored objects. The two
 * parsers walk segments alike but refuse different characters.
 */
#include "platform/backend/DatabasePath.h"

namespace Platform {

bool DatabasePath::IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative. A slash
    // is not refused here, since TryParse has already split on it.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
    }
    return true;
}

bool DatabasePath::TryParse(std::string_view path, std::vector<std::string>& segments) {
    segments.clear();
    std::size_t start = 0;
    // The bound includes size(), where substr still gives an empty segment. So "" succeeds with no
    // segments (the root), and "/users//u1/" gives "users", "u1".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view key = path.substr(start, end - start);
        if (!key.empty()) {
            if (!IsValidKey(key)) {
                segments.clear();
                return false;
            }
            segments.emplace_back(key);
        }
        start = end + 1;
    }
    return true;
}

std::string DatabasePath::Join(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

bool DatabasePath::IsPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& path) {
    if (prefix.size() > path.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Whole segments are compared, so "users/u1" is no prefix of "users/u12".
        if (prefix[i] != path[i]) return false;
    }
    return true;
}

bool DatabasePath::TryNormalizeObjectPath(std::string_view path, std::string& normalized) {
    normalized.clear();
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (!seg.empty()) {
            // Only exact matches are refused; "..." or ".a" pass. On failure `normalized` may hold
            // the segments read so far ("a/../b" leaves "a"), so use it only after true.
            if (seg == "." || seg == "..") return false;
            for (unsigned char c : seg) {
                if (c == '\\' || c == 0 || c < 0x20) return false;
            }
            if (!normalized.empty()) normalized += '/';
            normalized += seg;
        }
        start = end + 1;
    }
    return !normalized.empty();
}

} // namespace Platform
