#pragma once
// Other players' skin textures in memory under {skin id}_{type}, bounded by entries and by bytes;
// the entry read least recently goes first. Evicted textures are dropped here (a car's material
// may still hold its own reference). Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "online/skins/SkinShareFormat.h"

namespace SkinShare {

struct CacheStats {
    int MemoryCacheSize = 0;
    int DiskCacheSize = 0;
    int MaxCacheSize = 0;
    std::string DiskCachePath = "Memory Only";
    bool EnableMemoryCache = true;
    bool EnableDiskCache = false;
    std::int64_t MemoryBytes = 0;
    std::int64_t MaxMemoryBytes = 0;
};

class TextureCache {
public:
    static constexpr std::int64_t DefaultMaxBytes = 256ll * 1024 * 1024;

    void Initialize(int maxSize, std::int64_t maxBytes = DefaultMaxBytes);
    void StoreTexture(const std::string& textureId, const std::string& textureType, Texture texture);
    Texture GetTexture(const std::string& textureId, const std::string& textureType);
    bool HasTexture(const std::string& textureId, const std::string& textureType) const;
    // The entries of exactly this skin id (its keys start with id + "_").
    void RemoveTextures(const std::string& textureId);
    void ClearCache();
    CacheStats GetCacheStats() const;
    void LogCacheStats() const;
    static std::int64_t BytesOf(const Engine::PixelTexture& texture);

private:
    struct CachedTexture {
        SkinShare::Texture Image;
        std::uint64_t LastAccess = 0; // a counter: stable order, no clock
        std::int64_t Bytes = 0;
    };
    void EvictFor(std::int64_t incomingBytes);

    int maxCacheSize_ = 50;
    std::int64_t maxBytes_ = DefaultMaxBytes;
    std::int64_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::map<std::string, CachedTexture> memoryCache_;
};

} // namespace SkinShare
