/*
 * Connects panel parts to the character, the windows, the cursor and the interface sounds. The
 * name field sends each change to the customizer and, when editing ends, shows the name actually
 * kept. The expanding window only flips its target in setExpandedState and lets Update move the
 * height there over several frames. Cursor and sound calls go to a shared instance when there is
 * one; without it the cursor is set directly and the sound is skipped.
 */
#include "character/editor/PanelWidgets.h"

#include <cmath>

#include "character/model/Skeleton.h"
#include "character/system/CC_UI_Manager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerPicture.h"
#include "engine/ui/RectTransform.h"

namespace CC {

// --- CC_InputField ----------------------------------------------------------------------------

void CC_InputField::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util&) {
    customizer_ = &customizer;
    // A field assigned beforehand takes precedence over one on the same object.
    if (Field.IsNull()) Field = GetComponent<Engine::InputField>();
    Engine::Debug::Log("Refresh UI");
    RefreshUIElement();
    Engine::InputField* field = Field.Get();
    if (field == nullptr) return;
    // Initializing again, perhaps for another character, must first drop the old listener, or
    // typing would still rename the earlier character as well.
    if (listener_ != 0) field->OnValueChanged().RemoveListener(listener_);
    Engine::Ref<CharacterCustomization> character(&customizer);
    Engine::Ref<CC_InputField> self(this);
    listener_ = field->OnValueChanged().AddListener([character, self](const std::string& text) {
        if (character) character->setCharacterName(text);
    });
    // Typing ends: a refused name gives way to the one the record will keep.
    field->OnEndEdit().AddListener([character, self](const std::string& text) {
        CharacterCustomization* c = character.Get();
        if (c == nullptr || !self) return;
        // A pending name goes before the current one, by the same rule as in RefreshUIElement; the
        // two have to change together, or the field would show different names after typing and
        // after a refresh.
        const std::string& kept = c->PendingName().empty() ? c->CharacterName : c->PendingName();
        // Put back without notifying, so that the correction is not sent to setCharacterName as if
        // it had been typed.
        if (text != kept && self->Field) self->Field->SetTextWithoutNotify(kept);
    });
}

void CC_InputField::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    Engine::InputField* field = Field.Get();
    if (c == nullptr || field == nullptr) return;
    field->SetTextWithoutNotify(c->PendingName().empty() ? c->CharacterName : c->PendingName());
}

// --- ExpandableWindow -------------------------------------------------------------------------

void ExpandableWindow::Start() {
    if (rT.IsNull()) rT = GetComponent<Engine::RectTransform>();
    // Both heights start equal, so the window appears in its configured state without an opening
    // movement.
    TargetHeight = Expanded ? ExpandedHeight : ClosedHeight;
    CurrentHeight = TargetHeight;
    if (Engine::RectTransform* rect = rT.Get()) rect->SetSizeDelta({rect->SizeDelta().x, CurrentHeight});
}

void ExpandableWindow::setExpandedState() {
    Expanded = !Expanded;
    TargetHeight = Expanded ? ExpandedHeight : ClosedHeight;
}

void ExpandableWindow::Update() {
    // Movement ends once the height is within 1 unit of the target; the small remainder is left as
    // it is.
    if (std::fabs(TargetHeight - CurrentHeight) <= 1.0f) return;
    // Covers a fraction of the remaining distance each frame, so the window slows down as it
    // arrives. From 60 towards 300 with a frame of 0.02 s the fraction is 0.1: the height goes to
    // 84, then 105.6. The clamp makes frames of 0.2 s or longer land on the target instead of
    // passing it.
    CurrentHeight += (TargetHeight - CurrentHeight) * Engine::Math::Clamp01(Engine::Time::deltaTime() * 5.0f);
    if (Engine::RectTransform* rect = rT.Get()) rect->SetSizeDelta({rect->SizeDelta().x, CurrentHeight});
}

// --- Tab_Manager ------------------------------------------------------------------------------

void Tab_Manager::switchTab(int tab) {
    Engine::Debug::Log("Switch tab");
    for (const auto& menu : tabMenus)
        if (menu) menu->SetActive(false);
    Engine::Debug::Log(std::to_string(tab) + " " + GetSceneObject().Name());
    // The menus are already hidden at this point, so an unknown tab leaves none of them showing,
    // while CurrentTab keeps its last valid value.
    if (tab < 0 || tab >= static_cast<int>(tabMenus.size())) {
        Engine::Debug::LogWarning("[Tab_Manager] There is no tab " + std::to_string(tab));
        return;
    }
    CurrentTab = tab;
    if (Engine::SceneObject* menu = tabMenus[static_cast<std::size_t>(tab)].Get()) menu->SetActive(true);
}

// --- SetCursor, UISound -----------------------------------------------------------------------

void SetCursor::OnPointerEnter(Engine::PointerEvent&) {
    if (CameraController* controller = CameraController::instance) controller->setCursor(cursorTexture);
    // A scene without the preview camera's controller still shows the hover picture, pointing
    // with its centre as the controller's cursor does.
    else if (cursorTexture)
        Engine::PointerPicture::Show(cursorTexture, {static_cast<float>(cursorTexture->Width() / 2),
                                                     static_cast<float>(cursorTexture->Height() / 2)});
}

void SetCursor::OnPointerExit(Engine::PointerEvent&) {
    // Without a controller, a null picture takes the hover picture away and the hot spot is passed
    // back unchanged.
    if (CameraController* controller = CameraController::instance) controller->setDefaultCursor();
    else Engine::PointerPicture::Show(nullptr, Engine::PointerPicture::HotSpot());
}

void UISound::playUISound(int index) {
    if (CC_UI_Manager* manager = CC_UI_Manager::instance) manager->playUIAudio(index);
}

// --- DragHandle -------------------------------------------------------------------------------

void DragHandle::Start() {
    if (rectTransform.IsNull()) rectTransform = GetComponent<Engine::RectTransform>();
    // The outermost canvas above the handle sets the scale.
    for (Engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        if (auto* found = t->GetSceneObject().GetComponent<Engine::Canvas>()) canvas = found;
}

void DragHandle::OnPointerDown(Engine::PointerEvent&) {
    // Pressing the handle moves the window behind its siblings in the child order, even if no drag
    // follows.
    if (Engine::RectTransform* window = WindowToDrag.Get()) window->GetTransform().SetAsLastSibling();
}

void DragHandle::OnDrag(Engine::PointerEvent& eventData) {
    Engine::RectTransform* window = WindowToDrag.Get();
    if (window == nullptr) return;
    // The pointer's movement is divided by the canvas scale so the window keeps pace with it: at a
    // scale of 1.5, a movement of 30 shifts the anchored position by 20. With no canvas found in
    // Start, the movement is used as it is.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    window->SetAnchoredPosition(window->AnchoredPosition() + eventData.Delta / scale);
}

} // namespace CC
