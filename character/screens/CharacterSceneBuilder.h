#pragma once
// Builds the driver characters into the garage ("Menu") scene: the man and the woman on their
// stage with the manager that shows one of them, each with an editor panel, and the character
// window (parts panels, detail pages, buy button, basket, close-up cameras), which takes the place
// of the interface's plain character window on the garage stack.
//
//   hooks.Menu = [](Engine::Scene& scene) {
//       ShellBuilder::Build(scene);
//       GarageSceneBuilder::Build(scene);
//       CharacterSceneBuilder::Build(scene);
//   };
#include <functional>

namespace Engine {
class Camera;
class Scene;
class World;
} // namespace Engine
namespace CC {
class CC_UI_Manager;
class CC_UI_Util;
class CharacterCustomization;
class Option_Color_Picker;
class Option_Picker;
class Option_Slider;
} // namespace CC
class ShopButtonView;

namespace Client {

class CharacterCategoryPanel;
class CharacterPartsPanel;
class CharacterSystem;
class CharacterWindowView;

// What Build made; views of objects the scene owns, valid while it is loaded.
struct CharacterScene {
    CharacterWindowView* Window = nullptr;
    CharacterSystem* System = nullptr;
    CharacterCategoryPanel* Category = nullptr;
    CharacterPartsPanel* MaleParts = nullptr;
    CharacterPartsPanel* FemaleParts = nullptr;
    CC::CC_UI_Manager* Manager = nullptr;
    CC::CharacterCustomization* Male = nullptr;
    CC::CharacterCustomization* Female = nullptr;
    CC::CC_UI_Util* MaleEditor = nullptr;
    CC::CC_UI_Util* FemaleEditor = nullptr;
    ShopButtonView* Basket = nullptr;
    Engine::Camera* ViewCamera = nullptr;

    bool Complete() const { return Window && System && Category && MaleParts && FemaleParts && Manager && Male && Female; }
};

class CharacterSceneBuilder {
public:
    static constexpr const char* StageName = "CharacterStage";
    static constexpr const char* WindowName = "CharacterWindow";

    // Builds into `scene`; without a garage stack there it builds nothing (and warns).
    static CharacterScene Build(Engine::Scene& scene);
    static std::function<void(Engine::Scene&)> MenuHook();
    // The characters of the loaded garage scene in `world`.
    static CharacterScene Find(Engine::World& world);
};

} // namespace Client
