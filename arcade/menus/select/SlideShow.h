#pragma once
// The card carousel of the selection pages: a ring of cards, fewer than the entries, that slides by
// one card per move and recycles the card leaving one end to the other. It knows nothing of what it
// shows; its method lists ask an assistant for the count, the selection and the cards' contents.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Image;
}

namespace Arcade {

class CurrentText;

class SlideShow : public Engine::Component {
public:
    struct ObjsInSquare {
        std::vector<Engine::Ref<Engine::SceneObject>> objsList;
        std::vector<Engine::Ref<CurrentText>> txtsList; // 1: the entry's name
        std::vector<Engine::Ref<Engine::Image>> imagesList; // 0: the entry's picture
    };

    bool SeeInspector = false;
    bool moreOptions = false;
    bool helpBox = true;
    Engine::Ref<Engine::SceneObject> Grp_SlideshowContainer;
    // 0 goal moving right, 1 rest, 2 goal moving left, 3 recycled to the left end, 4 to the right end.
    std::vector<Engine::Ref<Engine::SceneObject>> listRef;
    std::vector<Engine::Ref<Engine::SceneObject>> listSquare;
    std::vector<Engine::Ref<Engine::SceneObject>> listSquareRef;
    std::vector<Engine::Vector3> listSquarePos;
    std::vector<ObjsInSquare> objsInSquareList;
    std::vector<Engine::Ref<Engine::SceneObject>> listRefTransPos;
    Engine::Ref<Engine::SceneObject> slideObj;
    bool bMoveAvailable = true;
    int currentCategory = -1;
    int currentSelection = 0;
    int howManyEntries = 10;
    float t = 0.0f;
    float duration = 1.0f;
    Engine::AnimationCurve animSpeedCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int whichSelectedInList = 0;
    int posInList = 0;
    MethodList methodsListHowManyEntries;
    MethodList methodsListGetCurrentSelection;
    MethodList methodsListSetCurrentSelection;
    MethodList methodsListNewEntry;
    MethodList initEvents;
    CallMethods_Pc callMethods;
    bool IsRoutineInProgress = false;
    Engine::Ref<CurrentText> txtSelectedEntry;
    Engine::Ref<CurrentText> txtSelectedCategory;
    // The card last highlighted (its index in listSquareRef), -1 when none; what a player sees lit.
    int highlightedCard = -1;

    void OnCreate() override;
    bool Init();
    void MoveRight();
    void MoveLeft();
    void InitSelectedSlide();
    void NextCategory();
    void PreviousCategory();
    void ResetCategory();
    void DisplayTextSelectedEntry();
    // The identity index (in listSquareRef) of the card at position j of listSquare; -1 when none.
    int CardIdentity(int j) const;
    // The layout slot card i of listSquare sits on after the last layout, -1 before any.
    int SlotOfCard(int i) const;
    static void RegisterOperations();

private:
    int layoutOffset_ = -1;
    void Highlight(int position, bool enter);
    void UpdateWhichSelected();
    Engine::Routine MoveRoutine(bool right);
    Engine::Routine NewEntryRoutine();
    Engine::SceneObject* Card(int j) const;
};

// The lock overlay inside a card.
class SlideShowLockInfo : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Im_Black;
    Engine::Ref<Engine::Image> Im_Lock; // its object is active while the entry is locked
    Engine::Ref<CurrentText> txtSlideShowLock;
    // Carries the pivot changes (ChangePivotSmooth, ChangePivotStraight) of the reason's box.
    Engine::Ref<Engine::SceneObject> Grp_InfoTxt;

    void OnCreate() override;
    void ReturnLockInfoSmooth(int value);
    void ReturnLockInfoStright(int value);
    bool LockShown() const;
};

// The championship medal inside a card: 0 none, 1 third, 2 second, 3 first place.
class SlideShowMedal : public Engine::Component {
public:
    Engine::Ref<Engine::Image> im;
    std::vector<std::string> listMedal;
};

} // namespace Arcade
