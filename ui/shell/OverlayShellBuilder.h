#pragma once
// Builds the overlay of the shop, tasks, statistics and settings windows: the MainSettingSystem
// stack with its header, the statistics window with its two side panels and the settings window
// with its page stack. The overlay lives for the whole run and starts hidden.
namespace Engine {
class SceneObject;
class Scene;
} // namespace Engine
class MainSettingSystem;
class PopupSystem;

class OverlayShellBuilder {
public:
    static constexpr const char* RootName = "MainSettingSystem";

    // Fills `root` (the overlay's object) with the windows; adds the stack when it has none.
    static MainSettingSystem& Fill(Engine::SceneObject& root);

    // The overlay of the run: the one already made (filled if it is still empty, as the project's
    // bare template is), else a new root of `scene` kept across scene loads.
    static MainSettingSystem& Ensure(Engine::Scene& scene);

    // Gives the task lists the popup system's item popups for their reward popup.
    static void UsePopups(MainSettingSystem& overlay, PopupSystem& popups);
};
