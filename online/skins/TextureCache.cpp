/*
 * Keeps decoded textures in a map keyed by id and type, and bounds both the number of entries and
 * the running byte total bytes_. StoreTexture removes an entry with the same key, evicts the
 * oldest ones until the new one fits, then inserts it; GetTexture renews an entry's age from the
 * counter clock_. Code that adds or erases an entry must adjust bytes_ by that entry's size, or
 * eviction works from a wrong total.
 */
#include "online/skins/TextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"

namespace SkinShare {

using Engine::Debug;

void TextureCache::Initialize(int maxSize, std::int64_t maxBytes) {
    // Zero or negative limits become 1. Entries already held are not trimmed here; a lower limit
    // takes effect when the next texture is stored.
    maxCacheSize_ = std::max(1, maxSize);
    maxBytes_ = std::max<std::int64_t>(1, maxBytes);
    Debug::Log("[TextureCache] Initialized with max size: " + std::to_string(maxCacheSize_) + " (memory only, " +
               std::to_string(maxBytes_) + " bytes)");
}

std::int64_t TextureCache::BytesOf(const Engine::PixelTexture& texture) {
    // Four bytes per pixel: 1024 x 1024 counts as 4,194,304 bytes, so the default 256 MiB has room
    // for 64 of them, though the default count limit of 50 is reached first. The cast comes first
    // so that the whole product is computed in 64 bits.
    return static_cast<std::int64_t>(texture.Width()) * texture.Height() * 4;
}

void TextureCache::StoreTexture(const std::string& textureId, const std::string& textureType, Texture texture) {
    if (textureId.empty()) return Debug::LogError("[TextureCache] Cannot store texture with null or empty textureId");
    if (textureType.empty())
        return Debug::LogError("[TextureCache] Cannot store texture with null or empty textureType");
    if (!texture) return Debug::LogWarning("[TextureCache] Cannot store null texture");
    const std::string key = CacheKey(textureId, textureType);
    const std::int64_t bytes = BytesOf(*texture);
    Debug::Log("[TextureCache] Storing texture in memory: " + key + " (" + std::to_string(texture->Width()) + "x" +
               std::to_string(texture->Height()) + ")");
    // Tested before anything is erased: a texture that can never fit would otherwise empty the
    // whole cache for nothing.
    if (bytes > maxBytes_) {
        Debug::LogWarning("[TextureCache] Texture " + key + " is larger than the cache (" + std::to_string(bytes) +
                          " bytes), not stored");
        return;
    }
    // The entry it replaces does not count against the room for it.
    if (auto old = memoryCache_.find(key); old != memoryCache_.end()) {
        bytes_ -= old->second.Bytes;
        memoryCache_.erase(old);
    }
    EvictFor(bytes);
    // The counter rises on each store and each successful read, so no two entries share an age.
    // The size was measured earlier because the move leaves `texture` null.
    memoryCache_[key] = CachedTexture{std::move(texture), ++clock_, bytes};
    bytes_ += bytes;
    Debug::Log("[TextureCache] Stored texture in memory cache: " + key);
}

// Makes room for one more entry. With a limit of 50 and 50 entries held the cache counts as full,
// so one goes and the new entry makes 50 again. The caller must already have refused a size above
// maxBytes_, or the loop would erase everything and still not make enough room.
void TextureCache::EvictFor(std::int64_t incomingBytes) {
    // Erasing from a std::map leaves iterators to its other elements valid, so the order is worked
    // out once and entries are then erased from it one by one.
    std::vector<std::map<std::string, CachedTexture>::iterator> order;
    for (auto it = memoryCache_.begin(); it != memoryCache_.end(); ++it) order.push_back(it);
    std::stable_sort(order.begin(), order.end(),
                     [](auto a, auto b) { return a->second.LastAccess < b->second.LastAccess; });
    int evicted = 0;
    for (auto it : order) {
        const bool full = static_cast<int>(memoryCache_.size()) >= maxCacheSize_;
        const bool tooBig = bytes_ + incomingBytes > maxBytes_;
        if (!full && !tooBig) break;
        bytes_ -= it->second.Bytes;
        memoryCache_.erase(it);
        ++evicted;
    }
    if (evicted > 0) Debug::Log("[TextureCache] Evicted " + std::to_string(evicted) + " old entries");
}

Texture TextureCache::GetTexture(const std::string& textureId, const std::string& textureType) {
    if (textureId.empty()) {
        Debug::LogError("[TextureCache] Cannot get texture with null or empty textureId");
        return nullptr;
    }
    if (textureType.empty()) {
        Debug::LogError("[TextureCache] Cannot get texture with null or empty textureType");
        return nullptr;
    }
    const std::string key = CacheKey(textureId, textureType);
    Debug::Log("[TextureCache] Getting texture with key: " + key);
    auto it = memoryCache_.find(key);
    if (it == memoryCache_.end()) {
        Debug::Log("[TextureCache] Texture not found in memory: " + key);
        return nullptr;
    }
    // A read moves the entry to the end of the eviction order; HasTexture leaves its age alone.
    it->second.LastAccess = ++clock_;
    Debug::Log("[TextureCache] Found texture in memory: " + key);
    return it->second.Image;
}

bool TextureCache::HasTexture(const std::string& textureId, const std::string& textureType) const {
    if (textureId.empty()) {
        Debug::LogError("[TextureCache] Cannot check texture with null or empty textureId");
        return false;
    }
    if (textureType.empty()) {
        Debug::LogError("[TextureCache] Cannot check texture with null or empty textureType");
        return false;
    }
    const std::string key = CacheKey(textureId, textureType);
    const bool found = memoryCache_.count(key) > 0;
    Debug::Log("[TextureCache] Memory cache check for " + key + ": " + (found ? "True" : "False"));
    return found;
}

void TextureCache::RemoveTextures(const std::string& textureId) {
    // For the id "ab", "ab_Final" matches, while "ab_cd_Final" has a further underscore after the
    // prefix and is kept.
    const std::string prefix = textureId + "_";
    int removed = 0;
    for (auto it = memoryCache_.begin(); it != memoryCache_.end();) {
        // A key is id_type: only keys whose id part is exactly this id, not a longer one.
        if (!textureId.empty() && it->first.starts_with(prefix) &&
            it->first.find('_', prefix.size()) == std::string::npos) {
            bytes_ -= it->second.Bytes;
            it = memoryCache_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    Debug::Log("[TextureCache] Removed " + std::to_string(removed) + " textures from memory for ID: " + textureId);
}

void TextureCache::ClearCache() {
    const std::size_t count = memoryCache_.size();
    memoryCache_.clear();
    // The total must return to zero together with the map. clock_ runs on, since only the relative
    // ages matter.
    bytes_ = 0;
    Debug::Log("[TextureCache] Memory cache cleared (" + std::to_string(count) + " textures)");
}

CacheStats TextureCache::GetCacheStats() const {
    CacheStats stats;
    stats.MemoryCacheSize = static_cast<int>(memoryCache_.size());
    stats.MaxCacheSize = maxCacheSize_;
    stats.MemoryBytes = bytes_;
    stats.MaxMemoryBytes = maxBytes_;
    return stats;
}

void TextureCache::LogCacheStats() const {
    Debug::Log("[TextureCache] === MEMORY CACHE STATS ===");
    Debug::Log("[TextureCache] Memory Cache: " + std::to_string(memoryCache_.size()) + "/" +
               std::to_string(maxCacheSize_) + " textures, " + std::to_string(bytes_) + "/" +
               std::to_string(maxBytes_) + " bytes");
    Debug::Log("[TextureCache] Cache Type: Memory Only");
    if (memoryCache_.empty()) return Debug::Log("[TextureCache] Cache is empty");
    std::string keys;
    for (const auto& [key, entry] : memoryCache_) keys += (keys.empty() ? "" : ", ") + key;
    Debug::Log("[TextureCache] Cached Keys: " + keys);
}

} // namespace SkinShare
