#pragma once
// The driver characters' content: the man and the woman with their skinned bodies, skeletons,
// blend shapes and per-slot meshes; the hair and apparel tables with colour variants, free and
// priced; the presets; and the textures the records name by resource path ("T_Transparent" among
// them), registered in the content registry.
#include <memory>
#include <string>
#include <vector>

#include "character/model/CharacterAssets.h"

namespace Engine {
class ContentRegistry;
class SceneObject;
} // namespace Engine

namespace CC {
class CharacterCustomization;
}

namespace Client {

struct CharacterTables {
    std::vector<std::shared_ptr<const CC::scrObj_Hair>> Hair;
    std::vector<std::shared_ptr<const CC::scrObj_Apparel>> Apparel;
    std::shared_ptr<const CC::scrObj_Presets> Presets;
};

class CharacterContent {
public:
    static constexpr const char* MaleName = "Male";
    static constexpr const char* FemaleName = "Female";
    // The tag of the body's mesh (the skin and eye properties name it).
    static constexpr const char* BodyTag = "CharacterBody";

    // The textures by resource path; does nothing when they are registered already.
    static void RegisterTextures(Engine::ContentRegistry& registry);
    static std::vector<std::string> TexturePaths();

    // The tables of one character, with the worn meshes' templates made under `templates` (an
    // inactive object, so they never wake). Colliding bought names are refused here.
    static CharacterTables BuildTables(Engine::SceneObject& templates, bool man);
    static CC::scrObj_Presets Presets();

    // A character under `parent`: body, skeleton (foot bones, height and width scaling) and the
    // tables; not initialized.
    static CC::CharacterCustomization& BuildCharacter(Engine::SceneObject& parent, bool man, const CharacterTables& tables);
};

} // namespace Client
