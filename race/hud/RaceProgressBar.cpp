/*
 * Moves one icon per competitor along a bar. Start takes the bar's size once, CreateIcons makes
 * the icons when the competitors are there, and Update places them by progress; until CreateIcons
 * has run, Update has nothing to do.
 */
#include "race/hud/RaceProgressBar.h"

#include <cmath>

#include "engine/core/MethodRegistry.h"
#include "engine/ui/RectTransform.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

namespace {
// The scene wires the icons' creation (a timeline signal, a button) by name.
const bool kMethodsRegistered = [] {
    Engine::MethodRegistry::Register<RaceProgressBar>("CreateIcons", &RaceProgressBar::CreateIcons);
    return true;
}();
} // namespace

void RaceProgressBar::Start() {
    (void)kMethodsRegistered;
    rectTransform = GetComponent<Engine::RectTransform>();
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        const Engine::Rect r = rect->GetRect();
        width = r.width;
        height = r.height;
    }
}

// Call it once: earlier icons are not cleared, so a second call would add a second set.
void RaceProgressBar::CreateIcons() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    for (RaceCompetitor* c : race->raceCompetitors) {
        if (!c) continue;
        Engine::SceneObject* icon = c->IsPlayer() ? playerIcon.Get() : opponentIcon.Get();
        if (!icon) continue;
        Engine::SceneObject& made = Engine::Object::Instantiate(*icon, &GetTransform());
        icons.emplace_back(c, made.GetComponent<Engine::RectTransform>());
    }
}

void RaceProgressBar::Update() {
    for (const ProgressBarIcon& entry : icons) {
        RaceCompetitor* c = entry.competitor.Get();
        Engine::RectTransform* icon = entry.icon.Get();
        if (!c || !icon) continue;
        // Positions count from the bar's centre. With a width of 600, 25 percent gives 0.25 * 600
        // - 300 = -150, and the ends lie at -300 and 300. A negative progress counts by its size,
        // so -5 is placed like 5.
        const float p = std::fabs(c->raceProgress / 100.0f);
        icon->GetTransform().SetLocalPosition(orientation == ProgressBarOrientation::Vertical
                                                  ? Engine::Vector3(iconOffset, height * p - height / 2.0f, 0)
                                                  : Engine::Vector3(width * p - width / 2.0f, iconOffset, 0));
    }
}
