#pragma once
// Builds the vinyl screen with its tile, button, row and colour templates, its side panel and colour
// picker, the placement handles and its camera onto the garage window stack; the garage scene calls
// it and opens the screen from its hub. The categories, the palette and the materials come from the
// current content ("MainVinylData", "PaintIconViewData", "PaintMaterialsData").
class CarStand;
class ShopButtonView;
class WindowsManager;
namespace Engine {
class SceneObject;
}
namespace Client {
class VinylScreenView;
}

class VinylSceneBuilder {
public:
    static constexpr const char* CategoriesKey = "MainVinylData";

    // `templates` is an inactive root for the templates.
    static Client::VinylScreenView& Build(WindowsManager& stack, CarStand& stand, ShopButtonView& cart,
                                          Engine::SceneObject& templates);
};
