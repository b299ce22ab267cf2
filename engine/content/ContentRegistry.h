#pragma once
// The authored content the game can ask for by key or label: object templates and scenes as builder
// functions, data assets made from JSON files under the content folder (or from code), the labels
// attached to keys, and the download size declared per key. Filled once at start-up (the game's
// content registration, a test's fixture); read by the content system and the scene manager.
//
//   registry.RegisterTemplate("GameSession", [](Engine::SceneObject& root) {
//       root.AddComponent<GameSession>();
//   });
//   registry.RegisterScene("Garage", [](Engine::Scene& scene) {
//       scene.GetWorld().CreateSceneObject("Stand", &scene).AddComponent<CarStand>();
//   });
//   registry.RegisterDataAsset<CarInstallerConfig>("CarInstallerConfig", ParseConfig); // Resources/CarInstallerConfig.json
//   registry.AddLabel("Car_01", "Garage");
//   registry.SetDownloadSize("Garage", 12'000'000);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class SceneObject;
class Scene;

class ContentRegistry {
public:
    // Builds the template's tree under `root`, an object of the template store named after the key.
    // Children go into the same store: root.GetWorld().CreateSceneObject(name, &root.GetScene()).
    using TemplateBuilder = std::function<void(SceneObject& root)>;
    // Creates the scene's objects in `scene` (which is not necessarily the active one).
    using SceneBuilder = std::function<void(Scene& scene)>;

    // How a data asset comes to be: from its JSON file, or made by code (json is null then).
    struct DataAssetSource {
        std::type_index Type = typeid(void);
        // Under the content folder; empty for assets made by code.
        std::string RelativePath;
        std::function<std::shared_ptr<void>(const nlohmann::json* json)> Make;
    };

    void RegisterTemplate(std::string key, TemplateBuilder builder);
    void RegisterScene(std::string key, SceneBuilder builder);

    // A data asset read from `relativePath` under the content folder ("Resources/<key>.json" when
    // empty) and turned into a T by `parse`, which may throw on bad data.
    template <typename T>
    void RegisterDataAsset(std::string key, std::function<T(const nlohmann::json&)> parse,
                           std::string relativePath = {}) {
        if (relativePath.empty()) relativePath = "Resources/" + key + ".json";
        DataAssetSource source{typeid(T), std::move(relativePath),
                               [parse = std::move(parse)](const nlohmann::json* json) -> std::shared_ptr<void> {
                                   return std::make_shared<T>(parse(*json));
                               }};
        AddDataAsset(std::move(key), std::move(source));
    }
    // A data asset made by code.
    template <typename T>
    void RegisterDataAssetFactory(std::string key, std::function<T()> make) {
        DataAssetSource source{typeid(T), {}, [make = std::move(make)](const nlohmann::json*) -> std::shared_ptr<void> {
                                   return std::make_shared<T>(make());
                               }};
        AddDataAsset(std::move(key), std::move(source));
    }

    // The key need not be registered yet (a manifest may name it first).
    void AddLabel(const std::string& key, const std::string& label);
    // Bytes a first download of the key fetches; 0 by default (shipped with the game).
    void SetDownloadSize(const std::string& key, std::int64_t bytes);

    // Labels and download sizes from a JSON manifest:
    //   {"entries": [{"key": "Garage", "labels": ["Garage"], "downloadSize": 1200}]}
    // False (with the reason in `error`) when the file is missing or malformed; nothing is applied then.
    bool LoadManifest(const std::string& path, std::string* error = nullptr);

    bool HasKey(const std::string& key) const;
    bool IsLabel(const std::string& label) const;
    // The keys carrying the label, in the order they were labelled.
    std::vector<std::string> KeysWithLabel(const std::string& label) const;
    std::vector<std::string> LabelsOf(const std::string& key) const;
    std::int64_t DownloadSize(const std::string& key) const;

    const TemplateBuilder* FindTemplate(const std::string& key) const;
    const SceneBuilder* FindScene(const std::string& key) const;
    const DataAssetSource* FindDataAsset(const std::string& key) const;
    std::vector<std::string> SceneKeys() const;

private:
    struct Entry {
        TemplateBuilder Template;
        SceneBuilder SceneBuild;
        std::optional<DataAssetSource> Data;
        std::vector<std::string> Labels;
        std::int64_t Size = 0;
        bool Registered = false; // a template, scene or data asset exists for the key
    };
    void AddDataAsset(std::string key, DataAssetSource source);

    std::map<std::string, Entry> entries_;
    std::map<std::string, std::vector<std::string>> labels_; // label -> keys in labelling order
};

} // namespace Engine
