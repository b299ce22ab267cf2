#pragma once
// The settings asset shared by the task and statistics screens. The statistics ticker reads
// `autosave`; the statistics list instantiates `statElementUI` once per statistic. The other two
// fields come with the asset's authored form and are read by nothing.
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

struct TaskSettingsData {
    Engine::Ref<Engine::SceneObject> _taskElementUI;
    Engine::Ref<Engine::SceneObject> statElementUI;
    // On: the statistics file is written on every tenth tick of a time-span statistic, and on pause and quit.
    bool autosave = true;
    std::string defaultSpriteForAchievements;
};
