/*
 * Copies the selected car's upgrade values into its controller once, at Start. For engine, speed
 * and brake the stored level picks an entry of that upgrade's table, and the entry overwrites the
 * controller's field.
 */
#include "ui/scene/UpgradeLoader.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "ui/scene/VehicleController2017.h"

namespace {

// The value of the stored level of `key` + car id; false (logged) for a level the table lacks, which
// leaves the car's own value.
bool Upgrade(const std::vector<float>& table, const std::string& key, const Engine::Object* context, float& value) {
    const int level = Engine::Preferences::GetInt(key, 0);
    // With a table of 4 entries, levels 0 to 3 pass; 4 or -1 is logged and value stays untouched.
    // An empty table rejects level 0 too.
    if (level < 0 || level >= static_cast<int>(table.size())) {
        Engine::Debug::LogWarning("[UpgradeLoader] " + key + " = " + std::to_string(level) + " is not in the table of " +
                                      std::to_string(table.size()) + " levels; the car keeps its value",
                                  context);
        return false;
    }
    value = table[static_cast<std::size_t>(level)];
    return true;
}

} // namespace

void UpgradeLoader::Start() {
    const std::string& scene = GetSceneObject().GetWorld().ActiveScene().Name();
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
    VehicleController2017* controller = car.Get();
    if (!controller) return;
    const std::string id = std::to_string(Engine::Preferences::GetInt("CarID", 0));
    // Car 2 reads "Engine2", "Speed2" and "Brake2". The results are ignored, so one bad level does
    // not stop the other upgrades.
    Upgrade(enginePower, "Engine" + id, this, controller->enginePower);
    Upgrade(maxSpeed, "Speed" + id, this, controller->maxSpeed);
    Upgrade(brakeUpgrade, "Brake" + id, this, controller->brakePower);
}
