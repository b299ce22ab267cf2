/*
 * Fills a tile from a catalogue entry and reports a click by sending that entry through
 * BodyPartSelected. OnCreate looks up the button first; the click is then bound only while the
 * component is enabled.
 */
#include "garage/screens/BodyPartItemView.h"

#include "core/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

void BodyPartItemView::OnCreate() { _bodyPartButton = GetComponent<Engine::Button>(); }

void BodyPartItemView::OnEnable() { click_.BindClick(_bodyPartButton.Get(), [this] { OnBodyPartButtonClick(); }); }

void BodyPartItemView::OnDisable() { click_.Unbind(); }

void BodyPartItemView::UpdateValues(const ::CarBodyPartsItem& entry) {
    CarBodyPartsItem = entry;
    if (_bodyPartName) _bodyPartName->SetText(entry.BodyPartName);
    if (_bodyPartImage) _bodyPartImage->SetSprite(Engine::Sprite::Create(entry.BodyPartImage));
    BodyPartsType = entry.BodyPartsType;
}

void BodyPartItemView::OnBodyPartButtonClick() {
    // A listener may destroy this tile, so the reference is tested before BodyPartsType is read
    // for the analytics event.
    Engine::Ref<BodyPartItemView> self(this);
    BodyPartSelected.Invoke(CarBodyPartsItem);
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:bodypart_select:" + Client::BodyPartsTypeName(BodyPartsType));
}
