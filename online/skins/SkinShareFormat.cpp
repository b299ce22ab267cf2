/*
 * Derives a skin id by hashing a user id and builds file names and cache keys from such ids. The
 * ownership checks derive the id afresh and compare, so no table of owners is needed.
 */
#include "online/skins/SkinShareFormat.h"

#include <span>

#include "engine/format/Crypto.h"

namespace SkinShare {

std::string SkinIdForUser(std::string_view userId) {
    const Engine::Crypto::Digest digest = Engine::Crypto::Sha256(userId);
    // ToHex writes two digits per byte, so the first 32 / 2 = 16 bytes of the digest give the 32
    // digits that IsSkinId demands.
    return Engine::Crypto::ToHex(std::span<const std::uint8_t>(digest.data(), SkinIdLength / 2));
}

bool IsSkinId(std::string_view text) {
    if (text.size() != SkinIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsSkinOf(std::string_view skinId, std::string_view userId) {
    return !userId.empty() && IsSkinId(skinId) && SkinIdForUser(userId) == skinId;
}

std::string FileName(std::string_view skinId, std::string_view type) {
    return std::string(skinId) + "_" + std::string(type) + ".png";
}

std::string CacheKey(std::string_view skinId, std::string_view type) {
    return std::string(skinId) + "_" + std::string(type);
}

bool IsOwnSkinKey(std::string_view skinsFolder, std::string_view userId, std::string_view key) {
    if (userId.empty()) return false;
    const std::string id = SkinIdForUser(userId);
    for (const char* type : TextureTypes)
        if (key == std::string(skinsFolder) + "/" + FileName(id, type)) return true;
    return false;
}

} // namespace SkinShare
