#pragma once
// Where avatars may be fetched from. An "AvatarURL" arrives from other players, so a peer could name
// any address; the game fetches only addresses of the avatar bucket's own download form, learnt
// from the addresses the storage itself hands out, and only avatar objects ("uploads/<id>.jpg").
// Downloads are capped in bytes and in pixels.
#include <cstddef>
#include <string>

namespace AvatarAddress {

inline constexpr std::size_t MaxBytes = 512 * 1024;
inline constexpr int MaxPixels = 1024; // largest side of a downloaded avatar

// The storage's avatar object of a user.
std::string ObjectPathOf(const std::string& userId);
// The storage answered `url` for the object `path`: what comes before the path is the storage's
// address. Ignored when the address does not end with the path.
void Learn(const std::string& url, const std::string& path);
// A download address of the avatar bucket for an avatar or default picture.
bool IsTrusted(const std::string& url);
// Forgets the learnt address (tests).
void Reset();

} // namespace AvatarAddress
