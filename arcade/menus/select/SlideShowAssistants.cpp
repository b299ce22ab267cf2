/*
 * Fills the cards of a slide show and writes the player's choice back to the game-mode singletons.
 * A slide show counts the entries, asks for the current selection, and has the cards filled by
 * walks that map card positions to entries and skip positions outside the list. Display positions
 * are turned into data ids first, and those ids index both the parameter lists and the unlock
 * states. The track choice stores the allowed vehicle categories, which the category assistant
 * then reads as its own list, so a track has to be chosen before categories are shown. Missing
 * singletons or ids out of range give zero, null, false or an empty text.
 */
#include "arcade/menus/select/SlideShowAssistants.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/select/SlideShow.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Arcade {

namespace {
// Null while there is no data object, so the callers test the pointer before they read a list from
// it.
DataRef* Data() { return DataRef::instance.Get(); }

// The code here treats 0 as arcade and 1 as time trial.
int GameModeNow() { return InfoRememberMainMenuSelection::Selection().currentGameMode; }

// An id outside the list, such as the -1 returned for missing data, counts as locked, so callers
// can pass an id on without checking it.
bool StateAt(const std::vector<bool>& states, int id) {
    return id >= 0 && id < static_cast<int>(states.size()) && states[static_cast<std::size_t>(id)];
}

std::string Text(int list, int entry) {
    return LanguageManager::instance ? LanguageManager::instance->String_ReturnText(list, entry) : std::string();
}

// Each assistant's OnCreate calls this, so one component of the family is enough to have the
// operations of the three classes registered. The operations are bound by name, so renaming a
// string here breaks whoever looks the method up by it.
void RegisterFamily() {
    using R = Engine::MethodRegistry;
    R::Register("Init", &KQAssistantSlideShowBase::Init);
    R::Register("NewEntry", &KQAssistantSlideShowBase::NewEntry);
    R::Register("InfoLockInit", &KQAssistantSlideShowBase::InfoLockInit);
    KQAssistantSlideShowArcadeTT::RegisterOperations();
}
} // namespace

bool KQAssistantSlideShowBase::Init() {
    Engine::Debug::Log("Init KQ assistant");
    return true;
}

bool KQAssistantSlideShowBase::NewEntry() {
    Engine::Debug::Log("New entry KQ assistant");
    return true;
}

// Turns a card's position in the row into an entry number, counted from the selected card. With
// currentSelection 5 and whichSelectedInList 2, position 0 gives 3 and position 4 gives 7. The
// result can be negative or past the last entry; ForEachShownCard does the range check.
int KQAssistantSlideShowBase::ReturnDiff(int j) const {
    const SlideShow* show = slideShow.Get();
    return show ? show->currentSelection + (j - show->whichSelectedInList) : j;
}

// One unlocked vehicle of the category is enough. Without a vehicle list the answer is false,
// which makes the cards show their lock.
bool KQAssistantSlideShowBase::DoesThePlayerOwnedAVehicleInThisCategory(int category) {
    const InfoVehicle* vehicles = InfoVehicle::instance.Get();
    if (!vehicles) return false;
    for (const auto& v : vehicles->vehicleParametersInGameList)
        if (v.isUnlocked && v.vehicleCategory == category) return true;
    return false;
}

// Walks the row by position j but hands on the card's identity k, because the lists of card
// objects are indexed by identity, not by position. The callback can rely on a live slide show, on
// k >= 0 and on e lying within the entries.
template <typename F>
void KQAssistantSlideShowBase::ForEachShownCard(F&& fill) const {
    const SlideShow* show = slideShow.Get();
    if (!show) return;
    for (int j = 0; j < static_cast<int>(show->listSquare.size()); ++j) {
        const int k = show->CardIdentity(j);
        const int e = ReturnDiff(j);
        // With 3 entries, selection 0 and whichSelectedInList 2, positions 0 and 1 give entries -2
        // and -1 and are passed over. Such a card keeps its former content; it is not blanked
        // here.
        if (k >= 0 && e >= 0 && e < show->howManyEntries) fill(k, e);
    }
}

std::string KQAssistantSlideShowBase::CategoryText() const { return Text(ListIDVehicleCategory, EntryIDVehicleCategory); }

// Null when the card, its object or the lock component is missing, so a card without a lock is
// simply left out by the callers.
SlideShowLockInfo* KQAssistantSlideShowBase::LockOf(int card) const {
    const SlideShow* show = slideShow.Get();
    if (!show || card < 0 || card >= static_cast<int>(show->listSquareRef.size())) return nullptr;
    Engine::SceneObject* obj = show->listSquareRef[static_cast<std::size_t>(card)].Get();
    return obj ? obj->GetComponentInChildren<SlideShowLockInfo>(true) : nullptr;
}

// Writes to the first image of the card. Only the upper bound of the card number is tested: the
// number must come from ForEachShownCard, which passes on no negative identity.
void KQAssistantSlideShowBase::PutSprite(int card, const std::string& sprite) const {
    const SlideShow* show = slideShow.Get();
    if (!show || card >= static_cast<int>(show->objsInSquareList.size())) return;
    const auto& images = show->objsInSquareList[static_cast<std::size_t>(card)].imagesList;
    if (!images.empty())
        if (Engine::Image* im = images[0].Get()) im->SetSprite(Engine::Sprite::Create(sprite));
}

// The name goes into the second text of the card, and a card with fewer than two texts is left
// alone. As in PutSprite, the card number must not be negative.
void KQAssistantSlideShowBase::PutName(int card, int list, int entry) const {
    const SlideShow* show = slideShow.Get();
    if (!show || card >= static_cast<int>(show->objsInSquareList.size())) return;
    const auto& texts = show->objsInSquareList[static_cast<std::size_t>(card)].txtsList;
    // The text component takes the entry before the list, the reverse of this method's own
    // parameters; swapping them would look up another text.
    if (texts.size() > 1)
        if (CurrentText* t = texts[1].Get()) t->NewTextWithSpecificID(entry, list);
}

void KQAssistantSlideShowBase::SetLockText(SlideShowLockInfo& lock, const std::string& text) {
    if (CurrentText* t = lock.txtSlideShowLock.Get()) t->NewTextManageByScript({TextEntry(text)}, true);
}

// A null sprite keeps the picture the lock already has and only switches its object on or off. The
// lock's text is separate and is set through SetLockText.
void KQAssistantSlideShowBase::ShowLock(SlideShowLockInfo& lock, bool shown, const std::string* sprite) {
    Engine::Image* im = lock.Im_Lock.Get();
    if (!im) return;
    if (sprite) im->SetSprite(Engine::Sprite::Create(*sprite));
    im->GetSceneObject().SetActive(shown);
}

// Resets the lock information of the cards in view; cards whose position falls outside the entries
// are not touched.
void KQAssistantSlideShowBase::InfoLockInit() {
    ForEachShownCard([this](int k, int) {
        if (SlideShowLockInfo* lock = LockOf(k)) lock->ReturnLockInfoStright(0);
    });
}

// --- tracks ------------------------------------------------------------------------------

void KQAssistantSlideShowArcadeTT::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = KQAssistantSlideShowArcadeTT;
    // The names repeat between the classes, since a caller looks up the same operation whichever
    // assistant is attached. An operation added to one of the classes has to be registered here as
    // well to be found by name.
    R::Register("GetHowManyEntries", &A::GetHowManyEntries);
    R::Register("GetCurrentSelection", &A::GetCurrentSelection);
    R::Register("SetCurrentSelection", &A::SetCurrentSelection);
    R::Register("InitScenName", &A::InitScenName);
    R::Register("GetSprite", &A::GetSprite);
    R::Register("GetName", &A::GetName);
    R::Register("GetSlideshowLock", &A::GetSlideshowLock);
    R::Register("IsTrackAvailable", &A::IsTrackAvailable);
    R::Register("IsCategoryAvailableBtnNext", &A::IsCategoryAvailableBtnNext);
    R::Register("InitCurrentCategory", &A::InitCurrentCategory);
    R::Register("UpdateSliderIfBackFromCategory", &A::UpdateSliderIfBackFromCategory);
    using C = KQAssistantSlideShowCategory;
    R::Register("GetHowManyEntries", &C::GetHowManyEntries);
    R::Register("GetCurrentSelection", &C::GetCurrentSelection);
    R::Register("SetCurrentSelection", &C::SetCurrentSelection);
    R::Register("InitScenName", &C::InitScenName);
    R::Register("GetSprite", &C::GetSprite);
    R::Register("GetName", &C::GetName);
    R::Register("GetSlideshowLock", &C::GetSlideshowLock);
    R::Register("IsCategoryAvailableBtnNext", &C::IsCategoryAvailableBtnNext);
    R::Register("InitCurrentCategory", &C::InitCurrentCategory);
    using H = KQAssistantSlideShowChampionship;
    R::Register("GetHowManyEntries", &H::GetHowManyEntries);
    R::Register("GetCurrentSelection", &H::GetCurrentSelection);
    R::Register("SetCurrentSelection", &H::SetCurrentSelection);
    R::Register("GetSprite", &H::GetSprite);
    R::Register("GetName", &H::GetName);
    R::Register("GetSlideshowLock", &H::GetSlideshowLock);
    R::Register("GetBestRanking", &H::GetBestRanking);
    R::Register("IsTrackAvailable", &H::IsTrackAvailable);
    R::Register("UpdateGarageSelectedCategory", &H::UpdateGarageSelectedCategory);
}

void KQAssistantSlideShowArcadeTT::OnCreate() { RegisterFamily(); }

// Any mode other than 0 counts as time trial here, whereas the count and the selection methods
// accept only 0 and 1.
bool KQAssistantSlideShowArcadeTT::TimeTrial() const { return GameModeNow() != 0; }

// Translates a display position into the track's id, either by the plain track list order or
// through the custom list. The id is what listArcadeTrackState is indexed by, so a position must
// not be used there directly. Without data the result is -1, which StateAt reads as locked.
int KQAssistantSlideShowArcadeTT::ReturnStateArcadeID(int d) const {
    const DataRef* data = Data();
    if (!data) return -1;
    return TrackIdAt(d, data->arcadeModeData.bDisplayTrackUsingTrackListOrder, data->arcadeModeData.customTrackList);
}

int KQAssistantSlideShowArcadeTT::ReturnStateTimeTrialID(int d) const {
    const DataRef* data = Data();
    if (!data) return -1;
    return TrackIdAt(d, data->timeTrialModeData.bDisplayTrackUsingTrackListOrder, data->timeTrialModeData.customTrackList);
}

int KQAssistantSlideShowArcadeTT::TrackID(int d) const { return TimeTrial() ? ReturnStateTimeTrialID(d) : ReturnStateArcadeID(d); }

// The pointer refers into the data object's own list: use it at once and do not keep it across a
// change of that list.
const TracksData::trackParams* KQAssistantSlideShowArcadeTT::ReturnTrackParams(int d) const {
    const DataRef* data = Data();
    const int id = TrackID(d);
    if (!data || id < 0 || id >= static_cast<int>(data->tracksData.listTrackParams.size())) return nullptr;
    return &data->tracksData.listTrackParams[static_cast<std::size_t>(id)];
}

// The count comes from the same source that TrackIdAt is given: the whole track list in list
// order, otherwise the custom list. If the two differed, cards would ask for positions without a
// track.
int KQAssistantSlideShowArcadeTT::GetHowManyEntries() {
    const DataRef* data = Data();
    const int mode = GameModeNow();
    if (!data || (mode != 0 && mode != 1)) return 0;
    // Track entries are offered only while no category is selected, which is marked by -1; with
    // any other value the show is empty.
    if (slideShow && slideShow->currentCategory != -1) return 0;
    const bool listOrder = mode == 1 ? data->timeTrialModeData.bDisplayTrackUsingTrackListOrder
                                     : data->arcadeModeData.bDisplayTrackUsingTrackListOrder;
    const auto& custom = mode == 1 ? data->timeTrialModeData.customTrackList : data->arcadeModeData.customTrackList;
    return static_cast<int>(listOrder ? data->tracksData.listTrackParams.size() : custom.size());
}

int KQAssistantSlideShowArcadeTT::GetCurrentSelection() {
    const int mode = GameModeNow();
    if (mode == 1) return GameModeTimeTrial::instance ? GameModeTimeTrial::instance->currentSelection : 0;
    if (mode == 0) return GameModeArcade::instance ? GameModeArcade::instance->currentSelection : 0;
    return 0;
}

// Stores the selected position for the current mode, then publishes the track's scene and its
// allowed categories. The category assistant and IsCategoryAvailableBtnNext read those categories,
// so they answer for the previous track until this has run.
void KQAssistantSlideShowArcadeTT::SetCurrentSelection() {
    const int mode = GameModeNow();
    if ((mode != 0 && mode != 1) || !slideShow) return;
    const int s = slideShow->currentSelection;
    if (mode == 1 && GameModeTimeTrial::instance) GameModeTimeTrial::instance->currentSelection = s;
    if (mode == 0 && GameModeArcade::instance) GameModeArcade::instance->currentSelection = s;
    const TracksData::trackParams* track = ReturnTrackParams(s);
    // The position is already stored at this point; when it leads to no track, the scene name and
    // the categories keep their former values.
    if (!track || !GameModeGlobal::instance) return;
    GameModeGlobal::instance->currentSelectedTrack = track->sceneName;
    GameModeGlobal::instance->categoryAllowedList = track->catogoryAllowedList;
}

// Does the same as SetCurrentSelection except that categoryAllowedList is left as it was.
void KQAssistantSlideShowArcadeTT::InitScenName() {
    const int mode = GameModeNow();
    if ((mode != 0 && mode != 1) || !slideShow) return;
    const int s = slideShow->currentSelection;
    if (mode == 1 && GameModeTimeTrial::instance) GameModeTimeTrial::instance->currentSelection = s;
    if (mode == 0 && GameModeArcade::instance) GameModeArcade::instance->currentSelection = s;
    if (const TracksData::trackParams* track = ReturnTrackParams(s); track && GameModeGlobal::instance)
        GameModeGlobal::instance->currentSelectedTrack = track->sceneName;
}

bool KQAssistantSlideShowArcadeTT::GetSprite() {
    ForEachShownCard([this](int k, int e) {
        if (const TracksData::trackParams* track = ReturnTrackParams(e)) PutSprite(k, track->trackSprite);
    });
    return true;
}

bool KQAssistantSlideShowArcadeTT::GetName() {
    ForEachShownCard([this](int k, int e) {
        if (const TracksData::trackParams* track = ReturnTrackParams(e))
            PutName(k, track->selectedListMultiLanguage, track->NameIDMultiLanguage);
    });
    return true;
}

namespace {
// An empty list gives false, so a track that allows no category is shown as one the player has no
// vehicle for.
bool OwnsOneOf(const std::vector<int>& categories) {
    return std::any_of(categories.begin(), categories.end(),
                       [](int c) { return KQAssistantSlideShowBase::DoesThePlayerOwnedAVehicleInThisCategory(c); });
}

std::string RefText(const std::vector<TextRef>& texts, std::size_t index) {
    return index < texts.size() ? Text(texts[index].listID, texts[index].EntryID) : std::string();
}
} // namespace

// A card is free only if its track is unlocked and the player owns a vehicle of an allowed
// category. The unlock state is looked up by track id and the parameters by display position, and
// both lead to the same track.
bool KQAssistantSlideShowArcadeTT::GetSlideshowLock() {
    const bool timeTrial = TimeTrial();
    ForEachShownCard([&](int k, int e) {
        SlideShowLockInfo* lock = LockOf(k);
        const TracksData::trackParams* track = ReturnTrackParams(e);
        if (!lock || !track) return;
        // The card's own track decides, also under a custom display order.
        const int id = TrackID(e);
        const bool owns = OwnsOneOf(track->catogoryAllowedList);
        if (timeTrial) {
            const bool unlocked = GameModeTimeTrial::instance && StateAt(GameModeTimeTrial::instance->listTimeTrialTrackState, id);
            if (unlocked && owns) {
                ShowLock(*lock, false);
                return;
            }
            ShowLock(*lock, true);
            // In time trial a locked track shows its second text, index 1, and an unlocked one
            // without a fitting vehicle shows the category text. The lock keeps its picture, as no
            // sprite is passed.
            SetLockText(*lock, unlocked ? (owns ? std::string() : CategoryText() + " ") : RefText(track->listTexts, 1));
            return;
        }
        const bool unlocked = GameModeArcade::instance && StateAt(GameModeArcade::instance->listArcadeTrackState, id);
        if (unlocked && owns) {
            // Arcade tells the two reasons apart by picture as well. A track that is locked and
            // also lacks a fitting vehicle gets the padlock, because the lock state is tested
            // before the vehicle.
            ShowLock(*lock, false);
        } else if (!unlocked) {
            ShowLock(*lock, true, &sPadlock);
            SetLockText(*lock, RefText(track->listTexts, 1));
        } else {
            ShowLock(*lock, true, &sWarning);
            SetLockText(*lock, CategoryText());
        }
    });
    return true;
}

// Answers for the unlock state alone, from the stored selection rather than the slide show's.
// Whether the player has a fitting vehicle is a separate question, put to
// IsCategoryAvailableBtnNext.
bool KQAssistantSlideShowArcadeTT::IsTrackAvailable() {
    if (TimeTrial()) {
        const int s = GameModeTimeTrial::instance ? GameModeTimeTrial::instance->currentSelection : 0;
        return GameModeTimeTrial::instance && StateAt(GameModeTimeTrial::instance->listTimeTrialTrackState, ReturnStateTimeTrialID(s));
    }
    const int s = GameModeArcade::instance ? GameModeArcade::instance->currentSelection : 0;
    return GameModeArcade::instance && StateAt(GameModeArcade::instance->listArcadeTrackState, ReturnStateArcadeID(s));
}

bool KQAssistantSlideShowArcadeTT::IsCategoryAvailableBtnNext() {
    return GameModeGlobal::instance && OwnsOneOf(GameModeGlobal::instance->categoryAllowedList);
}

namespace {
// The value -1 stands for no category and shows a fixed text. A category past the end of the list
// leaves the name empty, which clears the display instead of keeping the old name.
void ShowCategoryName(const SlideShow* show) {
    if (!show) return;
    CurrentText* text = show->txtSelectedCategory.Get();
    if (!text) return;
    std::string name;
    if (show->currentCategory == -1) {
        name = Text(0, 199);
    } else if (const DataRef* data = Data();
               data && show->currentCategory < static_cast<int>(data->vehicleGlobalData.VehicleCategoryParamsList.size())) {
        const auto& c = data->vehicleGlobalData.VehicleCategoryParamsList[static_cast<std::size_t>(show->currentCategory)];
        name = Text(c.ListID, c.EntryID);
    }
    text->DisplayTextComponent(&text->GetSceneObject(), name, false);
}
} // namespace

void KQAssistantSlideShowArcadeTT::InitCurrentCategory() { ShowCategoryName(slideShow.Get()); }

// Restarts the slide show of the track assistant found in the scene, which need not belong to this
// component.
void KQAssistantSlideShowArcadeTT::UpdateSliderIfBackFromCategory() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
    auto* first = Engine::Object::FindInScene<KQAssistantSlideShowArcadeTT>();
    if (first && first->slideShow) first->slideShow->Init();
}

// --- categories --------------------------------------------------------------------------

namespace {
// The pointer is null exactly when GameModeGlobal has no instance, so a caller that has tested it
// may use the instance without a second test.
const std::vector<int>* Allowed() { return GameModeGlobal::instance ? &GameModeGlobal::instance->categoryAllowedList : nullptr; }

const VehicleGlobalData::VehicleCategoryParams* CategoryParams(int category) {
    const DataRef* data = Data();
    if (!data || category < 0 || category >= static_cast<int>(data->vehicleGlobalData.VehicleCategoryParamsList.size()))
        return nullptr;
    return &data->vehicleGlobalData.VehicleCategoryParamsList[static_cast<std::size_t>(category)];
}

// Entries of this show are positions in the track's allowed list, not category ids. With the list
// {2, 5}, entry 1 gives category 5 and entry 2 gives -1, for which CategoryParams returns null.
int AllowedAt(int e) {
    const std::vector<int>* allowed = Allowed();
    return allowed && e >= 0 && e < static_cast<int>(allowed->size()) ? (*allowed)[static_cast<std::size_t>(e)] : -1;
}
} // namespace

void KQAssistantSlideShowCategory::OnCreate() { RegisterFamily(); }

int KQAssistantSlideShowCategory::GetHowManyEntries() {
    const std::vector<int>* allowed = Allowed();
    return allowed ? static_cast<int>(allowed->size()) : 0;
}

// This query can also write. With {2, 5} allowed, a current category of 5 gives position 1; a
// current category of 3 is replaced by 2 and gives position 0.
int KQAssistantSlideShowCategory::GetCurrentSelection() {
    const std::vector<int>* allowed = Allowed();
    if (!allowed) return 0;
    auto it = std::find(allowed->begin(), allowed->end(), GameModeGlobal::instance->CurrentVehicleCategory);
    if (it != allowed->end()) return static_cast<int>(it - allowed->begin());
    // The show starts on the first allowed category: that is the one chosen, not a category the track
    // does not allow (its way on would check, and the car page offer, cars of the wrong category).
    if (!allowed->empty()) GameModeGlobal::instance->CurrentVehicleCategory = allowed->front();
    return 0;
}

void KQAssistantSlideShowCategory::SetCurrentSelection() {
    if (!GameModeGlobal::instance || !slideShow) return;
    const int category = AllowedAt(slideShow->currentSelection);
    // A position without an allowed category stores category 0, so the -1 of AllowedAt does not
    // reach the game state.
    GameModeGlobal::instance->CurrentVehicleCategory = category < 0 ? 0 : category;
}

bool KQAssistantSlideShowCategory::GetSprite() {
    ForEachShownCard([this](int k, int e) {
        if (const auto* c = CategoryParams(AllowedAt(e))) PutSprite(k, c->sprite);
    });
    return true;
}

bool KQAssistantSlideShowCategory::GetName() {
    ForEachShownCard([this](int k, int e) {
        if (const auto* c = CategoryParams(AllowedAt(e))) PutName(k, c->ListID, c->EntryID);
    });
    return true;
}

// Only ownership decides here, since categories have no unlock state of their own.
bool KQAssistantSlideShowCategory::GetSlideshowLock() {
    ForEachShownCard([this](int k, int e) {
        SlideShowLockInfo* lock = LockOf(k);
        if (!lock) return;
        if (DoesThePlayerOwnedAVehicleInThisCategory(AllowedAt(e))) {
            ShowLock(*lock, false);
        } else {
            ShowLock(*lock, true);
            SetLockText(*lock, CategoryText());
        }
    });
    return true;
}

bool KQAssistantSlideShowCategory::IsCategoryAvailableBtnNext() {
    return GameModeGlobal::instance && DoesThePlayerOwnedAVehicleInThisCategory(GameModeGlobal::instance->CurrentVehicleCategory);
}

void KQAssistantSlideShowCategory::InitCurrentCategory() { ShowCategoryName(slideShow.Get()); }

// --- championships -----------------------------------------------------------------------

void KQAssistantSlideShowChampionship::OnCreate() { RegisterFamily(); }

// Maps a display position to the championship's id, by list order or through the custom list. The
// id indexes listOfChampionship, listChampionshipState and listChampionshipPosition alike; -1
// means there is no data.
int KQAssistantSlideShowChampionship::ReturnListChampionshipStateID(int d) const {
    const DataRef* data = Data();
    if (!data) return -1;
    return TrackIdAt(d, data->championshipModeData.bDisplayChampionshipUsingListOrder,
                     data->championshipModeData.customChampionshipList);
}

const ChampionshipModeData::_Championship* KQAssistantSlideShowChampionship::ReturnChampionshipGlobalParams(int d) const {
    const DataRef* data = Data();
    const int id = ReturnListChampionshipStateID(d);
    if (!data || id < 0 || id >= static_cast<int>(data->championshipModeData.listOfChampionship.size())) return nullptr;
    return &data->championshipModeData.listOfChampionship[static_cast<std::size_t>(id)];
}

int KQAssistantSlideShowChampionship::GetHowManyEntries() {
    const DataRef* data = Data();
    if (!data) return 0;
    const auto& c = data->championshipModeData;
    return static_cast<int>(c.bDisplayChampionshipUsingListOrder ? c.listOfChampionship.size() : c.customChampionshipList.size());
}

int KQAssistantSlideShowChampionship::GetCurrentSelection() {
    return GameModeChampionship::instance ? GameModeChampionship::instance->currentSelection : 0;
}

// A championship admits a single category, so choosing one also sets the current vehicle category.
// The position is stored even when it leads to no championship, and the category then stays as it
// was.
void KQAssistantSlideShowChampionship::SetCurrentSelection() {
    if (!GameModeChampionship::instance || !slideShow) return;
    GameModeChampionship::instance->currentSelection = slideShow->currentSelection;
    if (const auto* champ = ReturnChampionshipGlobalParams(slideShow->currentSelection); champ && GameModeGlobal::instance)
        GameModeGlobal::instance->CurrentVehicleCategory = champ->whichVehicleCatogoryAllowed;
}

bool KQAssistantSlideShowChampionship::GetSprite() {
    ForEachShownCard([this](int k, int e) {
        if (const auto* champ = ReturnChampionshipGlobalParams(e)) PutSprite(k, champ->championshipIcon);
    });
    return true;
}

bool KQAssistantSlideShowChampionship::GetName() {
    ForEachShownCard([this](int k, int e) {
        // Text 0 is the championship's name and text 1 the lock message that GetSlideshowLock
        // shows; a championship without texts keeps the name already on the card.
        if (const auto* champ = ReturnChampionshipGlobalParams(e); champ && !champ->listTexts.empty())
            PutName(k, champ->listTexts[0].listID, champ->listTexts[0].EntryID);
    });
    return true;
}

bool KQAssistantSlideShowChampionship::GetSlideshowLock() {
    ForEachShownCard([this](int k, int e) {
        SlideShowLockInfo* lock = LockOf(k);
        const auto* champ = ReturnChampionshipGlobalParams(e);
        if (!lock || !champ) return;
        const int id = ReturnListChampionshipStateID(e);
        const bool unlocked = GameModeChampionship::instance && StateAt(GameModeChampionship::instance->listChampionshipState, id);
        const int category = champ->whichVehicleCatogoryAllowed;
        const bool owns = DoesThePlayerOwnedAVehicleInThisCategory(category);
        if (unlocked && owns) {
            ShowLock(*lock, false);
            return;
        }
        ShowLock(*lock, true);
        // The unlock message comes first: the hint about the missing vehicle appears only once the
        // championship is unlocked. That hint joins the general category text with the name of the
        // required category.
        if (!unlocked) {
            SetLockText(*lock, RefText(champ->listTexts, 1));
            return;
        }
        const auto* params = CategoryParams(category);
        SetLockText(*lock, CategoryText() + " " +
                               (params ? Text(params->ListID, params->EntryID) : std::string("ERROR: This category Doesn't Exist")));
    });
    return true;
}

bool KQAssistantSlideShowChampionship::GetBestRanking() {
    const SlideShow* show = slideShow.Get();
    // The show pointer may be used inside the callback without a test, because ForEachShownCard
    // makes no call when there is no slide show.
    ForEachShownCard([&](int k, int e) {
        Engine::SceneObject* card = show->listSquareRef[static_cast<std::size_t>(k)].Get();
        SlideShowMedal* medal = card ? card->GetComponentInChildren<SlideShowMedal>(true) : nullptr;
        if (!medal || !medal->im) return;
        const int id = ReturnListChampionshipStateID(e);
        const auto* positions = GameModeChampionship::instance ? &GameModeChampionship::instance->listChampionshipPosition : nullptr;
        // A championship without a stored position keeps the medal picture the card already has.
        if (!positions || id < 0 || id >= static_cast<int>(positions->size())) return;
        const int p = (*positions)[static_cast<std::size_t>(id)];
        // Maps the stored position to a picture index: 0 gives 3, 1 gives 2, 2 gives 1, and -1
        // gives 0. Any other position leaves sprite at -1, so the picture is not changed.
        int sprite = -1;
        if (p == 0) sprite = 3;
        else if (p == 1) sprite = 2;
        else if (p == 2) sprite = 1;
        else if (p == -1) sprite = 0;
        if (sprite >= 0 && sprite < static_cast<int>(medal->listMedal.size()))
            medal->im->SetSprite(Engine::Sprite::Create(medal->listMedal[static_cast<std::size_t>(sprite)]));
    });
    return true;
}

// Unlike the track version, this tests the unlock state and the vehicle together, so one answer
// covers both conditions.
bool KQAssistantSlideShowChampionship::IsTrackAvailable() {
    const int s = GetCurrentSelection();
    const auto* champ = ReturnChampionshipGlobalParams(s);
    const int id = ReturnListChampionshipStateID(s);
    return champ && GameModeChampionship::instance && StateAt(GameModeChampionship::instance->listChampionshipState, id) &&
           DoesThePlayerOwnedAVehicleInThisCategory(champ->whichVehicleCatogoryAllowed);
}

// Sets the category from the stored selection, not from the slide show, so it also works when no
// slide show is attached.
void KQAssistantSlideShowChampionship::UpdateGarageSelectedCategory() {
    if (const auto* champ = ReturnChampionshipGlobalParams(GetCurrentSelection()); champ && GameModeGlobal::instance)
        GameModeGlobal::instance->CurrentVehicleCategory = champ->whichVehicleCatogoryAllowed;
}

} // namespace Arcade
