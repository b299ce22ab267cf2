// The slide show with a track, category and championship assistant on a small scene: seven cards,
// eleven slots, the five reference points.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/menus/select/SlideShowAssistants.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// Builds one entry of the show's callback lists. The type and method travel as plain strings, so
// the compiler does not notice when an assistant's class or method is renamed; the names given in
// Wire and in the tests have to change with it.
MethodsList Op(Engine::SceneObject& obj, const char* type, const char* op) {
    MethodsList m;
    m.obj = Engine::Ref<Engine::SceneObject>(&obj);
    m.scriptRef = type;
    m.methodInfoName = op;
    return m;
}

// Members initialise in declaration order and the references are bound by calls on earlier
// members, so world must stay first, root before its components and showObj before show. No
// assistant exists until Wire adds one.
struct Show {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    GameModeGlobal& global = root.AddComponent<GameModeGlobal>();
    GameModeArcade& arcade = root.AddComponent<GameModeArcade>();
    GameModeTimeTrial& timeTrial = root.AddComponent<GameModeTimeTrial>();
    GameModeChampionship& championship = root.AddComponent<GameModeChampionship>();
    InfoVehicle& vehicles = root.AddComponent<InfoVehicle>();
    Engine::SceneObject& showObj = world.CreateObject("SlideShow");
    SlideShow& show = showObj.AddComponent<SlideShow>();
    Engine::SceneObject& assistantObj = world.CreateObject("Assistant");
    std::vector<Engine::SceneObject*> cards;
    std::vector<Engine::SceneObject*> slots;

    // Every slot and reference point comes from here and differs from the others in x only.
    Engine::SceneObject& Point(const std::string& name, float x) {
        auto& o = world.CreateObject(name);
        o.GetTransform().SetPosition({x, 0.0f, 0.0f});
        return o;
    }

    // Each track made here is unlocked and open to category 0. With 0 tracks the lists stay empty,
    // which suits the category and championship tests, as they fill lists of their own. Tests edit
    // the data after construction and then call Init.
    explicit Show(int tracks) {
        for (int i = 0; i < tracks; ++i) {
            TracksData::trackParams t;
            t.sceneName = "Track" + std::to_string(i);
            t.trackSprite = "sprite" + std::to_string(i);
            t.catogoryAllowedList = {0};
            data.tracksData.listTrackParams.push_back(t);
            // Runs parallel to listTrackParams: state i belongs to track i, so both lists must
            // grow together.
            arcade.listArcadeTrackState.push_back(true);
        }
        auto& container = Point("Container", 0.0f);
        show.Grp_SlideshowContainer = Engine::Ref<Engine::SceneObject>(&container);
        show.slideObj = Engine::Ref<Engine::SceneObject>(&Point("Slide", 0.0f));
        for (float x : {-100.0f, 0.0f, 100.0f, -400.0f, 400.0f})
            show.listRef.emplace_back(&Point("Ref", x));
        for (int s = 0; s < 11; ++s) {
            // Slots lie 100 apart with slot 6 at x = 0: slot 0 is at -600 and slot 10 at 400. Slot
            // 6 shares its place with the slide and container objects, and the tests expect the
            // selected card there.
            slots.push_back(&Point("Slot" + std::to_string(s), 100.0f * (s - 6)));
            show.listRefTransPos.emplace_back(slots.back());
        }
        // Each card gets its children in the order Picture, Button, Lock, Medal. listSquare,
        // objsInSquareList and cards are filled in the same pass, so a card starts with one index
        // in all three. The fixture's cards list keeps this order whatever the show does to its
        // own lists.
        for (int c = 0; c < 7; ++c) {
            auto& card = world.CreateObject("Card" + std::to_string(c));
            card.GetTransform().SetParent(&container.GetTransform());
            auto& picture = world.CreateObject("Picture");
            picture.GetTransform().SetParent(&card.GetTransform());
            auto& image = picture.AddComponent<Engine::Image>();
            world.CreateObject("Button").GetTransform().SetParent(&card.GetTransform());
            auto& lockObj = world.CreateObject("Lock");
            lockObj.GetTransform().SetParent(&card.GetTransform());
            auto& lock = lockObj.AddComponent<SlideShowLockInfo>();
            auto& padlock = world.CreateObject("Padlock");
            padlock.GetTransform().SetParent(&lockObj.GetTransform());
            lock.Im_Lock = Engine::Ref<Engine::Image>(&padlock.AddComponent<Engine::Image>());
            auto& reason = world.CreateObject("Reason");
            reason.GetTransform().SetParent(&lockObj.GetTransform());
            reason.AddComponent<Engine::Text>();
            lock.txtSlideShowLock = Engine::Ref<CurrentText>(&reason.AddComponent<CurrentText>());
            auto& medalObj = world.CreateObject("Medal");
            medalObj.GetTransform().SetParent(&card.GetTransform());
            auto& medal = medalObj.AddComponent<SlideShowMedal>();
            medal.im = Engine::Ref<Engine::Image>(&medalObj.AddComponent<Engine::Image>());
            // Index 0 is the picture for no medal and the best place comes last: position 0 ends
            // up at index 3, position 2 at index 1.
            medal.listMedal = {"none", "third", "second", "first"};
            SlideShow::ObjsInSquare holder;
            holder.imagesList.emplace_back(&image);
            show.objsInSquareList.push_back(holder);
            show.listSquare.emplace_back(&card);
            cards.push_back(&card);
        }
        auto& counter = world.CreateObject("Counter");
        counter.AddComponent<Engine::Text>();
        show.txtSelectedEntry = Engine::Ref<CurrentText>(&counter.AddComponent<CurrentText>());
        gate.b_IsPageCustomPartInProcess = false;
        // Gives the new components one frame before a test wires or calls them.
        world.StepFrame();
    }

    // Adds assistant A, points it at the show and makes it the show's single source. The lists are
    // assigned, not appended to, so a second call would replace the first one's callbacks. The
    // string must be the name of A. Call this before Init, which asks for the entry count and the
    // selection. GetBestRanking and the availability queries are not wired, so tests call those
    // directly.
    template <typename A>
    A& Wire(const char* type) {
        A& a = assistantObj.AddComponent<A>();
        a.slideShow = Engine::Ref<SlideShow>(&show);
        show.methodsListHowManyEntries = {Op(assistantObj, type, "GetHowManyEntries")};
        show.methodsListGetCurrentSelection = {Op(assistantObj, type, "GetCurrentSelection")};
        show.methodsListSetCurrentSelection = {Op(assistantObj, type, "SetCurrentSelection")};
        show.methodsListNewEntry = {Op(assistantObj, type, "GetSprite"), Op(assistantObj, type, "GetSlideshowLock")};
        return a;
    }

    // Slot of the highlighted card, or -1. highlightedCard is a card's identity, an index into
    // cards, whereas CardIdentity takes a position in the show's current list. The loop first
    // confirms that some position still holds that card, so a card missing from the list gives -1
    // even if its object stands on a slot.
    int SelectedCardSlot() {
        for (int i = 0; i < 7; ++i)
            if (show.CardIdentity(i) == show.highlightedCard) return SlotOf(*cards[static_cast<std::size_t>(show.highlightedCard)]);
        return -1;
    }
    // Slots are 100 apart and the tolerance is 0.01, so at most one can match. A card caught
    // halfway through a slide gives -1.
    int SlotOf(Engine::SceneObject& card) {
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (Engine::Vector3::Distance(card.GetTransform().Position(), slots[s]->GetTransform().Position()) < 0.01f)
                return static_cast<int>(s);
        return -1;
    }
    std::string Counter() { return show.txtSelectedEntry->Shown(); }
    // The index is the card's identity, because objsInSquareList was filled in card order; a list
    // position could name another card's picture once cards have been recycled.
    std::string PictureOfSelected() {
        return show.objsInSquareList[static_cast<std::size_t>(show.highlightedCard)].imagesList[0]->SpriteName();
    }
    // Runs longer than a slide takes, so that bMoveAvailable is true again and the next move is
    // accepted.
    void Settle() { world.StepSeconds(1.5); }
};

// With no more entries than cards, the list position equals the selection. With ten entries on
// seven cards the two part: selection 5 sits in the middle at position 3, and the last three sit
// at selection minus 3, so 8 gives 5 and 9 gives 6. Whatever the position, the selected card must
// lie on slot 6.
TEST(SlideShow, InitLaysTheSelectedCardOnSlotSixForEverySelection) {
    struct Case {
        int entries, selection, whichSelected;
    };
    for (const Case c : {Case{4, 0, 0}, Case{4, 3, 3}, Case{6, 5, 5}, Case{10, 0, 0}, Case{10, 2, 2}, Case{10, 5, 3},
                         Case{10, 7, 4}, Case{10, 8, 5}, Case{10, 9, 6}}) {
        Show s(c.entries);
        s.Wire<KQAssistantSlideShowArcadeTT>("KQAssistantSlideShowArcadeTT");
        // Must be set before Init, which takes its starting selection from the mode through the
        // GetCurrentSelection callback.
        s.arcade.currentSelection = c.selection;
        ASSERT_TRUE(s.show.Init());
        EXPECT_EQ(s.show.howManyEntries, c.entries);
        EXPECT_EQ(s.show.whichSelectedInList, c.whichSelected) << c.entries << " " << c.selection;
        EXPECT_EQ(s.SelectedCardSlot(), 6) << c.entries << " " << c.selection;
        // Four entries leave cards 4 to 6 inactive; ten entries use all seven.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(s.show.listSquare[static_cast<std::size_t>(i)]->ActiveSelf(), i < c.entries);
        // The counter counts from 1: selection 7 of ten entries reads 8/10.
        EXPECT_EQ(s.Counter(), std::to_string(c.selection + 1) + "/" + std::to_string(c.entries));
    }
}

// Walks ten entries from end to end on seven cards, so cards have to be reused on the way. After
// each slide to the right the show, the mode, the track name, the counter and the picture must
// agree, which catches a card that was moved but not refilled.
TEST(SlideShow, MovesSlideRecycleCardsAndStopAtTheEnds) {
    Show s(10);
    s.Wire<KQAssistantSlideShowArcadeTT>("KQAssistantSlideShowArcadeTT");
    s.show.Init();
    EXPECT_EQ(s.Counter(), "1/10");
    s.show.MoveLeft(); // at the first entry
    // A refused move must leave the flag true, or no later move could start.
    EXPECT_TRUE(s.show.bMoveAvailable);
    for (int step = 1; step <= 9; ++step) {
        s.show.MoveRight();
        s.show.MoveRight(); // a second press during the slide is ignored
        EXPECT_FALSE(s.show.bMoveAvailable);
        s.Settle();
        EXPECT_TRUE(s.show.bMoveAvailable);
        // Two presses, one step: had the second press counted, this would be step + 1.
        EXPECT_EQ(s.show.currentSelection, step);
        // The mode learns of the move through the SetCurrentSelection callback, the one writing
        // callback that Wire sets up for the selection.
        EXPECT_EQ(s.arcade.currentSelection, step);
        EXPECT_EQ(s.global.currentSelectedTrack, "Track" + std::to_string(step));
        EXPECT_EQ(s.Counter(), std::to_string(step + 1) + "/10");
        // The highlighted card is the one the assistant filled with the selected track.
        EXPECT_EQ(s.show.CardIdentity(s.show.whichSelectedInList), s.show.highlightedCard);
        EXPECT_EQ(s.PictureOfSelected(), "sprite" + std::to_string(step));
    }
    s.show.MoveRight(); // at the last entry
    EXPECT_TRUE(s.show.bMoveAvailable);
    // Starts from entry 9, so the first move lands on 8 and the ninth on 0, with cards recycled in
    // the other direction.
    for (int step = 8; step >= 0; --step) {
        s.show.MoveLeft();
        s.Settle();
        EXPECT_EQ(s.show.currentSelection, step);
        EXPECT_EQ(s.PictureOfSelected(), "sprite" + std::to_string(step));
    }
    // A fresh layout puts the same cards where the moves left them.
    s.show.Init();
    // The selection is 0 again, so its card must be on slot 6 even after eighteen slides have
    // changed the cards about.
    EXPECT_EQ(s.SelectedCardSlot(), 6);
}

// Five entries fit on the seven cards, so the cards only slide and the highlighted card's identity
// stays equal to the selection. The fill list is cleared after Wire, which has just set it, so a
// move ends with no callback to run and must still accept the next one.
TEST(SlideShow, FewEntriesNeverRecycleAndAnEmptyFillListFreesTheNextMove) {
    Show s(5);
    s.Wire<KQAssistantSlideShowArcadeTT>("KQAssistantSlideShowArcadeTT");
    s.show.methodsListNewEntry.clear();
    s.show.Init();
    // A copy taken after Init, to compare the card order position by position after the moves.
    const auto before = s.show.listSquare;
    for (int i = 0; i < 4; ++i) {
        s.show.MoveRight();
        s.Settle();
        EXPECT_EQ(s.show.highlightedCard, s.show.currentSelection);
    }
    // The check in the loop would also hold if the show had stopped moving; this one needs all
    // four moves to have been accepted.
    EXPECT_EQ(s.show.currentSelection, 4);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.show.listSquare[i].Get(), before[i].Get());
}

// Categories form a ring of -1 for all, then 0 and 1: previous from -1 gives 1, next from 1 gives
// -1, and next again gives 0. An index kept from the old category could lie beyond the end of the
// new list, hence the reset to 0.
TEST(SlideShow, CategoryStepsWrapThroughAllAndResetTheSelections) {
    Show s(10);
    s.data.vehicleGlobalData.VehicleCategoryParamsList.resize(2);
    s.Wire<KQAssistantSlideShowArcadeTT>("KQAssistantSlideShowArcadeTT");
    s.arcade.currentSelection = 4;
    // Both modes start away from 0, so the zeros expected below can come only from the reset,
    // which covers the two modes together.
    s.timeTrial.currentSelection = 3;
    s.show.Init();
    s.show.PreviousCategory();
    EXPECT_EQ(s.show.currentCategory, 1);
    EXPECT_EQ(s.arcade.currentSelection, 0);
    EXPECT_EQ(s.timeTrial.currentSelection, 0);
    EXPECT_EQ(s.show.howManyEntries, 0); // the track selector shows tracks of every category only
    s.show.NextCategory();
    EXPECT_EQ(s.show.currentCategory, -1);
    EXPECT_EQ(s.show.howManyEntries, 10);
    s.show.NextCategory();
    EXPECT_EQ(s.show.currentCategory, 0);
}

// customTrackList maps entries to tracks: entry 0 shows track 2, entry 1 track 0 and entry 2 track
// 1. Track states and allowed categories are indexed by track, so the locks have to go through the
// same mapping as the pictures.
TEST(SlideShowAssistants, TrackLocksFollowTheCardsOwnTrackUnderACustomOrder) {
    Show s(3);
    s.data.arcadeModeData.bDisplayTrackUsingTrackListOrder = false;
    s.data.arcadeModeData.customTrackList = {2, 0, 1};
    s.data.tracksData.listTrackParams[2].catogoryAllowedList = {}; // no category: always needs a vehicle
    s.data.tracksData.listTrackParams[1].catogoryAllowedList = {1};
    // Track 1 alone is locked. Its category 1 is the one the player owns a car for, so the padlock
    // on entry 2 comes from this state and goes away once the state is true.
    s.arcade.listArcadeTrackState = {true, false, true};
    VehicleGlobalData::CarParameters car;
    car.isUnlocked = true;
    car.vehicleCategory = 1;
    s.vehicles.vehicleParametersInGameList = {car};
    auto& a = s.Wire<KQAssistantSlideShowArcadeTT>("KQAssistantSlideShowArcadeTT");
    s.show.Init();
    a.GetSprite();
    a.GetSlideshowLock();
    auto lock = [&](int entry) { return s.cards[static_cast<std::size_t>(entry)]->GetComponentInChildren<SlideShowLockInfo>(true); };
    // Entry 0 is track 2 (unlocked, no category), entry 1 track 0 (unlocked, category 0 not owned),
    // entry 2 track 1 (locked).
    EXPECT_EQ(s.show.objsInSquareList[0].imagesList[0]->SpriteName(), "sprite2");
    EXPECT_TRUE(lock(0)->LockShown());
    // The picture tells the reasons apart: sWarning for an unlocked track without a matching car,
    // sPadlock for a track that is itself locked.
    EXPECT_EQ(lock(0)->Im_Lock->SpriteName(), a.sWarning);
    EXPECT_TRUE(lock(1)->LockShown());
    EXPECT_EQ(lock(1)->Im_Lock->SpriteName(), a.sWarning);
    EXPECT_TRUE(lock(2)->LockShown());
    EXPECT_EQ(lock(2)->Im_Lock->SpriteName(), a.sPadlock);
    s.arcade.listArcadeTrackState = {true, true, true};
    a.GetSlideshowLock();
    EXPECT_FALSE(lock(2)->LockShown());
    // Other modes show no tracks.
    InfoRememberMainMenuSelection::Selection().currentGameMode = 2;
    EXPECT_EQ(a.GetHowManyEntries(), 0);
    // The selection record is shared with the other tests, so the mode is put back. The check
    // above is an EXPECT, which lets this line run even when it fails.
    InfoRememberMainMenuSelection::Selection().currentGameMode = 0;
}

// Entries follow categoryAllowedList and not the category table: {2, 0} gives two entries, entry 0
// for category 2 and entry 1 for category 0. The stored category 0 therefore starts the show at
// selection 1.
TEST(SlideShowAssistants, CategoriesStoreTheChosenCategoryAndLockUnownedOnes) {
    Show s(0);
    s.data.vehicleGlobalData.VehicleCategoryParamsList = {{"A", 0, 0, "catA"}, {"B", 0, 0, "catB"}, {"C", 0, 0, "catC"}};
    s.global.categoryAllowedList = {2, 0};
    s.global.CurrentVehicleCategory = 0;
    VehicleGlobalData::CarParameters car;
    car.isUnlocked = true;
    // The one unlocked car is of category 0, so entry 0 is locked and entry 1 is open.
    car.vehicleCategory = 0;
    s.vehicles.vehicleParametersInGameList = {car};
    auto& a = s.Wire<KQAssistantSlideShowCategory>("KQAssistantSlideShowCategory");
    s.show.Init();
    EXPECT_EQ(s.show.howManyEntries, 2);
    EXPECT_EQ(s.show.currentSelection, 1);
    a.GetSprite();
    a.GetSlideshowLock();
    EXPECT_EQ(s.show.objsInSquareList[0].imagesList[0]->SpriteName(), "catC");
    EXPECT_TRUE(s.cards[0]->GetComponentInChildren<SlideShowLockInfo>(true)->LockShown());
    EXPECT_FALSE(s.cards[1]->GetComponentInChildren<SlideShowLockInfo>(true)->LockShown());
    EXPECT_TRUE(a.IsCategoryAvailableBtnNext());
    s.show.MoveLeft();
    s.Settle();
    // What is stored is the list's value, category 2, and not the index 0. The next button then
    // closes, as no car of that category is owned.
    EXPECT_EQ(s.global.CurrentVehicleCategory, 2);
    EXPECT_FALSE(a.IsCategoryAvailableBtnNext());
}

// Four championships fit on the seven cards, so card and championship share an index. 0 and 1 are
// open, 2 is locked by its state, and 3 is unlocked but asks for category 5 while the table holds
// a single category, which brings up the error text.
TEST(SlideShowAssistants, ChampionshipsGiveMedalsLocksAndTheirCategory) {
    Show s(0);
    s.data.vehicleGlobalData.VehicleCategoryParamsList.resize(1);
    for (int c = 0; c < 4; ++c) {
        ChampionshipModeData::_Championship champ;
        champ.championshipIcon = "icon" + std::to_string(c);
        champ.whichVehicleCatogoryAllowed = c == 3 ? 5 : 0;
        s.data.championshipModeData.listOfChampionship.push_back(champ);
    }
    s.championship.listChampionshipState = {true, true, false, true};
    s.championship.listChampionshipPosition = {0, -1, 2, 7};
    VehicleGlobalData::CarParameters car;
    car.isUnlocked = true;
    s.vehicles.vehicleParametersInGameList = {car};
    auto& a = s.Wire<KQAssistantSlideShowChampionship>("KQAssistantSlideShowChampionship");
    s.show.Init();
    // Not among the callbacks Wire sets, so the medals need this direct call.
    a.GetBestRanking();
    a.GetSlideshowLock();
    auto medal = [&](int c) { return s.cards[static_cast<std::size_t>(c)]->GetComponentInChildren<SlideShowMedal>()->im->SpriteName(); };
    auto lock = [&](int c) { return s.cards[static_cast<std::size_t>(c)]->GetComponentInChildren<SlideShowLockInfo>(true); };
    EXPECT_EQ(medal(0), "first");
    EXPECT_EQ(medal(1), "none");
    EXPECT_EQ(medal(2), "third");
    EXPECT_EQ(medal(3), ""); // a position outside the medals leaves the image alone
    EXPECT_FALSE(lock(0)->LockShown());
    EXPECT_TRUE(lock(2)->LockShown());
    EXPECT_TRUE(lock(3)->LockShown());
    EXPECT_NE(lock(3)->txtSlideShowLock->Shown().find("ERROR: This category Doesn't Exist"), std::string::npos);
    EXPECT_TRUE(a.IsTrackAvailable());
    s.show.MoveRight();
    s.Settle();
    EXPECT_EQ(s.championship.currentSelection, 1);
    s.show.MoveRight();
    s.Settle();
    // The show still moves onto the locked championship 2; it is the availability query that
    // refuses it.
    EXPECT_FALSE(a.IsTrackAvailable());
    s.show.MoveRight();
    s.Settle();
    // Landing on an entry stores its category even when the table has no such category.
    EXPECT_EQ(s.global.CurrentVehicleCategory, 5);
}

} // namespace
} // namespace Arcade
