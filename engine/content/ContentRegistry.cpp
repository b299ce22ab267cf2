#include "engine/content/ContentRegistry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace Engine {

void ContentRegistry::RegisterTemplate(std::string key, TemplateBuilder builder) {
    Entry& e = entries_[std::move(key)];
    e.Template = std::move(builder);
    e.Registered = true;
}

void ContentRegistry::RegisterScene(std::string key, SceneBuilder builder) {
    Entry& e = entries_[std::move(key)];
    e.SceneBuild = std::move(builder);
    e.Registered = true;
}

void ContentRegistry::AddDataAsset(std::string key, DataAssetSource source) {
    Entry& e = entries_[std::move(key)];
    e.Data = std::move(source);
    e.Registered = true;
}

void ContentRegistry::AddLabel(const std::string& key, const std::string& label) {
    Entry& e = entries_[key];
    if (std::find(e.Labels.begin(), e.Labels.end(), label) != e.Labels.end()) return;
    e.Labels.push_back(label);
    labels_[label].push_back(key);
}

void ContentRegistry::SetDownloadSize(const std::string& key, std::int64_t bytes) {
    entries_[key].Size = std::max<std::int64_t>(0, bytes);
}

bool ContentRegistry::LoadManifest(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto text = Files::ReadAllText(path);
    if (!text) return fail(text.Error);
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(path + ": not a JSON object");
    const auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array()) return fail(path + ": \"entries\" must be an array");
    // Checked whole before anything is applied, so a bad manifest leaves the registry as it was.
    for (const auto& item : *entries) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string())
            return fail(path + ": every entry needs a \"key\" text");
        if (item.contains("labels") && !item["labels"].is_array()) return fail(path + ": \"labels\" must be an array");
        if (item.contains("labels"))
            for (const auto& l : item["labels"])
                if (!l.is_string()) return fail(path + ": labels must be texts");
        if (item.contains("downloadSize") && !item["downloadSize"].is_number_integer())
            return fail(path + ": \"downloadSize\" must be an integer");
    }
    for (const auto& item : *entries) {
        const std::string key = item["key"].get<std::string>();
        if (item.contains("labels"))
            for (const auto& l : item["labels"]) AddLabel(key, l.get<std::string>());
        if (item.contains("downloadSize")) SetDownloadSize(key, item["downloadSize"].get<std::int64_t>());
    }
    return true;
}

bool ContentRegistry::HasKey(const std::string& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.Registered;
}

bool ContentRegistry::IsLabel(const std::string& label) const { return labels_.count(label) != 0; }

std::vector<std::string> ContentRegistry::KeysWithLabel(const std::string& label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> ContentRegistry::LabelsOf(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::vector<std::string>{} : it->second.Labels;
}

std::int64_t ContentRegistry::DownloadSize(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? 0 : it->second.Size;
}

const ContentRegistry::TemplateBuilder* ContentRegistry::FindTemplate(const std::string& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.Template ? &it->second.Template : nullptr;
}

const ContentRegistry::SceneBuilder* ContentRegistry::FindScene(const std::string& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.SceneBuild ? &it->second.SceneBuild : nullptr;
}

const ContentRegistry::DataAssetSource* ContentRegistry::FindDataAsset(const std::string& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.Data ? &*it->second.Data : nullptr;
}

std::vector<std::string> ContentRegistry::SceneKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, e] : entries_)
        if (e.SceneBuild) keys.push_back(key);
    return keys;
}

} // namespace Engine
