/*
 * Estimates the label's width from its characters and fits the line to it at each Update; without
 * a label, line or rectangle it does nothing.
 */
#include "ui/StrikethroughText.h"

#include <cstddef>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

float StrikethroughText::PreferredWidth(const Engine::Text& label) {
    // Count code points, not bytes: prices and labels may be Cyrillic.
    std::size_t characters = 0;
    // UTF-8 continuation bytes start with the bits 10 and are not counted: four Cyrillic letters
    // take 8 bytes but count as 4, so at font size 20 the width is 40.
    for (const char c : label.GetText())
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;
    return static_cast<float>(characters) * label.FontSize() * 0.5f;
}

void StrikethroughText::Update() {
    const Engine::Text* label = text.Get();
    const Engine::Graphic* graphic = line.Get();
    if (label == nullptr || graphic == nullptr) return;
    Engine::RectTransform* rect = graphic->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    rect->SetSizeDelta(Engine::Vector2(PreferredWidth(*label), lineThickness));
    rect->SetAnchoredPosition(Engine::Vector2(0.0f, verticalOffset));
}
