#pragma once
// What tests tell the content system to do with the operations of one key or label: take longer,
// fail, or never finish. Set with ContentSystem::SetFault; the operation kinds it applies to can be
// narrowed (a failing download whose scene still loads).
#include <cstdint>

namespace Engine {

enum class ContentOperation : std::uint32_t {
    Locate = 1,        // LoadResourceLocationsAsync
    DownloadSize = 2,  // GetDownloadSizeAsync
    Download = 4,      // DownloadDependenciesAsync
    LoadAsset = 8,     // LoadAssetAsync, LoadAssetsAsync
    Instantiate = 16,  // InstantiateAsync
    LoadScene = 32,    // scene loads by key
    All = 63,
};

constexpr ContentOperation operator|(ContentOperation a, ContentOperation b) {
    return static_cast<ContentOperation>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasOperation(ContentOperation set, ContentOperation op) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(op)) != 0;
}

struct ContentFault {
    // Frames the operation takes instead of the default (-1: the default).
    int DelayFrames = -1;
    // Real seconds the operation takes (counted from frame deltas); used when positive.
    double DelaySeconds = 0.0;
    // Ends Failed once the delay is over.
    bool Fails = false;
    // Stays at its progress, not done, for as long as the content system lives.
    bool NeverFinishes = false;
    ContentOperation Operations = ContentOperation::All;

    static ContentFault SlowFrames(int frames) {
        ContentFault f;
        f.DelayFrames = frames;
        return f;
    }
    static ContentFault SlowSeconds(double seconds) {
        ContentFault f;
        f.DelaySeconds = seconds;
        return f;
    }
    static ContentFault Fail() {
        ContentFault f;
        f.Fails = true;
        return f;
    }
    static ContentFault Never() {
        ContentFault f;
        f.NeverFinishes = true;
        return f;
    }
    ContentFault Only(ContentOperation operations) const {
        ContentFault f = *this;
        f.Operations = operations;
        return f;
    }
};

} // namespace Engine
