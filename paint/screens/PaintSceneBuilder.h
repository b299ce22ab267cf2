#pragma once
// Builds the paint screen with its tile templates, material and part lists, colour picker and part
// cameras onto the garage window stack; the garage scene calls it and opens the screen from its hub.
// The palette, the materials and the part list come from the current content ("PaintIconViewData",
// "PaintMaterialsData", "DetailData").
class CarStand;
class ShopButtonView;
class WindowsManager;
namespace Engine {
class SceneObject;
}
namespace Client {
class PaintScreenView;
}

class PaintSceneBuilder {
public:
    static constexpr const char* PaletteKey = "PaintIconViewData";
    static constexpr const char* MaterialsKey = "PaintMaterialsData";
    static constexpr const char* DetailDataKey = "DetailData";

    // `templates` is an inactive root for the tile templates, `cameras` the parent of the part cameras.
    static Client::PaintScreenView& Build(WindowsManager& stack, CarStand& stand, ShopButtonView& cart,
                                          Engine::SceneObject& templates, Engine::SceneObject& cameras);
};
