/*
 * Holds the entry a tile shows and the event that hands it to listeners on a click. UpdateValues
 * has to run first, or a click sends a default entry.
 */
#pragma once
// A category tile of the body-kit screen: one part type of the current car.
#include "core/catalog/CarBodyPartsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class BodyPartItemView : public Engine::Component {
public:
    ::CarBodyPartsItem CarBodyPartsItem;
    // The label and the image may stay unset; UpdateValues skips a missing one.
    Engine::Ref<Engine::Text> _bodyPartName;
    Engine::Ref<Engine::Image> _bodyPartImage;
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
    Engine::UiEvent<::CarBodyPartsItem> BodyPartSelected;

    void UpdateValues(const ::CarBodyPartsItem& entry);
    void OnBodyPartButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> _bodyPartButton;
    ListenerBinding click_;
};
