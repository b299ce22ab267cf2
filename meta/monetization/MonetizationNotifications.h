#pragma once
// Monetization outcomes as titled notifications, presented one at a time in the order raised, with
// a 500 ms pause between them. Presenting is the log line and the timed slot. A cleared queue ends
// the running pass for good (a generation counter), so a new pass never overlaps an old one.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/catalog/PurchaseData.h"
#include "engine/tasks/Task.h"

namespace Client::Monetization::Notifications {

enum class NotificationType : int { Success = 0, Warning = 1, Error = 2, Info = 3 };

struct NotificationData {
    NotificationType Type = NotificationType::Info;
    std::string Title;
    std::string Message;
    std::string Icon;
    float Duration = 3.0f;
};

class IMonetizationNotifications {
public:
    virtual ~IMonetizationNotifications() = default;
    virtual void ShowPurchaseSuccess(const ShopItemData& item) = 0;
    virtual void ShowPurchaseFailure(const std::string& errorMessage) = 0;
    virtual void ShowAdReward(const ShopItemData& rewardItem) = 0;
    virtual void ShowAdNotAvailable() = 0;
    virtual void ShowNetworkError() = 0;
    virtual void ShowInsufficientFunds() = 0;
    virtual void ShowRestorePurchasesResult(bool success, int restoredCount) = 0;
};

class MonetizationNotifications final : public IMonetizationNotifications {
public:
    MonetizationNotifications();
    ~MonetizationNotifications() override;

    void ShowPurchaseSuccess(const ShopItemData& item) override;
    void ShowPurchaseFailure(const std::string& errorMessage) override;
    void ShowAdReward(const ShopItemData& rewardItem) override;
    void ShowAdNotAvailable() override;
    void ShowNetworkError() override;
    void ShowInsufficientFunds() override;
    void ShowRestorePurchasesResult(bool success, int restoredCount) override;

    void QueueNotification(NotificationData notification);
    void ClearQueue();
    bool IsShowingNotification() const { return _isShowingNotification; }
    std::size_t QueuedCount() const { return _notificationQueue.size(); }

private:
    Engine::Task<void> ProcessNotificationQueue(std::uint64_t generation);
    Engine::Task<void> ShowNotificationAsync(NotificationData notification);

    std::deque<NotificationData> _notificationQueue;
    bool _isShowingNotification = false;
    std::uint64_t _generation = 0;
    std::shared_ptr<int> _alive;
};

} // namespace Client::Monetization::Notifications
