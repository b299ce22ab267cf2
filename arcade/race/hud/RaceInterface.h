/*
 * Declares components that other code reaches through static instances, and the data that
 * describes a screen layout. A layout is a list of steps, and each step points by type and index
 * into the layout's rectangle or camera list, so the steps decide both what is applied and in
 * which order. An entry that no step points to has no effect.
 */
#pragma once
// The race screen's references: the canvas tag, each human player's interface pieces, the
// one-player and split-screen layouts, and the scene's cameras.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Arcade {

class CurrentText;

// The instance is the first tag created and is cleared when that same tag is destroyed.
class CanvasInGameTag : public Engine::Component {
public:
    static Engine::Ref<CanvasInGameTag> instance;
    std::vector<Engine::Ref<Engine::SceneObject>> objList;
    void OnCreate() override;
    void OnDestroy() override;
};

class CanvasInGameUIRef : public Engine::Component {
public:
    // One human player's set of references. The position in each list carries the meaning, so
    // entries must not be reordered or removed.
    struct PlayerUIElements {
        std::string name;
        Engine::Ref<Engine::Camera> cam;
        // 1 the flags' container, 2 the wrong-way warning
        std::vector<Engine::Ref<Engine::SceneObject>> listRectTransform;
        // 0 lap, 1 position, 2 race time
        std::vector<Engine::Ref<CurrentText>> listTexts;
        std::vector<Engine::Ref<Engine::SceneObject>> listImage;
    };
    static Engine::Ref<CanvasInGameUIRef> instance;
    std::vector<PlayerUIElements> listPlayerUIElements;
    void OnCreate() override;
    void OnDestroy() override;
};

// Applies one of the layouts below, driven by repeated calls to bInitSpliScreenUI.
class InitUIDependingGameMode : public Engine::Component {
public:
    struct StepElement {
        int type = 0; // 0 an interface rectangle, 1 a camera; others are skipped
        int idInTheList = 0;
    };
    // What to change on one interface object. The scale, anchor and pivot values are used only
    // when their own flag is set; b_Enabled is written in either case.
    struct RectTransformElement {
        Engine::Ref<Engine::SceneObject> rect;
        bool b_Enabled = false;
        bool b_Scale = false;
        Engine::Vector3 newScale{1, 1, 1};
        bool b_Anchors = false;
        Engine::Vector2 newAnchorMin{1, 1}, newAnchorMax{1, 1};
        bool b_Pivot = false;
        Engine::Vector2 newPivot{1, 1};
        std::string description;
    };
    struct CameraElement {
        Engine::Ref<Engine::Camera> cam;
        // True switches the camera's object on; false leaves it as it is.
        bool b_Enabled = false;
        bool b_ViewportRect = false;
        float ViewportRectX = 0, ViewportRectY = 0, ViewportRectW = 1, ViewportRectH = 1;
        std::string description;
    };
    struct InitGameMode {
        std::string name;
        std::vector<StepElement> steps;
        std::vector<RectTransformElement> listRectTransform;
        std::vector<CameraElement> listCamera;
    };
    static Engine::Ref<InitUIDependingGameMode> instance;
    std::vector<InitGameMode> listInitGameMode; // 0 two human players, 1 any other count
    // Goes up when the layout has been applied, or when there was none to apply.
    bool b_InitDone = false;
    // Stays up from the call that starts the routine until a later call reports it finished.
    bool b_InitInProgress = false;

    void OnCreate() override;
    void OnDestroy() override;
    bool bInitSpliScreenUI();

private:
    Engine::Routine LayoutRoutine();
};

class CamRef : public Engine::Component {
public:
    static Engine::Ref<CamRef> instance;
    std::vector<Engine::Ref<Engine::Camera>> listCameras;
    bool b_InitDone = false;
    void OnCreate() override;
    void OnDestroy() override;
    // Raises the flag and reports success at once, so a scene list that waits for true moves
    // straight on. It does not touch the cameras.
    bool initCamerasList() {
        b_InitDone = true;
        return true;
    }
};

} // namespace Arcade
