#pragma once
// What a player sees of a track's world during a headless race: the tutorial's start, the world
// grid's scenery around the player, the lamps that light up, the floodlights and the minimap. It
// starts these parts as the race steps do once the cars are on the grid, and reports changes.
#include <functional>
#include <map>
#include <string>

namespace Engine {
class MainLoop;
class World;
} // namespace Engine

namespace Vantor {

class ArcadeWorldWatch {
public:
    using Say = std::function<void(const std::string&)>;
    explicit ArcadeWorldWatch(Say say) : say_(std::move(say)) {}

    // After the cars exist: the tutorial, the grid, the minimap and the lamps.
    void Start(Engine::MainLoop& loop);
    // Once a frame: scenery groups, lamps and floodlights that changed.
    void Frame();
    // The race's end: the minimap's spots and the grid's work.
    void Finish();

private:
    std::string SceneryOn() const;
    Say say_;
    Engine::World* world_ = nullptr;
    std::string scenery_;
    std::map<std::string, bool> lamps_;
    std::map<std::string, bool> floods_;
};

} // namespace Vantor
