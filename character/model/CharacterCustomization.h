#pragma once
// The customisable driver character (one man, one woman): its hair and apparel tables, the current
// record, and the operations that dress the skeleton, colour the worn meshes' own materials, set
// blend shapes and body proportions, and load, save and apply records ("CharacterCustomizer.json"
// through CharacterFile; the backend copy through the remote save service).
//
// Changes go to the scene and to the in-memory record; the file changes only in the save
// operations. Stored properties are copies of the caller's values. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "character/model/CharacterAssets.h"
#include "character/record/CharacterRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
class SceneObject;
class SkinnedMesh;
class Texture;
class Transform;
template <typename T>
class Task;
} // namespace Engine
class IRemoteSaveService;

namespace CC {

class CharacterCustomization;

// The editor panel a character hands itself to when it initializes (the panel's root widget).
class ICharacterEditorPanel {
public:
    virtual ~ICharacterEditorPanel() = default;
    virtual void Initialize(CharacterCustomization& customizer) = 0;
};

// The per-renderer materials a property reaches, for tests and the widgets.
struct MaterialTarget {
    Engine::SkinnedMesh* Renderer = nullptr;
    int Slot = 0;
};

class CharacterCustomization : public Engine::Component {
public:
    Engine::Ref<Engine::SkinnedMesh> MainMesh;
    Engine::Ref<Engine::SceneObject> UI;
    std::string CharacterName;
    bool Autoload = false;
    bool IsMan = false;
    std::vector<std::shared_ptr<const scrObj_Hair>> HairTables;
    std::vector<Engine::Ref<Engine::SceneObject>> HairObjects;
    std::vector<std::shared_ptr<const scrObj_Apparel>> ApparelTables;
    std::vector<Engine::Ref<Engine::SceneObject>> ApparelObjects;
    std::shared_ptr<const scrObj_Presets> Presets;
    CC_CharacterData StoredCharacterData;
    std::string SavePath;
    // A character whose items are sold: a priced hairstyle or item worn but not bought is tried on,
    // and the saves keep what the file had in its slot instead.
    bool SaveOnlyBought = false;

    void Start() override;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void ApplyCharacterVars(const CC_CharacterData& record);

    void setHair(int selection, int slot);
    void setHairByName(const std::string& name, int slot);
    void setApparel(int selection, int slot, int materialSelection);
    void setApparelByName(const std::string& name, int slot, int materialSelection);
    void setBlendshapeByName(const std::string& name, float value, bool save = true);
    void setTextureProperty(CC_Property property, bool save = true, std::shared_ptr<Engine::Texture> texture = nullptr);
    void setFloatProperty(CC_Property property, bool save = true);
    void setColorProperty(CC_Property property, Engine::Color colour, bool save = true);
    void setHairColor(CC_Property property, Engine::Color colour, int slot, bool save = true);

    // The name the record takes at the next save. The record keeps its key until then, so nothing is
    // orphaned while the player types; an empty name, or one another record of the file already
    // has, is refused (false, with a warning) and changes nothing.
    bool setCharacterName(const std::string& newName);
    const std::string& PendingName() const { return pendingName_; }

    static Engine::Transform* FindChildByName(const std::string& name, Engine::Transform* parent);

    // --- the file ---
    void createSaveFile();
    // Each false (with the warning) when nothing could be written.
    bool SaveToJSON();
    bool SaveBlendshapesToJSON();
    bool SaveItemToJSON(const std::string& itemName, int itemIndex, int materialIndex);
    void LoadFromJSON();
    bool PurchaseItem(const std::string& itemName, int index, int materialIndex);
    bool IsItemPurchased(const std::string& itemName) const;
    // Whether a save of this character can be written at all (it has a name).
    bool CanSave() const { return !CharacterName.empty(); }
    // Reads the backend copy of the player's document and applies this character's record from it.
    // The items bought on this device are kept: the record's purchases become the union of both.
    Engine::Task<void> LoadCharacterFromFyrlo(std::string userId, IRemoteSaveService& remote);

    // The own materials that a property of this index and tag reaches, in renderer and slot order.
    std::vector<MaterialTarget> RelevantMaterials(int materialIndex, const std::string& meshTag);
    // The skinned meshes under the character (itself included), active or not.
    std::vector<Engine::SkinnedMesh*> Meshes() const;

private:
    CC_CharacterData PresetFor(const std::string& name) const;
    // The current record as the file may keep it: a priced hairstyle or item worn but not bought
    // (tried on) is saved as the file, or else the preset, had it in that slot.
    CC_CharacterData PaidRecord(const CC_SaveData& document) const;
    void ApplyBlendshapesTo(Engine::SceneObject& worn);
    void Attach(Engine::SceneObject& worn, bool copyPose);
    void SetTextureEverywhere(const std::string& property, const std::shared_ptr<Engine::Texture>& texture);
    // Loads a texture by its resource path; null (with a warning) when there is none.
    static std::shared_ptr<Engine::Texture> LoadTexture(const std::string& path);
    std::string FilePath() const;
    bool Writable(const char* action) const;
    // Applies a pending rename to `document`; false when the new name is taken there.
    bool ApplyRename(CC_SaveData& document);

    std::string pendingName_;
    bool initialized_ = false;
};

// The blend-shape names of one skinned mesh, added to every mesh of the character at run time.
class BlendshapeManager : public Engine::Component {
public:
    std::vector<std::string> blendshapeNames;
    Engine::Ref<Engine::SkinnedMesh> mesh;

    void parseBlendshapes();
    // Weight `value` (0..1) as the mesh's 0..100; an unknown name does nothing.
    void setBlendshape(const std::string& name, float value);
};

// Textures the character content names by resource path ("T_Transparent" among them).
class CharacterTextures {
public:
    static constexpr const char* Transparent = "T_Transparent";
    static std::shared_ptr<Engine::Texture> Load(const std::string& path);
};

} // namespace CC
