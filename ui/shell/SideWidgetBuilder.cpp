/*
 * Assembles the side widget's object tree under the given canvas and stores pointers to the parts
 * in the view components, which do the work afterwards. The slide catalogue decides how many cards
 * are made, while the subscribe panel gets a single row template and the offer data instead of
 * finished rows. Parts that depend on run-time state, such as the discount badge, the old price
 * and the panel itself, start inactive. Nothing is returned until the views are wired, so the
 * caller receives a complete widget.
 */
#include "ui/shell/SideWidgetBuilder.h"

#include "core/catalog/SubscribeData.h"
#include "core/catalog/SwipeItemData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/shop/ui/SideWidgetView.h"
#include "meta/shop/ui/SubscribePanelView.h"
#include "ui/BuilderParts.h"
#include "ui/ShopButtonView.h"

using BuilderParts::Child;
using BuilderParts::ChildWith;
using BuilderParts::LabelledButton;

namespace {

// The button and the view sit on the card's root object, while the pictures and labels are
// children that the view reaches through its pointers.
SwipeExclusiveItemView& ExclusiveCard(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& go = Child(parent, name);
    go.AddComponent<Engine::Button>();
    auto& card = go.AddComponent<SwipeExclusiveItemView>();
    card._backgroundImage = &ChildWith<Engine::Image>(go, "Background");
    card._timerLabel = &ChildWith<Engine::Text>(go, "Timer");
    card._priceLabel = &ChildWith<Engine::Text>(go, "Price");
    // The old price and the discount badge start hidden, so a card without a reduction shows
    // neither.
    card._oldPriceLabel = &ChildWith<Engine::Text>(go, "OldPrice", false);
    Engine::SceneObject& discount = Child(go, "Discount", false);
    card._discountPanel = &discount;
    // The label is a child of the badge, so switching the badge on or off takes its text along.
    card._discountLabel = &ChildWith<Engine::Text>(discount, "Label");
    return card;
}

SwipeTaskItemView& TaskCard(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& go = Child(parent, name);
    go.AddComponent<Engine::Button>();
    auto& card = go.AddComponent<SwipeTaskItemView>();
    card._backgroundImage = &ChildWith<Engine::Image>(go, "Background");
    card._title = &ChildWith<Engine::Text>(go, "Title");
    card._description = &ChildWith<Engine::Text>(go, "Description");
    card._progressLabel = &ChildWith<Engine::Text>(go, "Percent");
    card._circleProgressImage = &ChildWith<Engine::Image>(go, "Circle");
    // The Filled type lets the image draw just a part of the circle, which a progress ring needs.
    card._circleProgressImage->SetType(Engine::Image::Type::Filled);
    return card;
}

// Built inactive because it is a pattern for rows and should not appear as a row itself.
SubscribeItemView& OfferRow(Engine::SceneObject& parent) {
    Engine::SceneObject& go = Child(parent, "OfferRowTemplate", false);
    auto& row = go.AddComponent<SubscribeItemView>();
    row._button = &go.AddComponent<Engine::Button>();
    row._messageIcon = &ChildWith<Engine::Image>(go, "MessageIcon");
    row._subscribeImage = &ChildWith<Engine::Image>(go, "SubscribeImage");
    row._subscribeText = &ChildWith<Engine::Text>(go, "SubscribeText");
    row._checkMarkImage = &ChildWith<Engine::Image>(go, "CheckMark");
    row._rewardIcon = &ChildWith<Engine::Image>(go, "RewardIcon");
    row._rewardLabel = &ChildWith<Engine::Text>(go, "RewardLabel");
    row._completePanel = &Child(go, "Completed", false);
    return row;
}

} // namespace

SideWidgetView& SideWidgetBuilder::Build(Engine::SceneObject& canvas, const SwipeItemData* swipes,
                                         const SubscribeData* offers, ShopButtonView* basket) {
    auto& widget = ChildWith<SideWidgetView>(canvas, "SideWidget");
    Engine::SceneObject& go = widget.GetSceneObject();
    widget._swipeItemData = swipes;
    Engine::SceneObject& cards = Child(go, "SwipeCards");
    if (swipes != nullptr) {
        // Cards are made in catalogue order, so card i stands for slide i: three exclusive slides
        // give ExclusiveCard0 to ExclusiveCard2. Keep the two orders equal when changing either
        // loop.
        for (size_t i = 0; i < swipes->ExclusiveItems.size(); ++i)
            widget._swipeExclusiveItems.emplace_back(&ExclusiveCard(cards, "ExclusiveCard" + std::to_string(i)));
        for (size_t i = 0; i < swipes->TaskItems.size(); ++i)
            widget._swipeTaskItems.emplace_back(&TaskCard(cards, "TaskCard" + std::to_string(i)));
    }
    widget._adsButton = &LabelledButton(go, "Ads");
    widget._subscribeButton = &LabelledButton(go, "Subscribe");

    auto& panel = ChildWith<SubscribePanelView>(go, "SubscribePanel", false);
    Engine::SceneObject& panelObject = panel.GetSceneObject();
    panel._data = offers;
    panel._shopButtonView = basket;
    panel._container = &Child(panelObject, "Rows");
    // The template hangs beside "Rows" and not inside it, so the container starts with no
    // children.
    panel._itemTemplate = &OfferRow(panelObject);
    panel._closeButton = &LabelledButton(panelObject, "Close");
    widget._subscribePanel = &panel;
    return widget;
}
