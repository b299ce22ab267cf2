#pragma once
// The names every part of the skin share agrees on: the skin id made from the backend user id,
// the three texture types, file names {id}_{type}.png, cache keys and the two player properties.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class PixelTexture;
}

namespace SkinShare {

using Texture = std::shared_ptr<Engine::PixelTexture>;

inline constexpr std::array<const char*, 3> TextureTypes{"Final", "Metallic", "Normal"};
inline constexpr const char* ContentType = "image/png";
inline constexpr const char* SkinIdProperty = "skinId";
// Raised by every upload of the same id, so peers refetch a skin whose files changed.
inline constexpr const char* RevisionProperty = "skinRev";
inline constexpr std::size_t SkinIdLength = 32;
// Largest skin side and encoded size accepted from a peer's files.
inline constexpr int MaxSkinSide = 4096;

// 32 lower-case hex digits of the SHA-256 of the user id (eight digits collide among many players).
std::string SkinIdForUser(std::string_view userId);
// Exactly SkinIdLength lower-case hex digits: the only form that goes into names and addresses.
bool IsSkinId(std::string_view text);
// Whether `skinId` is the one derived from the account `userId`: the only skin id a player's
// property is taken for, so nobody can dress their car in another player's skin.
bool IsSkinOf(std::string_view skinId, std::string_view userId);
std::string FileName(std::string_view skinId, std::string_view type);
std::string CacheKey(std::string_view skinId, std::string_view type);
// Whether `key` is one of the user's own skin files in the store's skins folder: the rule by which
// the backend signs upload addresses, so nobody can write another player's skin.
bool IsOwnSkinKey(std::string_view skinsFolder, std::string_view userId, std::string_view key);

} // namespace SkinShare
