/*
 * Fills one category tile from a PartItem, raises Clicked with the stored part type when its
 * button is pressed, and shows its background only while it is the chosen one.
 */
#include "character/screens/CharacterCategoryItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Client {

void CharacterCategoryItem::UpdateValues(const PartItem& partItem) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(Engine::Sprite::Create(partItem.Icon));
    if (Engine::Text* label = _label.Get()) label->SetText(partItem.Name);
    _partsType = partItem.PartsType;
}

void CharacterCategoryItem::ImageActivation(Engine::Image* background) {
    if (Engine::Image* own = _backGroundImage.Get()) own->GetSceneObject().SetActive(background == own);
}

void CharacterCategoryItem::ImageDeactivation() {
    if (Engine::Image* own = _backGroundImage.Get()) own->GetSceneObject().SetActive(false);
}

// Clicked goes out before the tile lights its own background, so a listener that darkens the
// strip's tiles cannot leave the pressed one dark.
void CharacterCategoryItem::OnButtonClick() {
    Clicked.Invoke(_partsType);
    ImageActivation(_backGroundImage.Get());
}

void CharacterCategoryItem::OnEnable() {
    if (_button.IsNull()) _button = GetComponent<Engine::Button>();
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
}

void CharacterCategoryItem::OnDisable() { click_.Unbind(); }

} // namespace Client
