#pragma once
// The car selection screen: a tile per catalogue car, the tapped car on the stand, and the buttons to
// take an owned car (an owned car on the stand becomes the selected car at once), buy a car for coins
// or gems, open the shop for an exclusive car, and pay coins for a test drive. Closing the screen puts
// the selected car back on the stand.
//
// A purchase is confirmed through the popup "BuyCar" and paid through the payment service, which
// re-checks the balance and pays once, however often the confirm is pressed. A test drive charges its
// coins only once the scene load has started.
#include <string>
#include <vector>

#include "core/BaseIconStates.h"
#include "core/PaymentService.h"
#include "core/catalog/CurrencyPrice.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/RoutineHandle.h"
#include "garage/ButtonLabel.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopUpItem;
class CarIconItem;
class CarStand;
class GameSession;
class GameSystem;
class ShopButtonView;
struct CarItem;
namespace Engine {
class SceneObject;
class Image;
class Routine;
class Text;
class Transform;
} // namespace Engine

class CarParkingView : public BaseWindowView {
public:
    using CarIconUIState = BaseIconStates::CarIconUIState;

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<CarIconItem> _iconPrefab;
    ButtonLabel _selectBuyButton;
    ButtonLabel _testDriveButton;
    Engine::Ref<Engine::Image> _buyButtonImage;
    Engine::Ref<Engine::Image> _lockButtonImage;
    Engine::Ref<Engine::Text> _lockText;
    Engine::Ref<Engine::SceneObject> _additions;
    Engine::Ref<Engine::Text> _reputationLabel;
    Engine::Ref<Engine::Transform> _iconContent;
    Engine::Ref<ShopButtonView> _shopButtonView;
    std::string _freeZoneScene = "FreeZone";
    std::string _popUpCancelLabel = "Cancel";
    Engine::Color _greyColor{0.3686275f, 0.3882353f, 0.4f, 1.0f};
    Engine::Color _greenColor{0.5058824f, 1.0f, 0.6117647f, 1.0f};

    CarParkingView() = default;
    CarParkingView(const CarParkingView& other);

    const std::vector<Engine::Ref<CarIconItem>>& CarIconItems() const { return _carIconItems; }
    int CurrentIndex() const { return _index; }
    bool IsExclusiveCar() const { return _isExclusiveCar; }

    void SpawnIcon();
    void UpdateAllIcons();
    static CarIconUIState GetIconState(const CarItem& item, const GameSession& session);
    void UpdateCurrentCarUI();
    void SetBuyButtonActive(bool active, const std::string* label = nullptr);
    void UpdateButton(int cost, ::WalletType walletType);
    void SetTestDriveButtonActive(bool active, const std::string* cost = nullptr);
    void SetLockUI(bool active, int level = 0);
    void OnSelectedIcon(CarIconItem* tile, const std::string& costText, int index);
    void CarStandChanged(int index);
    void OnSelectButton();
    void OnTestDriveButtonClick();
    void OnLockCarButtonClick();
    void OnBackButtonClick();
    void CheckShop();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<CarItem>* Catalogue() const;
    CarItem* Entry(int index) const;
    bool OwnsCar(int index) const;
    void OpenShopFor(::WalletType wallet);
    void Purchase(BasePopUpItem* popup, PaymentService::Order& order);
    Engine::Routine EnableAfterDelay();
    void BindTiles();
    void UnbindTiles();

    GameSession* _gameSession = nullptr; // not owned; the car stand's session lives for the run
    GameSystem* _gameSystem = nullptr;   // not owned
    int _index = 0;
    bool _isExclusiveCar = false;
    bool _isBackButtonClick = false;
    bool _purchaseOpen = false; // a "BuyCar" popup is waiting for its answer
    std::vector<Engine::Ref<CarIconItem>> _carIconItems;
    std::vector<ListenerBinding> _tileBindings;
    ListenerBinding _standBinding;
    ListenerBinding _backBinding;
    ListenerBinding _selectBinding;
    ListenerBinding _lockBinding;
    ListenerBinding _testDriveBinding;
    bool _iconsSpawned = false;
};
