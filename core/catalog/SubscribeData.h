#pragma once
// Follow-link rewards: each completed once, remembered in the preference store under its address.
#include <string>
#include <vector>

#include "core/catalog/AwardItemsData.h"

struct SubscribeItem {
    std::string MessageIcon;
    ::AwardItem AwardItem;
    std::string MessageURL;

    // The preference under MessageURL holds exactly 1.
    bool IsCompleted() const;
    // Stores 1 and flushes at once.
    void MarkCompleted() const;
};

struct SubscribeData {
    std::vector<SubscribeItem> SubscribeItems;
};
