/*
 * Lays out a ring of cards around the current selection and slides it one entry per move. Init
 * asks the method lists for selection and count, rotates the card order, places each card on a
 * slot and highlights the selected one. A move locks further moves, slides the cards under a
 * shared parent, rotates one card between the ends when the selection is far from both, then waits
 * for the new entry methods before unlocking. listSquare holds the current order, while
 * listSquareRef keeps the original one, which gives a card its identity. Changing category resets
 * the selection and runs Init again.
 */
#include "arcade/menus/select/SlideShow.h"

#include <algorithm>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"

namespace Arcade {

namespace {
// The remainder of a negative number is negative in C++, so m is added back: Mod(-3, 7) is 4. A
// ring without members gives 0 instead of dividing by zero.
int Mod(int a, int m) { return m <= 0 ? 0 : ((a % m) + m) % m; }

void Raise(Engine::SceneObject* card, const char* operation) {
    // The card's second child answers its highlight (its button navigation runs its enter or exit list).
    if (!card || card->GetTransform().ChildCount() < 2) return;
    Engine::SceneObject& button = card->GetTransform().GetChild(1)->GetSceneObject();
    // Components that do not have the operation are passed over, so the button may carry others
    // beside its navigation.
    for (Engine::Component* c : button.GetComponents<Engine::Component>())
        if (Engine::MethodRegistry::Find(*c, operation)) Engine::MethodRegistry::Invoke(*c, operation);
}
} // namespace

// Covers SlideShowLockInfo as well, whose OnCreate calls this too, so either class can be created
// first.
void SlideShow::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("Init", &SlideShow::Init);
    R::Register("MoveRight", &SlideShow::MoveRight);
    R::Register("MoveLeft", &SlideShow::MoveLeft);
    R::Register("InitSelectedSlide", &SlideShow::InitSelectedSlide);
    R::Register("NextCategory", &SlideShow::NextCategory);
    R::Register("PreviousCategory", &SlideShow::PreviousCategory);
    R::Register("ResetCategory", &SlideShow::ResetCategory);
    R::Register("ReturnLockInfoSmooth", &SlideShowLockInfo::ReturnLockInfoSmooth);
    R::Register("ReturnLockInfoStright", &SlideShowLockInfo::ReturnLockInfoStright);
}

void SlideShow::OnCreate() { RegisterOperations(); }

Engine::SceneObject* SlideShow::Card(int j) const {
    if (j < 0 || j >= static_cast<int>(listSquare.size())) return nullptr;
    return listSquare[static_cast<std::size_t>(j)].Get();
}

int SlideShow::CardIdentity(int j) const {
    Engine::SceneObject* card = Card(j);
    if (!card) return -1;
    for (std::size_t k = 0; k < listSquareRef.size(); ++k)
        if (listSquareRef[k].Get() == card) return static_cast<int>(k);
    return -1;
}

// The offset is written by Init alone, so after moves the answer still describes the layout Init
// made.
int SlideShow::SlotOfCard(int i) const {
    if (layoutOffset_ < 0) return -1;
    return Mod(i + layoutOffset_, static_cast<int>(listRefTransPos.size()));
}

// Hidden cards are ignored, so a card has to be active before its highlight can be changed.
// Leaving a card clears highlightedCard only if that card was the one recorded.
void SlideShow::Highlight(int position, bool enter) {
    Engine::SceneObject* card = Card(position);
    if (!card || !card->ActiveInHierarchy()) return;
    Raise(card, enter ? "OnSelect" : "OnDeselect");
    if (enter) highlightedCard = CardIdentity(position);
    else if (highlightedCard == CardIdentity(position)) highlightedCard = -1;
}

bool SlideShow::Init() {
    // A show on a page still hidden (the pages' first initialisation at boot) is laid out when its
    // page opens and runs its list again.
    if (!GetSceneObject().ActiveInHierarchy()) return true;
    whichSelectedInList = 0;
    howManyEntries = 10;
    for (std::size_t k = 0; k < listSquareRef.size() && k < listSquarePos.size(); ++k)
        if (Engine::SceneObject* card = listSquareRef[k].Get()) {
            card->GetTransform().SetPosition(listSquarePos[k]);
            // Cards hidden by an earlier, shorter category come back here, because the pass below
            // that clears highlights skips inactive cards.
            card->SetActive(true);
        }
    // Only the first run captures the cards' original order and positions. It has to happen before
    // listSquare is refilled below, since later runs restore from these copies.
    if (listSquarePos.empty()) {
        listSquareRef.clear();
        for (const auto& card : listSquare) {
            listSquarePos.push_back(card ? card->GetTransform().Position() : Engine::Vector3{});
            listSquareRef.push_back(card);
        }
    }
    currentSelection = callMethods.Call_A_Method_Only_Int(methodsListGetCurrentSelection, 0);
    howManyEntries = callMethods.Call_A_Method_Only_Int(methodsListHowManyEntries, 0);
    const int n = howManyEntries, s = currentSelection;
    const int c = static_cast<int>(listSquareRef.size());

    // Counts how far the ring is turned for this selection. With ten entries and selection 5, i
    // runs over 3, 4 and 5, all below 8, so r is 3; with seven cards posInList becomes 4 and
    // original card 3 comes first.
    int r = 0;
    for (int i = 3; i <= s; ++i)
        if (i < n - 2) ++r;
    posInList = Mod(-r, c);
    listSquare.assign(static_cast<std::size_t>(c), {});
    for (int i = 0; i < c; ++i) listSquare[static_cast<std::size_t>(Mod(i + posInList, c))] = listSquareRef[static_cast<std::size_t>(i)];

    // Highlights are cleared before the surplus cards are hidden, as a hidden card would keep its
    // lit state.
    for (int j = 0; j < c; ++j) Highlight(j, false);
    for (int i = 0; i < c; ++i)
        if (Engine::SceneObject* card = Card(i)) card->SetActive(i < n);

    // w is the selected card's position in listSquare and k the offset from position to slot, so
    // that card lands on slot w + k. This is 6 at the start and in the middle. The last three
    // entries give c - 1, again 6 with seven cards.
    int w = 0, k = 0;
    if (n <= 6) {
        w = s;
        k = 6 - s;
    } else {
        if (s <= 2) {
            w = s;
            k = 6 - s;
        } else {
            w = 3;
            k = 3;
        }
        // The last three entries override the middle case: with ten entries and seven cards,
        // selection 7 gives w 4 and k 2.
        if (n == s + 3) w = c - 3, k = 2;
        if (n == s + 2) w = c - 2, k = 1;
        if (n == s + 1) w = c - 1, k = 0;
    }
    whichSelectedInList = w;
    layoutOffset_ = k;
    const int S = static_cast<int>(listRefTransPos.size());
    if (S > 0)
        for (int i = 0; i < c; ++i)
            if (Engine::SceneObject* card = Card(i))
                if (Engine::SceneObject* slot = listRefTransPos[static_cast<std::size_t>(Mod(i + k, S))].Get())
                    card->GetTransform().SetPosition(slot->GetTransform().Position());

    Highlight(whichSelectedInList, true);
    DisplayTextSelectedEntry();
    callMethods.Call_A_Method(initEvents);
    return true;
}

void SlideShow::MoveRight() {
    // The flag stays down until MoveRoutine ends, so input during a slide is dropped, not queued.
    // The ends do not wrap.
    if (!bMoveAvailable || currentSelection >= howManyEntries - 1 || !GetSceneObject().ActiveInHierarchy()) return;
    bMoveAvailable = false;
    StartRoutine(MoveRoutine(true));
}

void SlideShow::MoveLeft() {
    if (!bMoveAvailable || currentSelection <= 0 || !GetSceneObject().ActiveInHierarchy()) return;
    bMoveAvailable = false;
    StartRoutine(MoveRoutine(false));
}

// Applies the same position rule as Init, so a show reached by moving and one freshly laid out
// agree on where the selected card is.
void SlideShow::UpdateWhichSelected() {
    const int n = howManyEntries, s = currentSelection, c = static_cast<int>(listSquare.size());
    if (n < 7) {
        whichSelectedInList = s;
    } else {
        whichSelectedInList = s < 3 ? s : 3;
        if (n == s + 3) whichSelectedInList = c - 3;
        if (n == s + 2) whichSelectedInList = c - 2;
        if (n == s + 1) whichSelectedInList = c - 1;
    }
}

Engine::Routine SlideShow::MoveRoutine(bool right) {
    const int n = howManyEntries;
    const int before = currentSelection;
    // A left move recycles before the slide, so that a card already waits at the left end when the
    // row shifts. With ten entries this happens when leaving selections 4, 5 and 6, the same three
    // that a right move recycles on when entering them.
    if (!right && 3 < before && before < n - 3 && !listSquare.empty()) {
        Engine::Ref<Engine::SceneObject> last = listSquare.back();
        if (last && listRef.size() > 3 && listRef[3])
            last->GetTransform().SetPosition(listRef[3]->GetTransform().Position());
        listSquare.pop_back();
        listSquare.insert(listSquare.begin(), last);
    }
    // Changed before the list is called, so its methods run with the new selection in place.
    currentSelection += right ? 1 : -1;
    callMethods.Call_A_Method(methodsListSetCurrentSelection);

    Engine::SceneObject* slide = slideObj.Get();
    for (int j = 0; j < static_cast<int>(listSquare.size()); ++j)
        if (Engine::SceneObject* card = Card(j); card && card->ActiveInHierarchy()) {
            // The cards hang under the slide object during the move, so moving that one object
            // carries the whole row.
            if (slide) card->GetTransform().SetParent(&slide->GetTransform(), true);
            Highlight(j, false);
        }
    t = 0.0f;
    if (slide) {
        const Engine::Vector3 p0 = slide->GetTransform().Position();
        const std::size_t goalIndex = right ? 0 : 2;
        const Engine::Vector3 goal = listRef.size() > goalIndex && listRef[goalIndex]
                                         ? listRef[goalIndex]->GetTransform().Position()
                                         : p0;
        while (t < 1.0f) {
            // A duration of zero or less finishes the slide in a single step.
            t += duration > 0.0f ? Engine::Time::deltaTime() / duration : 1.0f;
            const float e = Engine::Math::Clamp01(animSpeedCurve.Evaluate(t));
            // The slide object is looked up again each frame because it may disappear between
            // waits.
            if (Engine::SceneObject* s = slideObj.Get()) s->GetTransform().SetPosition(p0 + (goal - p0) * e);
            co_await Engine::Wait::NextFrame();
        }
    }
    Engine::SceneObject* container = Grp_SlideshowContainer.Get();
    // The cards must leave the slide object before it returns to its rest position below, or they
    // would be carried back with it.
    for (int j = 0; j < static_cast<int>(listSquare.size()); ++j)
        if (Engine::SceneObject* card = Card(j); card && card->ActiveInHierarchy() && container)
            card->GetTransform().SetParent(&container->GetTransform(), true);
    const int s = currentSelection;
    // whichSelectedInList still holds the position from before the move. A right move has not
    // rotated the list yet, so the new card is one further on. A left move that recycled has
    // already pushed every card up by one, so the new card sits at 3 again; going from selection 3
    // to 2 recycles nothing and lights position 2.
    if (right) {
        Highlight(whichSelectedInList + 1, true);
    } else {
        const bool stays = whichSelectedInList == 3 && s != 1 && s != 2;
        Highlight(stays ? whichSelectedInList : whichSelectedInList - 1, true);
    }
    if (Engine::SceneObject* sl = slideObj.Get(); sl && listRef.size() > 1 && listRef[1])
        sl->GetTransform().SetPosition(listRef[1]->GetTransform().Position());
    // The right move recycles after the slide, once the first card has left the row. The card just
    // lit at position 4 thereby becomes position 3, which UpdateWhichSelected then reports.
    if (right && 3 < s && s < n - 3 && !listSquare.empty()) {
        Engine::Ref<Engine::SceneObject> first = listSquare.front();
        if (first && listRef.size() > 4 && listRef[4])
            first->GetTransform().SetPosition(listRef[4]->GetTransform().Position());
        listSquare.erase(listSquare.begin());
        listSquare.push_back(first);
    }
    UpdateWhichSelected();
    DisplayTextSelectedEntry();
    StartRoutine(NewEntryRoutine());
    // Moves stay locked until the new entry methods are done, so a second move cannot start while
    // they are still running.
    co_await Engine::Wait::Until([this] { return !IsRoutineInProgress; });
    bMoveAvailable = true;
}

Engine::Routine SlideShow::NewEntryRoutine() {
    IsRoutineInProgress = true;
    // Each method is called again every frame until it returns true, and only then does the next
    // one begin.
    for (std::size_t i = 0; i < methodsListNewEntry.size(); ++i)
        while (!callMethods.Call_One_Bool_Method(methodsListNewEntry, static_cast<int>(i)))
            co_await Engine::Wait::NextFrame();
    IsRoutineInProgress = false;
}

void SlideShow::InitSelectedSlide() {
    Highlight(whichSelectedInList, true);
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

void SlideShow::NextCategory() {
    const int C = DataRef::instance ? static_cast<int>(DataRef::instance->vehicleGlobalData.VehicleCategoryParamsList.size()) : 0;
    // -1 (all) and every category, wrapping both ways.
    currentCategory = Mod(currentCategory + 1 + 1, C + 1) - 1;
    ResetCategory();
}

void SlideShow::PreviousCategory() {
    const int C = DataRef::instance ? static_cast<int>(DataRef::instance->vehicleGlobalData.VehicleCategoryParamsList.size()) : 0;
    // Going back from -1 with three categories gives Mod(-1, 4) - 1, which is 2.
    currentCategory = Mod(currentCategory + 1 - 1, C + 1) - 1;
    ResetCategory();
}

// The selection kept by both game modes is cleared before Init, which asks its list for the
// current selection again.
void SlideShow::ResetCategory() {
    if (GameModeTimeTrial::instance) GameModeTimeTrial::instance->currentSelection = 0;
    if (GameModeArcade::instance) GameModeArcade::instance->currentSelection = 0;
    currentSelection = 0;
    Init();
}

void SlideShow::DisplayTextSelectedEntry() {
    CurrentText* text = txtSelectedEntry.Get();
    if (!text) return;
    // Selections count from 0 but are shown from 1, so the first of ten reads 1/10.
    text->DisplayTextComponent(&text->GetSceneObject(),
                               std::to_string(currentSelection + 1) + "/" + std::to_string(howManyEntries), false);
}

void SlideShowLockInfo::OnCreate() { SlideShow::RegisterOperations(); }

namespace {
void Pivot(Engine::SceneObject* box, const char* operation, int value) {
    if (!box) return;
    for (Engine::Component* c : box->GetComponents<Engine::Component>())
        if (Engine::MethodRegistry::Find(*c, operation)) Engine::MethodRegistry::Invoke(*c, operation, value);
}
} // namespace

// Does nothing while the lock is hidden, whereas the straight variant below changes the pivot
// regardless.
void SlideShowLockInfo::ReturnLockInfoSmooth(int value) {
    if (LockShown()) Pivot(Grp_InfoTxt.Get(), "ChangePivotSmooth", value);
}

void SlideShowLockInfo::ReturnLockInfoStright(int value) { Pivot(Grp_InfoTxt.Get(), "ChangePivotStraight", value); }

bool SlideShowLockInfo::LockShown() const {
    const Engine::Image* lock = Im_Lock.Get();
    // Reads the lock object's own switch, so a lock under a hidden parent still counts as shown.
    return lock && lock->GetSceneObject().ActiveSelf();
}

} // namespace Arcade
