/*
 * Compares the label's text in LateUpdate with the last one seen and, on a difference, rebuilds
 * the layout root found once in OnCreate; an unchanged text costs only the comparison.
 */
#include "ui/SmartText.h"

#include "engine/log/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Utils::Text {

void SmartText::OnCreate() {
    _tmpText = GetComponent<Engine::Text>();
    // Without a surrounding group the root stays unset and text changes cause no rebuild.
    if (auto* group = GetComponentInParent<Engine::LinearLayoutGroup>())
        _layoutRoot = group->GetComponent<Engine::RectTransform>();
}

void SmartText::LateUpdate() {
    const Engine::Text* text = _tmpText.Get();
    if (text == nullptr) return;
    if (_lastValue && *_lastValue == text->GetText()) return;
    _lastValue = text->GetText();
    Engine::RectTransform* root = _layoutRoot.Get();
    if (root == nullptr || !root->GetSceneObject().ActiveInHierarchy()) return;
    Engine::Debug::Log("[SmartText] Rebuilding layout");
    Engine::Layout::Rebuild(*root);
}

} // namespace Utils::Text
