#pragma once
// Builds the popup system: one root object carrying the canvas, the popup system and its three
// dialog builders, a layer the popups open on and the inactive dialog and row templates. The
// popup system keeps its object across scene changes, so the tree is made once per run.
namespace Engine {
class Scene;
}
struct PopupData;
class PopupSystem;

class PopupShellBuilder {
public:
    static constexpr const char* RootName = "PopupSystem";
    static constexpr const char* LayerName = "Popups";
    static constexpr const char* DatabaseKey = "PopupData";

    // The tree under a new root of `scene`. `database` is not owned and must outlive the popup
    // system; null leaves every key unknown (each Show logs the missing definition).
    static PopupSystem& Build(Engine::Scene& scene, const PopupData* database);

    // The popup database from the current content system; null, with a warning, when the content
    // has no such catalogue.
    static const PopupData* LoadDatabase();
};
