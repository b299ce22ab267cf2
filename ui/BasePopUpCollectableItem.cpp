/*
 * Links a row to the popup above it and lets its delete button take it out of that popup's Items
 * before the row is destroyed.
 */
#include "ui/BasePopUpCollectableItem.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "ui/BasePopUpItem.h"

void BasePopUpCollectableItem::OnCreate() {
    _basePopUpItem = GetComponentInParent<BasePopUpItem>(true);
    IsChanged = false;
}

void BasePopUpCollectableItem::OnEnable() {
    if (DeleteButton.Get() != nullptr) delete_.BindClick(DeleteButton.Get(), [this] { OnDeleteButtonClick(); });
}

void BasePopUpCollectableItem::OnDisable() { delete_.Unbind(); }

void BasePopUpCollectableItem::OnDeleteButtonClick() {
    if (BasePopUpItem* popup = _basePopUpItem.Get()) {
        const std::size_t left = popup->RemoveItem(this);
        Engine::Debug::Log(std::to_string(left));
        // The popup goes only when no row remains; with two rows, the first delete returns 1 and
        // keeps it.
        if (left == 0) Engine::Object::Destroy(&popup->GetSceneObject());
    }
    Engine::Object::Destroy(&GetSceneObject());
}
