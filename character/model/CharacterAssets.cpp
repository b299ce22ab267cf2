#include "character/model/CharacterAssets.h"

#include <map>

namespace CC {

void scrObj_Apparel::FieldMaterialIndex(int index) {
    for (Apparel& item : Items)
        for (CC_Apparel_Material_Collection& variant : item.Materials) variant.MaterialIndex = index;
}

std::string VariantName(const Apparel& item, const CC_Apparel_Material_Collection& variant) {
    return item.Name + variant.Label;
}

std::vector<std::string> CollidingNames(const std::vector<std::shared_ptr<const scrObj_Hair>>& hair,
                                        const std::vector<std::shared_ptr<const scrObj_Apparel>>& apparel) {
    // What each bought name stands for, so one name that two different things buy is found.
    std::map<std::string, std::string> owners;
    auto add = [&owners](const std::string& name, const std::string& what) -> std::vector<std::string> {
        auto [it, fresh] = owners.emplace(name, what);
        if (fresh || it->second == what) return {};
        return {it->second, what};
    };
    for (std::size_t t = 0; t < hair.size(); ++t)
        if (hair[t])
            for (const Hairstyle& style : hair[t]->Hairstyles)
                if (style.Cost > 0)
                    if (auto clash = add(style.Name, "hairstyle \"" + style.Name + "\""); !clash.empty()) return clash;
    for (std::size_t t = 0; t < apparel.size(); ++t)
        if (apparel[t])
            for (const Apparel& item : apparel[t]->Items)
                if (item.Cost > 0)
                    for (const CC_Apparel_Material_Collection& variant : item.Materials) {
                        const std::string what = "\"" + item.Name + "\" in \"" + variant.Label + "\"";
                        if (auto clash = add(VariantName(item, variant), what); !clash.empty()) return clash;
                    }
    return {};
}

} // namespace CC
