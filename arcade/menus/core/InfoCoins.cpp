/*
 * Keeps the coin balance, shows it on the labels and decides which coin page a button opens.
 * Balance changes go through InfoCoins::UpdateCoins, which also redraws the labels, so adding 0
 * serves as a plain refresh. Pages are reached through the CoinPages function pointers, which are
 * null until the page system installs them. The page buttons first ask GateOpen, which combines
 * the interface state with the loading canvas.
 */
#include "arcade/menus/core/InfoCoins.h"

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Records.h"
#include "engine/core/Transform.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/VehicleSide.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<InfoCoins> InfoCoins::instance;
Engine::Ref<MonetizationManager> MonetizationManager::instance;
bool (*CoinPages::open)(int) = nullptr;
void (*CoinPages::remember)() = nullptr;
void (*CoinPages::back)(bool, float) = nullptr;

bool CoinPages::GateOpen() {
    // A missing InfoPlayerKQ counts as an open gate, but a displayed loading canvas still closes
    // it.
    return (!InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0)) && !CanvasLoadingManager::Displayed();
}

namespace {
// Does nothing until a page system has installed `open`. It does not test the gate, so callers do
// that first.
void Open(int page) {
    if (CoinPages::open) CoinPages::open(page);
}
} // namespace

// The sign is taken off before grouping so that it is not counted as a digit. For -12345 the
// digits are "12345"; at i = 2 three remain, a blank goes in, and the result is "-12 345".
std::string FormatCoins(long long amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Also registers the MonetizationAssitant operations, as that class has no OnCreate of its own.
// Both the wallet and the manager call this, so it may run more than once.
void InfoCoins::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("UpdateCoins", &InfoCoins::UpdateCoins);
    R::Register("InitCoins", &InfoCoins::InitCoins);
    R::Register("CoinReward", &MonetizationAssitant::CoinReward);
    R::Register("carPrice", &MonetizationAssitant::carPrice);
    R::Register("CheckIfTHePlayerCanBuyTheItem", &InfoCoins::CheckIfTHePlayerCanBuyTheItem);
    R::Register("BuyCar", &MonetizationAssitant::BuyCar);
    R::Register("ExitMonetization", &MonetizationAssitant::ExitMonetization);
    R::Register("DisplayPageEarnMoney", &MonetizationAssitant::DisplayPageEarnMoney);
    R::Register("DisplayPageShop", &MonetizationAssitant::DisplayPageShop);
    R::Register("UnlockTrack", &MonetizationAssitant::UnlockTrack);
    R::Register("UnlockChampionship", &MonetizationAssitant::UnlockChampionship);
}

void InfoCoins::OnCreate() {
    RegisterOperations();
    ClaimOrRemove(instance, *this);
}

// Adds to the balance, so a negative amount lowers it; no lower limit is applied here.
void InfoCoins::UpdateCoins(int addCoins) {
    currentPlayerCoins += addCoins;
    std::vector<btnCoin*> labels;
    if (Engine::SceneObject* root = labelsRoot.Get())
        labels = root->GetComponentsInChildren<btnCoin>(true);
    else
        labels = Engine::Object::FindAllInScene<btnCoin>(true);
    const std::vector<TextEntry> text{TextEntry(FormatCoins(currentPlayerCoins))};
    for (btnCoin* label : labels) {
        Engine::Transform& t = label->GetTransform();
        // Labels without the expected child layout are passed over, and the others still update.
        if (t.ChildCount() < 1 || t.GetChild(0)->ChildCount() < 2) continue;
        if (CurrentText* shown = t.GetChild(0)->GetChild(1)->GetSceneObject().GetComponent<CurrentText>())
            shown->NewTextManageByScript(text, true);
    }
}

bool InfoCoins::InitCoins(const std::string& sData) {
    if (sData.empty()) {
        UpdateCoins(0);
        return true;
    }
    // Just the first field counts: "1200_5" loads 1200.
    const std::string field = Records::Split(sData, '_').front();
    int coins = 0;
    if (!Records::ParseInt(field, coins)) {
        // A damaged field keeps the balance the wallet starts with rather than failing the load.
        Engine::Debug::LogWarning("Saved coins " + Records::Quoted(field) + " are not a number; the balance stays " +
                                  std::to_string(currentPlayerCoins));
        UpdateCoins(0);
        return true;
    }
    // UpdateCoins adds, so the starting balance must go first; otherwise a saved 250 on top of
    // 1000 would show 1250.
    currentPlayerCoins = 0;
    UpdateCoins(coins);
    return true;
}

void InfoCoins::CheckIfTHePlayerCanBuyTheItem(int PageNumber) {
    if (CoinPages::GateOpen()) Open(PageNumber);
}

void MonetizationManager::OnCreate() {
    InfoCoins::RegisterOperations();
    // The first manager keeps the reference. Unlike the wallet, a later one is not passed to
    // ClaimOrRemove.
    if (!instance) instance = Engine::Ref<MonetizationManager>(this);
}

// Pays the reward while the gate is marked unavailable, then reopens it. All of this happens
// before the single wait, so a balance of 1000 is 1300 with the default reward by the time the
// routine first pauses.
Engine::Routine MonetizationManager::EarnCoin() {
    InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get();
    if (gate) gate->b_IsAvailableToDoSomething = false;
    VehicleSide::Get().PlaySfx(1, 0.5f);
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(CoinReward);
    if (gate) {
        gate->b_IsPageCustomPartInProcess = false;
        gate->b_IsAvailableToDoSomething = true;
    }
    co_await Engine::Wait::NextFrame();
}

// Looks in the in-game vehicle list first, then in the global car data. An ID found in neither is
// logged and priced at the default cost of CarParameters.
int MonetizationAssitant::carPrice(int carID) const {
    if (InfoVehicle* v = InfoVehicle::instance.Get())
        if (carID >= 0 && carID < static_cast<int>(v->vehicleParametersInGameList.size()))
            return v->vehicleParametersInGameList[static_cast<std::size_t>(carID)].cost;
    if (DataRef* data = DataRef::instance.Get()) {
        const auto& cars = data->vehicleGlobalData.carParametersList;
        if (carID >= 0 && carID < static_cast<int>(cars.size())) return cars[static_cast<std::size_t>(carID)].cost;
    }
    CallMethods_Pc::LogOnce("Coins: there is no car " + std::to_string(carID) + " to price");
    return VehicleGlobalData::CarParameters{}.cost;
}

// Chooses a page and takes no coins. The return point is stored before the gate is tested, so it
// is updated even when no page opens.
void MonetizationAssitant::BuyCar() {
    if (InfoCoins::instance) InfoCoins::instance->UpdateCoins(0);
    if (CoinPages::remember) CoinPages::remember();
    if (!CoinPages::GateOpen()) return;
    int car = 0;
    if (InfoVehicle* v = InfoVehicle::instance.Get()) car = v->currentVehicleDisplayedInTheGarage;
    else if (DataRef* data = DataRef::instance.Get()) car = data->vehicleGlobalData.currentVehicleDisplayedInTheGarage;
    const int coins = InfoCoins::instance ? InfoCoins::instance->currentPlayerCoins : 0;
    const MonetizationManager* m = MonetizationManager::instance.Get();
    const int refusal = m ? m->PageActionNotAvailable : 5;
    const int confirm = m ? m->PageDoYouWantToBuyTheItem : 4;
    // Only a balance below the price is refused: at a price of 1000, 1000 coins lead to the
    // confirm page and 999 to the refusal.
    Open(coins < carPrice(car) ? refusal : confirm);
}

void MonetizationAssitant::ExitMonetization() {
    // Leaving does not ask the gate, unlike opening a page.
    if (MonetizationManager::instance && CoinPages::back) CoinPages::back(true, 0.35f);
}

void MonetizationAssitant::DisplayPageEarnMoney() {
    if (!CoinPages::GateOpen()) return;
    // The fallback number equals the manager's default, so the button works without a manager;
    // keep the two in step. DisplayPageShop does the same.
    Open(MonetizationManager::instance ? MonetizationManager::instance->PageEarnCoins : 6);
}

void MonetizationAssitant::DisplayPageShop() {
    if (!CoinPages::GateOpen()) return;
    Open(MonetizationManager::instance ? MonetizationManager::instance->PageShop : 7);
}

void MonetizationAssitant::CoinReward() {
    // The routine is started on the manager, so it belongs to that component rather than to this
    // one.
    if (MonetizationManager* m = MonetizationManager::instance.Get()) m->StartRoutine(m->EarnCoin());
}

} // namespace Arcade
