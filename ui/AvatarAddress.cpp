/*
 * Learns the storage's address prefix from an answered URL and then accepts only URLs under that
 * prefix which name an avatar or default picture; until Learn has stored a prefix, every URL is
 * refused.
 */
#include "ui/AvatarAddress.h"

#include <cctype>

namespace AvatarAddress {

namespace {

std::string& Prefix() {
    static std::string prefix;
    return prefix;
}

bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

} // namespace

std::string ObjectPathOf(const std::string& userId) { return "uploads/" + userId + ".jpg"; }

void Learn(const std::string& url, const std::string& path) {
    if (path.empty() || url.size() <= path.size() || !url.ends_with(path)) return;
    // For example, url "host/uploads/7.jpg" with path "uploads/7.jpg" leaves "host/".
    Prefix() = url.substr(0, url.size() - path.size());
}

bool IsTrusted(const std::string& url) {
    const std::string& prefix = Prefix();
    if (prefix.empty() || !url.starts_with(prefix)) return false;
    const std::string rest = url.substr(prefix.size());
    if (rest == "i_avatar.jpg" || rest == "uploads/DefaultImage.jpeg") return true;
    if (!rest.starts_with("uploads/") || !rest.ends_with(".jpg")) return false;
    // 8 and 4 are the lengths of "uploads/" and ".jpg"; "uploads/.jpg" leaves an empty name, which
    // SafeName refuses.
    return SafeName(rest.substr(8, rest.size() - 8 - 4));
}

void Reset() { Prefix().clear(); }

} // namespace AvatarAddress
