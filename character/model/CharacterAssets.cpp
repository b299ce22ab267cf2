#include "character/model/CharacterAssets.h"

#include <map>

#include "engine/log/Debug.h"

namespace CC {

void scrObj_Apparel::FieldMaterialIndex(int index) {
    for (Apparel& item : Items)
        for (CC_Apparel_Material_Collection& variant : item.Materials) variant.MaterialIndex = index;
}

std::string VariantName(const Apparel& item, const CC_Apparel_Material_Collection& variant) {
    return item.Name + variant.Label;
}

std::vector<std::string> RefuseCollidingNames(std::vector<std::shared_ptr<scrObj_Hair>>& hair,
                                              std::vector<std::shared_ptr<scrObj_Apparel>>& apparel) {
    // What each bought name stands for; the same thing in several tables (one hairstyle in two
    // slots, one table shared by both characters) is no collision.
    std::map<std::string, std::string> owners;
    std::vector<std::string> refused;
    auto takes = [&](const std::string& name, const std::string& what) {
        auto [it, fresh] = owners.emplace(name, what);
        if (fresh || it->second == what) return true;
        Engine::Debug::LogError("[CharacterContent] " + what + " buys under the name \"" + name + "\" that " + it->second +
                                " already buys; it is left out");
        refused.push_back(what);
        return false;
    };
    for (auto& table : hair) {
        if (!table) continue;
        std::erase_if(table->Hairstyles, [&](const Hairstyle& style) {
            return style.Cost > 0 && !takes(style.Name, "hairstyle \"" + style.Name + "\"");
        });
    }
    for (auto& table : apparel) {
        if (!table) continue;
        // An item whose every variant was refused is refused too.
        std::erase_if(table->Items, [&](Apparel& item) {
            if (item.Cost <= 0 || item.Materials.empty()) return false;
            std::erase_if(item.Materials, [&](const CC_Apparel_Material_Collection& variant) {
                return !takes(VariantName(item, variant), "\"" + item.Name + "\" in \"" + variant.Label + "\"");
            });
            return item.Materials.empty();
        });
    }
    return refused;
}

} // namespace CC
