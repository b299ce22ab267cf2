/*
 * Checks a colour id, saves it for the selected car, then recolours the material found below the
 * object tagged "Player".
 */
#include "ui/scene/ColorPicker.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "ui/scene/ColorLoader.h"

void ColorPicker::SetColor(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        Engine::Debug::LogWarning("[ColorPicker] Colour " + std::to_string(id) + " is not one of the " +
                                      std::to_string(Colors.size()) + " colours; nothing changed",
                                  this);
        return;
    }
    // With "CarID" 2 and id 5 this stores 5 under "CarColor2"; an unset "CarID" counts as car 0.
    // Saving precedes the player lookup, so a choice is kept even when there is nothing to paint.
    Engine::Preferences::SetInt("CarColor" + std::to_string(Engine::Preferences::GetInt("CarID", 0)), id);
    Engine::SceneObject* player = Engine::SceneObject::FindWithTag("Player");
    ColorLoader* loader = player ? player->GetComponentInChildren<ColorLoader>(true) : nullptr;
    if (!loader || !loader->material) {
        Engine::Debug::LogWarning("[ColorPicker] No paint material below the player; the colour is stored only", this);
        return;
    }
    loader->material->SetMainColor(Colors[static_cast<std::size_t>(id)]);
}
