#pragma once
// The minimap: a spot per car over a top-down view of the track. Version 1 places sprite spots in
// the world under the minimap camera; version 2 places interface spots over each human player's
// minimap picture. A few cars are refreshed each frame, in turn.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Arcade {

class MinimapManager : public Engine::Component {
public:
    struct UISpotList {
        std::vector<Engine::Ref<Engine::RectTransform>> spotList;
    };

    static Engine::Ref<MinimapManager> instance;
    Engine::Ref<Engine::Transform> objLineRenderer;
    std::vector<Engine::Ref<Engine::Transform>> vehicleList;
    std::vector<Engine::Ref<Engine::Transform>> spotList;
    Engine::Ref<Engine::SceneObject> refSpot;
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    VehicleUIColorsDatas vehicleUIColorsData; // no colours: the spots keep their own
    int spotSize = 124;
    int firstEntryTested = 0;
    int lastEntryTested = 0;
    int howManyCheckByFrame = 8;
    std::vector<UISpotList> allUISpotList;
    Engine::Ref<Engine::RectTransform> uiRefSpot;
    std::vector<Engine::Ref<Engine::RectTransform>> minimapList{Engine::Ref<Engine::RectTransform>(), Engine::Ref<Engine::RectTransform>()};
    Engine::Ref<Engine::Camera> minmapCam;
    Engine::Vector3 minimapCamPos;
    float minimapOrthoSize = 0.0f;
    bool isVersionOneUsed = false;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    bool bInitMiniMap();
    // The spots shown now, over every picture (version 2) or in the world (version 1).
    int ActiveSpots() const;

    static void RegisterOperations();

private:
    Engine::Routine InitRoutine();
    void InitVersionOne();
    void InitVersionTwo();
};

class ImageMinimapTag : public Engine::Component {
public:
    int id = 0; // 0 the first player's minimap picture, 1 the second's
};

// Editor side: how the minimap picture was made. Version 1 reads its camera's size at run time.
class CreateMinimap : public Engine::Component {
public:
    bool SeeInspector = false;
    bool moreOptions = false;
    bool helpBox = false;
    Engine::Ref<Engine::SceneObject> grpPath;
    Engine::Ref<Engine::SceneObject> lineRenderer;
    Engine::Ref<Engine::Camera> cam;
};

// Editor side: saves a minimap picture.
class MinimapSaver : public Engine::Component {
public:
    std::string path = "zMinimap";
    std::string minimapName = "New Minimap";
    Engine::Ref<Engine::SceneObject> imgMinimapP1;
    Engine::Ref<Engine::SceneObject> imgMinimapP2;
};

} // namespace Arcade
