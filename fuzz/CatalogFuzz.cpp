// libFuzzer target: the catalogue files under content/catalog. The input is a type name on the
// first line and the file's text after it; a first line that names no type makes the text the
// index "catalog/Catalog.json". The content system catches what a catalogue's reading throws as
// a standard exception; anything else is a finding.
#include <cstdint>

#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentRegistry.h"
#include "fuzz/CatalogTypes.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view input = Fuzz::Text(data, size);
    const std::size_t end = input.find('\n');
    const std::string type(input.substr(0, end == std::string_view::npos ? 0 : end));
    const std::string_view text = end == std::string_view::npos ? input : input.substr(end + 1);
    const auto& types = Fuzz::CatalogTypes();
    if (const auto it = types.find(type); it != types.end()) {
        try {
            it->second(nlohmann::json::parse(text));
        } catch (const std::exception&) {
        }
        return 0;
    }
    Fuzz::WriteScratch(CatalogLoader::IndexPath, text);
    Engine::ContentRegistry registry;
    (void)CatalogLoader::Register(registry, Fuzz::ScratchFolder().string());
    return 0;
}
