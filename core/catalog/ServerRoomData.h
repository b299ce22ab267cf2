#pragma once
// The multiplayer regions and rooms the room list offers, plus languages and loading texts.
#include <string>
#include <vector>

struct ServerRoomInfo {
    std::string CountryFlag;
    std::string CountryName;
    std::string CountryRegion; // region of the multiplayer service
    int CountryId = 0;         // the entry's room number
    std::string Scene;
};

struct ServerRoomData {
    std::vector<ServerRoomInfo> Rooms;

    // The first entry, in order, whose Scene or else CountryName equals `name`; null when none.
    const ServerRoomInfo* GetDataByRoomName(const std::string& name) const;
    // Authoring: each CountryId becomes its position.
    void FieldCountryId();
};

struct LanguageItem {
    std::string LocaleImage;
    std::string CurrentLocale;   // locale code
    std::string CurrentLanguage; // display name
};

struct LanguageData {
    std::vector<LanguageItem> LanguageItems;
};

// The loading tips of one bar of the loading screen. Must hold at least one text.
struct LoadingBarTextsData {
    std::vector<std::string> Texts;
};
