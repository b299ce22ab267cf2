/*
 * Assembles two linked windows, one for modes and one for levels, as object trees under the window
 * stack's own object. Small helpers create named children with one component each, the tile
 * functions build inactive templates from them, and Build wires everything into the views before
 * registering them. Both views must exist before the wiring starts, because each holds a pointer
 * to the other.
 */
#include "race/windows/ModeSelectionBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/GameCategoryItemView.h"
#include "race/windows/GameSubCategoryItemView.h"
#include "race/windows/SubCategoryWindowView.h"
#include "ui/SideNavigationPanel.h"
#include "ui/WindowsManager.h"

namespace {

// Passes false to SetParent so that the child keeps its local transform under the new parent. The
// returned reference is to an object held by the scene, not by the caller.
Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
    auto& go = Engine::SceneObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

Engine::Text* MakeText(Engine::SceneObject& parent, const std::string& name) {
    return &Child(parent, name).AddComponent<Engine::Text>();
}

Engine::Image* MakeImage(Engine::SceneObject& parent, const std::string& name) {
    return &Child(parent, name).AddComponent<Engine::Image>();
}

// Builds the template that the mode window holds as its item prefab. The object is switched off
// before the view is added, so a half-wired tile is not active in the window.
GameCategoryItemView& ModeTile(Engine::SceneObject& parent) {
    auto& go = Child(parent, "GameCategoryItem");
    go.SetActive(false);
    go.AddComponent<Engine::Button>();
    auto& tile = go.AddComponent<GameCategoryItemView>();
    tile._name = MakeText(go, "Name");
    tile._description = MakeText(go, "Description");
    tile._progressText = MakeText(go, "Progress");
    tile._collectablesProgress = MakeText(go, "Collectables");
    tile._activitiesProgress = MakeText(go, "Activities");
    tile._icon = MakeImage(go, "Icon");
    tile._progressImage = MakeImage(go, "ProgressImage");
    tile._footerImage = MakeImage(go, "Footer");
    return tile;
}

// Same order as ModeTile: inactive first, then the button, then the view and its parts. The button
// sits on the same object as the view, not on a child.
GameSubCategoryItemView& LevelTile(Engine::SceneObject& parent) {
    auto& go = Child(parent, "GameSubCategoryItem");
    go.SetActive(false);
    go.AddComponent<Engine::Button>();
    auto& tile = go.AddComponent<GameSubCategoryItemView>();
    tile._icon = MakeImage(go, "Icon");
    tile._lockIcon = MakeImage(go, "Lock");
    tile._firstStar = MakeImage(go, "Star1");
    tile._secondStar = MakeImage(go, "Star2");
    tile._thirdStar = MakeImage(go, "Star3");
    tile._lvlTitle = MakeText(go, "Title");
    tile._lvlCount = MakeText(go, "Count");
    tile._bestScore = MakeText(go, "BestScore");
    tile._reputationGain = MakeText(go, "Reputation");
    tile._award = MakeText(go, "Award");
    return tile;
}

} // namespace

ModeSelectionWindows ModeSelectionBuilder::Build(WindowsManager& stack, const GameCategoryData* modes,
                                                 const GameSubCategoryData* levels, const SubCategoryIconData* icons) {
    ModeSelectionWindows w;
    Engine::SceneObject& root = stack.GetSceneObject();

    auto& modesObject = Child(root, "CategoryWindow");
    // Both window objects go inactive before their views are added, so neither view is on an
    // active object while its fields are still null.
    modesObject.SetActive(false);
    auto& levelsObject = Child(root, "SubCategoryWindow");
    levelsObject.SetActive(false);
    w.Modes = &modesObject.AddComponent<CategoryWindowView>();
    w.Levels = &levelsObject.AddComponent<SubCategoryWindowView>();

    CategoryWindowView& m = *w.Modes;
    m._gameCategoryData = modes;
    m._backButton = &Child(modesObject, "Back").AddComponent<Engine::Button>();
    m._serverButton = &Child(modesObject, "Server").AddComponent<Engine::Button>();
    m._sideNavigationPanel = &Child(modesObject, "Tabs").AddComponent<SideNavigationPanel>();
    m._content = &Child(modesObject, "Content").GetTransform();
    m._gameCategoryItemViewPrefab = &ModeTile(modesObject);
    // The background hangs under the stack's object, beside the window and not inside it, so
    // activating the window does not show it. It needs its own SetActive, and starts hidden.
    m._backGround = &Child(root, "CategoryBackground");
    m._backGround->SetActive(false);
    // Cross link to the level window; the matching link back is set below, once that view's own
    // fields are filled.
    m._subCategoryWindowView = w.Levels;

    SubCategoryWindowView& l = *w.Levels;
    l._subCategoryData = levels;
    l._subCategoryIconData = icons;
    l._backButton = &Child(levelsObject, "Back").AddComponent<Engine::Button>();
    l._sideNavigationPanel = &Child(levelsObject, "Tabs").AddComponent<SideNavigationPanel>();
    l._content = &Child(levelsObject, "Content").GetTransform();
    l._subCategoryItemPrefab = &LevelTile(levelsObject);
    l._backGround = &Child(root, "SubCategoryBackground");
    l._backGround->SetActive(false);
    l._categoryWindowView = w.Modes;

    // Registration comes last, so the stack receives windows whose references are complete. Modes
    // goes in before levels.
    stack.AddWindow(m);
    stack.AddWindow(l);
    return w;
}
