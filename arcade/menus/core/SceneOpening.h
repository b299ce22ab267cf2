#pragma once
// How the framework opens its scenes: by build index, or by name when the index is -1, in the
// background, with a progress from 0 to 1 and a done flag. Whoever assembles the scenes sets it.
#include <functional>
#include <memory>
#include <string>

namespace Arcade {

struct SceneLoadProgress {
    virtual ~SceneLoadProgress() = default;
    virtual float Progress() const = 0;
    virtual bool Done() const = 0;
};

struct ArcadeScenes {
    using Opener = std::function<std::unique_ptr<SceneLoadProgress>(int index, const std::string& name)>;
    static Opener open;
    // "62%": the progress as a whole percentage, halves to the even neighbour.
    static std::string ProgressText(float progress);
};

} // namespace Arcade
