#pragma once
// The popup database: one definition per popup key.
#include <map>
#include <string>
#include <vector>

enum class PopupType : int {
    Info = 0,
    IndoDialog = 1,
    Reward = 2,
    AdsReward = 3,
    Shop = 4,
    ShopPerformance = 5,
    ShopPaint = 6,
};

// A reference into the localisation tables.
struct LocalizedTextReference {
    std::string TableReference;
    std::string TableEntryReference;
};

struct PopupDefinition {
    std::string Key;
    PopupType Type = PopupType::Info;
    LocalizedTextReference PopupTitle;
};

struct PopupData {
    std::vector<PopupDefinition> PopupDefinitions;

    // The first definition with this key, or null. The index is built on first use; entries
    // without a key are skipped. Valid until PopupDefinitions changes.
    const PopupDefinition* Get(const std::string& key) const;

private:
    mutable std::map<std::string, std::size_t> _lookup;
    mutable bool _built = false;
};
