#pragma once
// The base of the race's competitor lists (starting grid, results, live standings, championship
// table): one row per competitor made from a row template, its labels found by their element
// markers, filled from the race competitors (row i shows competitor i of the list given) or from the
// championship standings.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "race/hud/HudTypes.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine
class RaceCompetitor;
class IHudPlayerCars;
struct ChampionshipCompetitor;
struct VehicleAiData;

// The labels of one row; each may be missing.
struct EntryElements {
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Text> position, competitorName, vehicleName, bestLap, totalTime, gapFromFirst, realtimeGap,
        totalPoints, totalDistance, totalSpeed;
    Engine::Ref<Engine::Image> country;
    Engine::Ref<Engine::Text> lapCount;
};

class RaceEntryBase : public Engine::Component {
public:
    RaceEntryBase(const RaceEntryBase&) = default;

    const ::VehicleAiData* VehicleAiData = nullptr; // asset; does not own
    std::vector<Engine::Ref<Engine::SceneObject>> entries;
    Engine::Ref<Engine::SceneObject> _entryPrefab;
    Engine::Ref<Engine::Transform> _content;
    std::vector<EntryElements> entryElements; // parallel to entries
    PositionDisplayMode positionDisplayMode = PositionDisplayMode::Default;
    bool disableUnusedEntries = false;
    bool updateColors = false;
    Engine::Color playerColor{0, 1, 0, 1};
    Engine::Color opponentColor{1, 1, 1, 1};
    std::string disqualifyString = "DNF";
    Engine::Color PlayerPanelColor{0, 0, 0, 0};
    Engine::Color OpponentPanelColor{0, 0, 0, 0};
    Engine::Vector2 PlayerWidthHeight{335, 70};
    Engine::Vector2 OpponentWidthHeight{320, 45};
    // The player's car behaviour, for the player's car name; null = "Player Car". Does not own.
    IHudPlayerCars* playerCars = nullptr;

    void SetupEntries();
    void SetupEntry(Engine::SceneObject* entry, int index);
    void UpdateEntries(const std::vector<RaceCompetitor*>& competitors);
    virtual void UpdateEntries(const std::vector<ChampionshipCompetitor>& competitors);
    virtual void UpdateEntryElements() = 0;

protected:
    RaceEntryBase() = default;
    // The player's row in large type, the others' labels in white.
    void UpdateValuesForResults(const std::vector<RaceCompetitor*>& competitors);
    std::string PlaceText(int place) const;
    std::string PlayerCarName(RaceCompetitor& competitor) const;

private:
    bool entriesLogged_ = false; // the first update of the rows went to the log
};
