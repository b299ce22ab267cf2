#pragma once
// One tuning row of the tuning screen: the kind's name, icon, stored level, progress bar and the
// price of the next level. A click tells the screen, then previews the next level on the row.
#include <string>

#include "core/catalog/CarPerformanceData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class BaseIconStates;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class PerformanceViewItem : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Text> _performanceName, _performanceLevel, _performanceCost;
    Engine::Ref<Engine::Image> _performanceImage, _progressImage, _selectedImage;
    // Arguments: the row's catalogue item, the text of its cost label.
    Engine::UiEvent<CarPerformanceItem, std::string> ItemSelected;
    int Cost = 0;
    bool IsSpawned = false;

    Engine::Image* SelectedImage() const { return _selectedImage.Get(); }
    const CarPerformanceItem& GetCarPerformanceItem() const { return _carPerformanceItem; }
    bool IsMultiplyClick() const { return _isMultiplyClick; }
    Engine::Text* PerformanceName() const { return _performanceName.Get(); }
    Engine::Image* PerformanceImage() const { return _performanceImage.Get(); }
    Engine::Image* ProgressImage() const { return _progressImage.Get(); }
    int ClickCounter() const { return _clickCounter; }
    int Level() const { return _level; }
    int MaxLevel() const { return _maxLevel; }
    ::BaseIconStates* BaseIconStates() const;
    std::string CostText() const;

    void UpdateValues(const CarPerformanceItem& item);
    void UpgradeValuesWithClick(const CarPerformanceItem& item, int index);
    void OnItemButtonClick();
    static std::string GetLocalizedPerformanceName(const std::string& name);
    void FillProgressImage();
    void InstallItem();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PerformanceView;
    void SetState(int state);

    Engine::Ref<Engine::Button> _itemButton;
    CarPerformanceItem _carPerformanceItem;
    Engine::Ref<::BaseIconStates> _baseIconStates;
    int _level = 0;
    int _maxLevel = 0;
    int _clickCounter = 0;
    bool _isMultiplyClick = false;
    ListenerBinding click_;
};
