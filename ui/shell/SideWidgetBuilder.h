#pragma once
// Builds the garage's side widget under the menu canvas: one exclusive card per slide of the
// content's "SwipeItemData", one task card per task slide, the advert and subscribe buttons and the
// follow-link panel (rows from "SubscribeData"), hidden until its button is pressed.
namespace Engine {
class SceneObject;
}
class SideWidgetView;
class ShopButtonView;
struct SubscribeData;
struct SwipeItemData;

class SideWidgetBuilder {
public:
    // Either catalogue may be null: no cards, or no offers. `basket` (may be null) is the garage's
    // basket that the panel is given.
    static SideWidgetView& Build(Engine::SceneObject& canvas, const SwipeItemData* swipes, const SubscribeData* offers,
                                 ShopButtonView* basket);
};
