#pragma once
// The project's built-in content: the catalogues under the content folder, the named object
// templates of the project's long-lived services and the data asset "CarInstallerConfig".
// Registered once at start-up, before the project container is installed. Registering also points
// the engine's streaming-assets folder at the content's "StreamingAssets" (the seed "Stats.json").
#include <string>

namespace Engine {
class ContentRegistry;
}

class ProjectContent {
public:
    static constexpr const char* MenuScene = "Garage";
    static constexpr const char* StreamingAssetsFolder = "StreamingAssets";

    // False when the catalogue index under `contentRoot` could not be read (the templates are
    // registered all the same; the garage then has no cars).
    static bool Register(Engine::ContentRegistry& registry, const std::string& contentRoot);
};
