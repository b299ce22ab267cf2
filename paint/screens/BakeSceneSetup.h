#pragma once
// The bake in the garage scene: a BakeSystem beside the car stand, reading the car through the
// stand, with the device programs of its two combinations registered and assigned, a saved
// material "SavedMaterial/" + car name for every car of the catalogue that the results go on, and
// beside it the hand-over of its results to the skin share of the room the player is in.
//
// The headless cars have no body model; CarBodyStandIn gives the car on the stand one (a UV-mapped
// box around the car's collider, where the vinyl handle places decals, with the car's body material
// and a paintable texture in its skin layout) so there is something for the decals and the bake to
// paint.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "paint/BakeSystem.h"

class CarStand;
class PlayerBehaviour;
namespace Engine {
class Mesh;
class SceneObject;
} // namespace Engine
namespace Platform {
class MultiplayerClient;
}

class CarStandBakeSource final : public IBakeStand {
public:
    explicit CarStandBakeSource(const CarStand* stand) : stand_(stand) {}
    bool HasCurrentCar() const override;
    std::string CarName() const override;
    // The catalogue entry of the session's selected car.
    bool IsExclusiveCar() const override;
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override;

private:
    const CarStand* stand_;
};

class BakeSceneSetup {
public:
    // Adds the bake object under `parent`, the source it reads the car through and the hand-over
    // of its results to the skin share on it; and the device's skin share, when it shares skins.
    static BakeSystem& Build(Engine::SceneObject& parent, CarStand& stand);
    // The bake of one car outside the garage (the own car in a room's level), at `textureSize`,
    // with the hand-over of its results to the scene's skin share, over `client` (the device's
    // when null). Only the car's own paintable textures are baked.
    static BakeSystem& BuildForCar(Engine::SceneObject& parent, std::function<PlayerBehaviour*()> car, int textureSize,
                                   Platform::MultiplayerClient* client = nullptr);
    // The saved material of the car's model, which the bake's results go on.
    static void EnsureSavedMaterialOf(const PlayerBehaviour& car);
};

class CarBodyStandIn {
public:
    // The body of a car without a collider: the garage cars' box.
    static constexpr Engine::Vector3 DefaultBodySize{1.8f, 0.6f, 4.2f};
    // A box of `size` around `center`, each face a grid of `cells` × `cells` quads (two triangles
    // each) on its own tile of the UV square: three columns by two rows, right and left flank and
    // roof above, front, back and underside below.
    static std::shared_ptr<Engine::Mesh> BodyMesh(Engine::Vector3 size, Engine::Vector3 center, int cells);
    // Gives `car` a body around its collider when it has no paintable texture yet, with a paintable
    // texture of `textureSize` pixels; returns it (or the one it has).
    static Engine::SceneObject& Attach(PlayerBehaviour& car, int textureSize, int cells = 8);
};
