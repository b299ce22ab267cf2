#include "core/catalog/PopupData.h"

const PopupDefinition* PopupData::Get(const std::string& key) const {
    if (!_built) {
        for (std::size_t i = 0; i < PopupDefinitions.size(); ++i)
            if (!PopupDefinitions[i].Key.empty()) _lookup.emplace(PopupDefinitions[i].Key, i); // keeps the first
        _built = true;
    }
    const auto it = _lookup.find(key);
    // The list may have shrunk since the index was built.
    if (it == _lookup.end() || it->second >= PopupDefinitions.size()) return nullptr;
    return &PopupDefinitions[it->second];
}
