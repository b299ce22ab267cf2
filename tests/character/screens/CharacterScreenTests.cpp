// The character screen as the garage builds it: the selection and basket rules, the purchase
// popup paid in coins, leaving and reverting, the character switch and the part cameras.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "character/editor/CC_UI_Util.h"
#include "character/editor/OptionWidgets.h"
#include "engine/ui/Text.h"
#include "tests/character/screens/CharacterScreenFixture.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace {

using CharacterTesting::Screen;
using P = ::PartsType;

TEST_F(Screen, OpensFromTheGarageOnTheCurrentCharactersCharacterPage) {
    Open();
    EXPECT_EQ(g.System->CurrentCharacter(), g.Male);
    EXPECT_TRUE(g.MaleParts->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(g.FemaleParts->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(g.MaleParts->_spawnedItems.size(), 9u);
    ASSERT_EQ(g.MaleParts->_spawnedCharacterItems.size(), 2u); // the Character page: man and woman
    EXPECT_TRUE(g.Male->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(g.Female->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Engine::Preferences::GetInt("SelectedCharacterIndex", -1), 0);
}

// The start screen as the garage builds it: opening it shows the current driver character again
// and leaves online mode through its disconnect link.
TEST_F(Screen, TheStartScreenShowsTheCurrentCharacterAndLeavesOnlineMode) {
    Open();
    auto* start = t.world.GetWorld().FindInScene<StartScreenWindowView>(true);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->_currentCharacter) << "the character link is set";
    ASSERT_TRUE(start->_disconnectMultiplayer) << "the disconnect link is set";
    EXPECT_EQ(start->_currentCharacter(), &g.Male->GetSceneObject());

    g.Male->GetSceneObject().SetActive(false);
    session->IsOnlineMode = true;
    ASSERT_NE(WindowsManager::Instance(), nullptr);
    WindowsManager::Instance()->OpenWindow<StartScreenWindowView>();
    t.world.StepFrame();
    ASSERT_TRUE(start->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(g.Male->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(session->IsOnlineMode);
}

TEST_F(Screen, AFreeOrOwnedItemIsPutOnAndSavedAtOnceAndAPricedOneGoesToTheBasket) {
    Open();
    Tap(P::UpperBody, "TShirtBlack"); // free
    EXPECT_EQ(FileRecord("Male").ApparelNames.at(0), "TShirt");
    EXPECT_EQ(FileRecord("Male").ApparelMaterials.at(0), 1);
    EXPECT_TRUE(g.Basket->CollectableItems.empty());
    EXPECT_FALSE(g.System->_buyButton.Button->GetSceneObject().ActiveSelf());

    Tap(P::Hats, "CapRed");
    Tap(P::Hats, "BeanieGrey"); // a second hat replaces the first
    EXPECT_EQ(BasketTypes(), std::vector<std::string>{"Hats"});
    EXPECT_EQ(g.Basket->CollectableItems[0]->ItemCost, 220);
    EXPECT_TRUE(g.System->_buyButton.Button->GetSceneObject().ActiveSelf());
    EXPECT_EQ(g.System->_buyButton.Label->GetText(), "220");
    EXPECT_TRUE(t.world.Log().Has("[Analytics] Sending event: ui:character:Hats_2"));

    Tap(P::UpperBody, "HoodieBlue");
    EXPECT_EQ(BasketTypes(), (std::vector<std::string>{"Hats", "UpperBody"}));
    EXPECT_EQ(g.Basket->ItemCounterLabel->GetText(), "2");
    // Choosing an owned or free shirt drops the priced shirt, the hat stays.
    Tap(P::UpperBody, "TShirtWhite");
    EXPECT_EQ(BasketTypes(), std::vector<std::string>{"Hats"});
    // Tried-on items are worn, not saved.
    EXPECT_EQ(g.Male->StoredCharacterData.ApparelNames[4], "Beanie");
    EXPECT_EQ(FileRecord("Male").ApparelNames.at(4), "None");
}

TEST_F(Screen, TheBasketIsPaidOnceForAllItsEntriesAndThePopupWaitsForEnoughCoins) {
    Open();
    Tap(P::Hats, "CapBlue");
    Tap(P::UpperBody, "HoodieRed");
    Tap(P::Shoes, "BootsBlack");
    session->SetCoins(50);
    g.Basket->Button->Press();
    BasePopUpItem* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->YesButton.Label->GetText(), "730"); // 180 + 300 + 250
    EXPECT_TRUE(Answer(true));                           // short: nothing happens, the popup stays
    EXPECT_EQ(session->Coins(), 50);
    EXPECT_NE(Popup(), nullptr);
    session->SetCoins(1000);
    t.world.Log().Clear();
    EXPECT_TRUE(Answer(true));
    EXPECT_EQ(session->Coins(), 270);
    EXPECT_EQ(FileRecord("Male").PurchasedItems, (std::vector<std::string>{"CapBlue", "HoodieRed", "BootsBlack"}));
    EXPECT_EQ(FileRecord("Male").ApparelNames.at(2), "Boots"); // what was tried on is saved with them
    EXPECT_TRUE(g.Basket->CollectableItems.empty());
    EXPECT_EQ(g.Basket->ItemCounterLabel->GetText(), "0");
    const auto lines = t.world.Log().Messages(Engine::LogType::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Character] Bought for 730 coins"), 1);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(Screen, TheBuyButtonBuysOnlyTheLastEntryAndDoesNothingWithAnEmptyBasket) {
    Open();
    Tap(P::Hats, "CapBlue");
    Tap(P::UpperBody, "HoodieRed");
    Tap(P::Shoes, "BootsBlack");
    g.System->_buyButton.Button->Press();
    BasePopUpItem* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->YesButton.Label->GetText(), "250");
    EXPECT_TRUE(Answer(true));
    EXPECT_EQ(session->Coins(), 750);
    EXPECT_EQ(FileRecord("Male").PurchasedItems, std::vector<std::string>{"BootsBlack"});
    // Nothing is left: the button hides, and pressed anyway it offers nothing.
    EXPECT_FALSE(g.System->_buyButton.Button->GetSceneObject().ActiveSelf());
    g.System->OnBuyButtonClick();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(session->Coins(), 750);
    // A buy button short of coins reverts and opens the shop.
    Tap(P::Hats, "BeanieYellow");
    session->SetCoins(10);
    g.System->_buyButton.Button->Press();
    t.world.StepFrames(2);
    ASSERT_NE(MainSettingSystem::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<ShopWindowView*>(MainSettingSystem::Instance()->CurrentWindow()), nullptr);
    EXPECT_EQ(g.Male->StoredCharacterData.ApparelNames[4], "None");
}

TEST_F(Screen, BackOffersTheBasketFirstAndLeavingRestoresTheSavedLook) {
    Open();
    WindowsManager* stack = WindowsManager::Instance();
    Tap(P::Hats, "CapRed");
    g.Window->_backButton->Press();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(g.Window->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(Answer(false)); // either answer goes back
    EXPECT_FALSE(g.Window->GetSceneObject().ActiveInHierarchy());
    Finish(g.Category->LastRevert());
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_EQ(g.Male->StoredCharacterData.ApparelNames[4], "None"); // the cap was only tried on

    // An empty basket goes straight home.
    ASSERT_TRUE(t.world.GetWorld().FindInScene<MainMenuWindowController>(true)->_selectCharacterButton->Press());
    t.world.StepFrames(2);
    g.Window->_backButton->Press();
    t.world.StepFrames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(stack->CurrentWindow(), stack->HomeWindow());
}

TEST_F(Screen, APopupAnsweredAfterTheWindowClosedPaysForWhatItShowed) {
    Open();
    Tap(P::Hats, "CapRed");
    Tap(P::UpperBody, "HoodieGreen");
    // Closing the window offers the basket and empties it meanwhile.
    g.Window->GetSceneObject().SetActive(false);
    EXPECT_TRUE(g.Basket->CollectableItems.empty());
    EXPECT_TRUE(Answer(true));
    EXPECT_EQ(session->Coins(), 1000 - 180 - 300);
    EXPECT_EQ(FileRecord("Male").PurchasedItems, (std::vector<std::string>{"CapRed", "HoodieGreen"}));
}

TEST_F(Screen, ARecordThatCannotBeSavedIsNotCharged) {
    Open();
    Tap(P::Hats, "CapRed");
    g.Male->CharacterName.clear();
    g.Basket->Button->Press();
    EXPECT_TRUE(Answer(true));
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Warning, "[Character] The character's record cannot be saved; nothing is bought"));
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(Screen, ASignedInPurchaseReachesTheBackendBeforeTheRevertReadsIt) {
    Open();
    const std::string userId = SignIn();
    auto backendRecord = [&] {
        auto copy = remote->LoadCharacterCustomization(userId);
        for (int i = 0; i < 30 && !copy.IsCompleted(); ++i) t.world.StepFrame();
        CC::CC_SaveData document;
        if (copy.IsCompletedSuccessfully() && copy.Result().Value) CC::ReadDocument(*copy.Result().Value, document);
        const int index = document.IndexOf("Male");
        return index < 0 ? CC::CC_CharacterData{} : document.SavedCharacters[static_cast<std::size_t>(index)];
    };
    // A free choice reaches the backend copy at once; a hat only tried on does not.
    Tap(P::Hats, "BeanieGrey");
    Tap(P::UpperBody, "TShirtBlack");
    Finish(g.Category->LastSync());
    EXPECT_EQ(backendRecord().ApparelNames.at(0), "TShirt");
    EXPECT_EQ(backendRecord().ApparelNames.at(4), "None");
    Tap(P::Hats, "CapRed");
    g.Basket->Button->Press();
    EXPECT_TRUE(Answer(true));
    // The size set on the detail page is kept too.
    CC::CC_Property height;
    height.propertyName = "Height";
    height.floatValue = 1.07f;
    g.Male->setFloatProperty(height);
    // Leaving reverts from the backend copy at once.
    g.Window->_backButton->Press();
    t.world.StepFrames(2);
    Finish(g.Category->LastRevert());
    EXPECT_TRUE(g.Male->IsItemPurchased("CapRed"));
    EXPECT_EQ(g.Male->StoredCharacterData.ApparelNames[0], "TShirt");
    EXPECT_EQ(g.Male->StoredCharacterData.ApparelMaterials[0], 1);
    EXPECT_EQ(backendRecord().PurchasedItems, std::vector<std::string>{"CapRed"});
    ASSERT_NE(CC::FindProperty(g.Male->StoredCharacterData.FloatProperties, height), nullptr);
    EXPECT_FLOAT_EQ(CC::FindProperty(g.Male->StoredCharacterData.FloatProperties, height)->floatValue, 1.07f);
}

TEST_F(Screen, TheCharacterPageSwitchesToTheOtherDriverAndARestartKeepsIt) {
    Open();
    Client::CharacterViewItem* woman = nullptr;
    for (const auto& tile : g.MaleParts->_spawnedCharacterItems)
        if (tile && tile->Cost() == 1) woman = tile.Get();
    ASSERT_NE(woman, nullptr);
    woman->OnButtonClick();
    t.world.StepFrames(2);
    EXPECT_EQ(g.System->CurrentCharacter(), g.Female);
    EXPECT_FALSE(g.System->IsMan);
    EXPECT_TRUE(g.Female->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(g.Male->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(g.FemaleParts->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(g.MaleParts->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Engine::Preferences::GetInt("SelectedCharacterIndex", -1), 1);
    EXPECT_TRUE(g.Female->IsInitialized());
    // Purchases are answered for the new character's record only.
    g.Male->StoredCharacterData.PurchasedItems = {"CapRed"};
    EXPECT_FALSE(g.System->CheckItem("CapRed"));
}

TEST_F(Screen, ThePartCamerasZoomTheFieldOfViewBetween40And12) {
    Open();
    Engine::Camera* camera = g.ViewCamera;
    ASSERT_NE(camera, nullptr);
    t.world.StepSeconds(1.0);
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 1e-3);
    Category(P::Face);
    EXPECT_TRUE(Parts()._faceCamera->GetSceneObject().ActiveSelf());
    t.world.StepSeconds(0.4 - Engine::Testing::TestWorld::kFrame);
    EXPECT_NEAR(camera->FieldOfView(), 26.0f, 1.5f); // halfway of a quadratic in-out
    t.world.StepSeconds(0.5);
    EXPECT_NEAR(camera->FieldOfView(), 12.0f, 1e-3);
    Category(P::Hats);
    EXPECT_TRUE(Parts()._hatsCamera->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Parts()._faceCamera->GetSceneObject().ActiveSelf());
    Category(P::Accessories);
    Tile("GlassesBlack").OnButtonClick();
    t.world.StepSeconds(1.0);
    EXPECT_TRUE(Parts()._faceCamera->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(camera->FieldOfView(), 12.0f, 1e-3);
    Tile("WatchGold").OnButtonClick();
    t.world.StepSeconds(1.0);
    EXPECT_TRUE(Parts()._clockCamera->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 1e-3);
    EXPECT_FALSE(Parts()._noseCamera->GetSceneObject().ActiveSelf());
}

} // namespace

namespace {

using CharacterTesting::Screen;
using P = ::PartsType;

// What one driver tried on is taken off by the switch: the basket does not carry it over to be paid
// for and recorded on the other driver.
TEST_F(Screen, SwitchingTheDriverEmptiesTheBasketOfWhatTheOtherTriedOn) {
    Open();
    Tap(P::UpperBody, "HoodieRed");
    Tap(P::Hats, "CapRed");
    ASSERT_EQ(g.Basket->CollectableItems.size(), 2u);
    Category(P::Character);
    Client::CharacterViewItem* woman = nullptr;
    for (const auto& tile : g.MaleParts->_spawnedCharacterItems)
        if (tile && tile->Cost() == 1) woman = tile.Get();
    ASSERT_NE(woman, nullptr);
    woman->OnButtonClick();
    t.world.StepFrames(2);
    Finish(g.Category->LastRevert());
    ASSERT_EQ(g.System->CurrentCharacter(), g.Female);
    EXPECT_TRUE(g.Basket->CollectableItems.empty());
    EXPECT_FALSE(g.Basket->GetSceneObject().ActiveSelf());
    EXPECT_EQ(g.Basket->ItemCounterLabel->GetText(), "0");

    // Nothing is offered, nothing is paid, nothing lands on her record.
    g.Category->OnShopButtonClick();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(session->Coins(), 1000);
    EXPECT_FALSE(g.Female->IsItemPurchased("HoodieRed"));
    EXPECT_FALSE(g.Female->IsItemPurchased("CapRed"));

    // Her own choices fill the basket as before.
    Tap(P::Hats, "BeanieGrey");
    EXPECT_EQ(BasketTypes(), std::vector<std::string>{"Hats"});
}

} // namespace

namespace {

using CharacterTesting::Screen;
using P = ::PartsType;

Engine::Button* ButtonNamed(Engine::SceneObject& root, const std::string& name) {
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
        if (button->GetSceneObject().Name() == name) return button;
    return nullptr;
}

// The detail page's hairstyle arrows put any hairstyle on, priced ones too; its save button, and
// the save of a free item picked next, keep what is not paid for out of the file, so leaving the
// screen takes the unpaid hairstyle off again.
TEST_F(Screen, ADetailPageSaveKeepsAnUnpaidHairstyleOutOfTheFile) {
    Open();
    Tap(P::Hair, "Short"); // the hair page's tile opens the detail page on its hair tab
    ASSERT_TRUE(g.MaleEditor->GetSceneObject().ActiveInHierarchy());
    CC::Option_Picker* picker = nullptr;
    for (CC::Option_Picker* p : g.MaleEditor->GetSceneObject().GetComponentsInChildren<CC::Option_Picker>(true))
        if (p->CustomizationType == CC::Option_Picker::Kind::Hair) picker = p;
    ASSERT_NE(picker, nullptr);
    Engine::Button* right = ButtonNamed(picker->GetSceneObject(), "Right");
    ASSERT_NE(right, nullptr);
    while (g.Male->StoredCharacterData.HairNames.at(0) != "Mohawk") {
        ASSERT_TRUE(right->Press());
        t.world.StepFrame();
    }
    Engine::Button* save = ButtonNamed(g.MaleEditor->GetSceneObject(), "Save");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->Press());
    t.world.StepFrame();
    EXPECT_EQ(FileRecord("Male").HairNames.at(0), "Short") << "the saved hairstyle stays the paid one";
    EXPECT_EQ(g.Male->StoredCharacterData.HairNames.at(0), "Mohawk") << "still worn while trying";

    g.Category->OnSelectPartButtonClick();
    Tap(P::UpperBody, "TShirtBlack"); // a free item is saved at once
    EXPECT_EQ(FileRecord("Male").ApparelMaterials.at(0), 1);
    EXPECT_EQ(FileRecord("Male").HairNames.at(0), "Short");

    g.Window->_backButton->Press();
    t.world.StepFrames(2);
    Finish(g.Category->LastRevert());
    EXPECT_EQ(g.Male->StoredCharacterData.HairNames.at(0), "Short");
    EXPECT_EQ(session->Coins(), 1000);

    // Once bought, the same hairstyle is saved like any other.
    g.Male->PurchaseItem("Mohawk", 0, 0);
    g.Male->setHairByName("Mohawk", 0);
    ASSERT_TRUE(g.MaleEditor->saveCharacter());
    EXPECT_EQ(FileRecord("Male").HairNames.at(0), "Mohawk");
}

} // namespace

namespace {

using CharacterTesting::Screen;
using P = ::PartsType;

// Nothing animates the preview's skeleton: the shoes' lift is held above the pose, not added again
// every frame, and taking them off puts the feet back.
TEST_F(Screen, ShoesLiftTheFeetOnceAndTheLiftStaysWhileWorn) {
    Open();
    Engine::Transform* foot = CC::CharacterCustomization::FindChildByName("LeftFoot", &g.Male->GetTransform());
    ASSERT_NE(foot, nullptr);
    t.world.StepFrames(2);
    const float rest = foot->Position().y;
    const Engine::Vector3 restLocal = foot->LocalPosition();
    Tap(P::Shoes, "BootsBlack"); // a lift of 2
    t.world.StepFrames(60);
    EXPECT_NEAR(foot->Position().y, rest + 0.02f, 1e-4);
    // A pose written anew each frame, as an animation does, is lifted on top.
    for (int i = 0; i < 3; ++i) {
        foot->SetLocalPosition(restLocal);
        t.world.StepFrame();
        EXPECT_NEAR(foot->Position().y, rest + 0.02f, 1e-4);
    }
    Tap(P::Shoes, "SneakersWhite"); // a lift of 0
    t.world.StepFrames(5);
    EXPECT_NEAR(foot->Position().y, rest, 1e-4);
}

} // namespace

namespace {

using CharacterTesting::Screen;
using P = ::PartsType;

// A hairstyle is a part of its own in the basket: a shirt chosen next does not drop it, and the
// popup names it as hair.
TEST_F(Screen, APricedHairstyleTakesItsOwnPlaceInTheBasket) {
    Open();
    Tap(P::Hair, "Mohawk");
    EXPECT_EQ(BasketTypes(), std::vector<std::string>{"Hair"});
    g.Category->OnSelectPartButtonClick();
    Tap(P::UpperBody, "HoodieRed");
    EXPECT_EQ(BasketTypes(), (std::vector<std::string>{"Hair", "UpperBody"}));
    g.Basket->Button->Press();
    BasePopUpItem* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->YesButton.Label->GetText(), "450"); // 150 + 300
    EXPECT_TRUE(Answer(true));
    EXPECT_EQ(session->Coins(), 550);
    EXPECT_EQ(FileRecord("Male").PurchasedItems, (std::vector<std::string>{"Mohawk", "HoodieRed"}));
    EXPECT_EQ(FileRecord("Male").HairNames.at(0), "Mohawk");
    EXPECT_EQ(FileRecord("Male").ApparelNames.at(0), "Hoodie");
}

} // namespace
