/*
 * Turns monetization outcomes into NotificationData records and presents them one after another
 * through a single queue. The Show methods only compose text and a duration; QueueNotification
 * stores the record and starts a pass if none is running. The pass takes records from the front,
 * logs each and holds its slot for the duration. Since a pass is suspended for most of its life,
 * it checks a liveness token and a generation number after waiting, before touching the object
 * again.
 */
#include "meta/monetization/MonetizationNotifications.h"

#include <exception>

#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Client::Monetization::Notifications {

namespace {

// The switch has no default, so compilers can warn about an enumerator left out; a value outside
// the enum is named "Info".
const char* TypeName(NotificationType type) {
    switch (type) {
    case NotificationType::Success: return "Success";
    case NotificationType::Warning: return "Warning";
    case NotificationType::Error: return "Error";
    case NotificationType::Info: return "Info";
    }
    return "Info";
}

const char* CategoryName(ShopCategory c) {
    switch (c) {
    case ShopCategory::Coins: return "Coins";
    case ShopCategory::Gems: return "Gems";
    case ShopCategory::Exclusive: return "Exclusive";
    case ShopCategory::RewardedAd: return "RewardedAd";
    case ShopCategory::SpecialOffer: return "SpecialOffer";
    }
    return "Coins";
}

} // namespace

// The pointed-to value is never read. The token exists so that a suspended pass, holding a
// weak_ptr, can tell that the object has been destroyed.
MonetizationNotifications::MonetizationNotifications() : _alive(std::make_shared<int>(0)) {}
MonetizationNotifications::~MonetizationNotifications() = default;

void MonetizationNotifications::ShowPurchaseSuccess(const ShopItemData& item) {
    QueueNotification({NotificationType::Success, "Purchase Successful!", "You've successfully purchased " + item.Title,
                       item.Icon, 3.0f});
}

void MonetizationNotifications::ShowPurchaseFailure(const std::string& errorMessage) {
    QueueNotification({NotificationType::Error, "Purchase Failed", "Unable to complete purchase: " + errorMessage, {}, 4.0f});
}

// An Amount of 50 in the Gems category reads "You've earned 50 Gems".
void MonetizationNotifications::ShowAdReward(const ShopItemData& rewardItem) {
    QueueNotification({NotificationType::Success, "Reward Earned!",
                       "You've earned " + std::to_string(rewardItem.Amount) + " " + CategoryName(rewardItem.Category),
                       rewardItem.Icon, 3.0f});
}

void MonetizationNotifications::ShowAdNotAvailable() {
    QueueNotification({NotificationType::Warning, "Ad Not Available",
                       "No ads are currently available. Please try again later.", {}, 3.0f});
}

void MonetizationNotifications::ShowNetworkError() {
    QueueNotification({NotificationType::Error, "Network Error", "Please check your internet connection and try again.", {}, 4.0f});
}

void MonetizationNotifications::ShowInsufficientFunds() {
    QueueNotification({NotificationType::Warning, "Insufficient Funds", "You don't have enough currency for this purchase.", {}, 3.0f});
}

// restoredCount is used only on success, where 0 still reads as "Successfully restored 0
// purchase(s)".
void MonetizationNotifications::ShowRestorePurchasesResult(bool success, int restoredCount) {
    if (success)
        QueueNotification({NotificationType::Success, "Purchases Restored",
                           "Successfully restored " + std::to_string(restoredCount) + " purchase(s)", {}, 4.0f});
    else
        QueueNotification({NotificationType::Warning, "Restore Failed", "Unable to restore purchases. Please try again.", {}, 4.0f});
}

// The record goes in before the pass starts, because a pass that finds the queue empty ends at
// once. If one is already running, its loop picks the record up.
void MonetizationNotifications::QueueNotification(NotificationData notification) {
    _notificationQueue.push_back(std::move(notification));
    if (!_isShowingNotification) ProcessNotificationQueue(_generation).Forget();
}

// Lowering the flag lets the next QueueNotification start a fresh pass without waiting for the old
// one to wake up.
void MonetizationNotifications::ClearQueue() {
    _notificationQueue.clear();
    _isShowingNotification = false;
    // The pass still waiting belongs to the old generation and ends when its wait does.
    ++_generation;
}

Engine::Task<void> MonetizationNotifications::ProcessNotificationQueue(std::uint64_t generation) {
    // Copied into the coroutine's own frame, so it can be checked even after the object is gone.
    std::weak_ptr<int> alive = _alive;
    _isShowingNotification = true;
    // The liveness test must stay first: its short circuit keeps the members from being read once
    // the object is destroyed.
    while (alive.lock() && generation == _generation && !_notificationQueue.empty()) {
        NotificationData next = std::move(_notificationQueue.front());
        // Taken out before the wait, so QueuedCount does not include the notification being shown.
        _notificationQueue.pop_front();
        Engine::Task<void> shown = ShowNotificationAsync(std::move(next));
        co_await shown;
        if (!alive.lock() || generation != _generation) co_return;
        // The pause also follows the last record, with the flag still up; one queued during it is
        // shown when it ends. A 3 second notification thus keeps the next one back for 3500 ms.
        Engine::Task<void> pause = Engine::Delay(500);
        co_await pause;
    }
    // A pass from an older generation must leave the flag alone, since it may now belong to a
    // newer pass.
    if (alive.lock() && generation == _generation) _isShowingNotification = false;
}

// Uses no members, so it can finish its wait after the object is gone. Standard exceptions are
// logged here, and the pass carries on with the next record.
Engine::Task<void> MonetizationNotifications::ShowNotificationAsync(NotificationData notification) {
    try {
        Engine::Debug::Log(std::string("[MonetizationNotifications] ") + TypeName(notification.Type) + ": " +
                           notification.Title + " - " + notification.Message);
        // Duration is in seconds and the delay in milliseconds: 3.0 becomes 3000.
        Engine::Task<void> hold = Engine::Delay(static_cast<int>(notification.Duration * 1000.0f));
        co_await hold;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MonetizationNotifications] Failed to show notification: ") + e.what());
    }
}

} // namespace Client::Monetization::Notifications
