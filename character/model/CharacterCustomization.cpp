/*
 * Dresses the character in the scene and mirrors each choice in StoredCharacterData, the record
 * that the save operations work from. Loading goes the other way: it replaces the record and then
 * replays it through the same setters by way of ApplyCharacterVars. Saving reads the whole
 * document, edits this character's entry and writes the document back, with worn items first
 * filtered by PaidRecord. Initialize has to come before blend shapes can reach the meshes already
 * on the character, because it adds the managers that know their names; hair and apparel put on
 * later get theirs when they are instantiated.
 */
#include "character/model/CharacterCustomization.h"

#include <algorithm>

#include "character/model/Skeleton.h"
#include "character/record/CharacterFile.h"
#include "core/IRemoteSaveService.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

namespace CC {

namespace {

constexpr const char* kLog = "[CharacterCustomization] ";

// Only ever grows the list. Entries beyond `size`, such as slots of a loaded record that has more
// slots than there are tables, are kept.
template <typename T>
void FitTo(std::vector<T>& list, std::size_t size, const T& filler = T()) {
    if (list.size() < size) list.resize(size, filler);
}

bool Alive(const Engine::SceneObject& go) { return !go.IsDestroyed(); }

// Depth first, an object's own meshes before those of its children; a destroyed object is skipped
// with its whole subtree. The result holds raw pointers, so callers gather it afresh instead of
// keeping it across a change of hair or apparel.
void CollectMeshes(Engine::SceneObject& go, std::vector<Engine::SkinnedMesh*>& out) {
    if (!Alive(go)) return;
    for (Engine::SkinnedMesh* mesh : go.GetComponents<Engine::SkinnedMesh>()) out.push_back(mesh);
    for (Engine::Transform* child : go.GetTransform().Children()) CollectMeshes(child->GetSceneObject(), out);
}

// An object without the tag adds nothing itself, but its children are still searched.
void CollectTagged(Engine::SceneObject& go, const std::string& tag, std::vector<Engine::SkinnedMesh*>& out) {
    if (!Alive(go)) return;
    // A mesh under two tagged objects counts twice, as each tagged object brings its whole subtree.
    if (go.Tag() == tag) CollectMeshes(go, out);
    for (Engine::Transform* child : go.GetTransform().Children()) CollectTagged(child->GetSceneObject(), tag, out);
}

} // namespace

// --- textures ---------------------------------------------------------------------------------

std::shared_ptr<Engine::Texture> CharacterTextures::Load(const std::string& path) {
    // An empty path means that no texture is wanted, so it gives null without the warning that an
    // unknown path gets.
    if (path.empty()) return nullptr;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // The registry is asked first, so that a path it does not know ends in a warning and null and
    // never reaches LoadResource.
    if (content == nullptr || content->Registry().FindDataAsset(path) == nullptr) {
        Engine::Debug::LogWarning(std::string(kLog) + "No texture resource \"" + path + "\"");
        return nullptr;
    }
    // The resource is itself a shared pointer; returning a copy of it makes the caller a co-owner
    // of the texture.
    auto* texture = content->LoadResource<std::shared_ptr<Engine::Texture>>(path);
    return texture ? *texture : nullptr;
}

std::shared_ptr<Engine::Texture> CharacterCustomization::LoadTexture(const std::string& path) {
    return CharacterTextures::Load(path);
}

// --- blend shapes -----------------------------------------------------------------------------

void BlendshapeManager::parseBlendshapes() {
    // A mesh assigned by the caller is kept; otherwise the one on the same object is used.
    if (mesh.IsNull()) mesh = GetComponent<Engine::SkinnedMesh>();
    Engine::SkinnedMesh* renderer = mesh.Get();
    if (renderer == nullptr || !renderer->SharedMesh()) return;
    const Engine::Mesh& geometry = *renderer->SharedMesh();
    // A name's position in the list is the blend shape's index in the mesh, and setBlendshape
    // relies on that. The list must not be sorted or filtered.
    for (int i = 0; i < geometry.BlendShapeCount(); ++i) blendshapeNames.push_back(geometry.GetBlendShapeName(i));
}

// Finds the index by a linear search over the parsed names, so it has no effect until
// parseBlendshapes has run. If two shapes share a name, the first one is set.
void BlendshapeManager::setBlendshape(const std::string& name, float value) {
    Engine::SkinnedMesh* renderer = mesh.Get();
    if (renderer == nullptr) return;
    for (std::size_t i = 0; i < blendshapeNames.size(); ++i)
        if (blendshapeNames[i] == name) {
            // A value of 0.35 becomes weight 35. Nothing is clamped here, so 1.2 would be passed
            // on as 120.
            renderer->SetBlendShapeWeight(static_cast<int>(i), value * 100.0f);
            return;
        }
}

// --- set-up -----------------------------------------------------------------------------------

void CharacterCustomization::Start() {
    // Replaces any path set before Start, whereas Initialize fills SavePath only when it is empty.
    SavePath = CharacterFile::DefaultPath();
    // The flag prevents a second set-up when other code has already called Initialize before Start
    // runs.
    if (Autoload && !initialized_) Initialize();
}

std::vector<Engine::SkinnedMesh*> CharacterCustomization::Meshes() const {
    std::vector<Engine::SkinnedMesh*> meshes;
    CollectMeshes(GetSceneObject(), meshes);
    return meshes;
}

// Meant to run once, since each call appends another set of holders. The order matters: the
// managers must exist before LoadFromJSON applies blend shapes through them, and the editor panel
// comes last so that it opens on the loaded record.
void CharacterCustomization::Initialize() {
    if (SavePath.empty()) SavePath = CharacterFile::DefaultPath();
    for (Engine::SkinnedMesh* mesh : Meshes()) {
        auto& manager = mesh->GetSceneObject().AddComponent<BlendshapeManager>();
        manager.mesh = mesh;
        manager.parseBlendshapes();
    }
    // One empty holder per table, so that slot i of HairObjects or ApparelObjects is what is worn
    // from table i.
    for (std::size_t i = 0; i < HairTables.size(); ++i) HairObjects.emplace_back();
    for (std::size_t i = 0; i < ApparelTables.size(); ++i) ApparelObjects.emplace_back();
    initialized_ = true;
    LoadFromJSON();
    if (Engine::SceneObject* panel = UI.Get())
        if (auto* editor = panel->GetComponent<ICharacterEditorPanel>()) editor->Initialize(*this);
}

// Expects StoredCharacterData to hold the same record already, as the callers here arrange. Blend
// shapes and properties are replayed with save off, and newly instantiated hair and apparel take
// their shapes from StoredCharacterData, not from the argument.
void CharacterCustomization::ApplyCharacterVars(const CC_CharacterData& recordIn) {
    // The setters below write into the current record, which may be the one applied.
    const CC_CharacterData record = recordIn;
    for (const CC_Property& shape : record.Blendshapes) setBlendshapeByName(shape.propertyName, shape.floatValue, false);
    // The position of a name in the record is its slot. A name that the slot's table does not have
    // leaves that slot as it is.
    for (std::size_t i = 0; i < record.HairNames.size(); ++i) setHairByName(record.HairNames[i], static_cast<int>(i));
    for (std::size_t i = 0; i < record.ApparelNames.size(); ++i)
        setApparelByName(record.ApparelNames[i], static_cast<int>(i),
                         i < record.ApparelMaterials.size() ? record.ApparelMaterials[i] : 0);
    // Material properties come after hair and apparel because they are written to the meshes
    // present at that moment. Set earlier, they would miss every mesh instantiated afterwards.
    for (const CC_Property& p : record.TextureProperties) setTextureProperty(p, false);
    for (const CC_Property& p : record.FloatProperties) setFloatProperty(p, false);
    // Colours are stored as text; an entry that does not parse is passed over and the material
    // keeps the colour it has.
    for (const CC_Property& p : record.ColorProperties) {
        Engine::Color colour;
        if (TryParseColorText(p.stringValue, colour)) setColorProperty(p, colour, false);
    }
}

// --- worn meshes ------------------------------------------------------------------------------

Engine::Transform* CharacterCustomization::FindChildByName(const std::string& name, Engine::Transform* parent) {
    // A missing start, such as the root bone of a character without a main mesh, simply finds
    // nothing.
    if (parent == nullptr) return nullptr;
    // The start itself can match. The search is depth first, so of several objects with the same
    // name the first on that path wins.
    if (parent->GetSceneObject().Name() == name) return parent;
    for (Engine::Transform* child : parent->Children())
        if (Engine::Transform* found = FindChildByName(name, child)) return found;
    return nullptr;
}

// A fresh instance has its template's shapes, so the record's are put on it here. The manager
// added to each mesh also lets later calls of setBlendshapeByName reach it.
void CharacterCustomization::ApplyBlendshapesTo(Engine::SceneObject& worn) {
    std::vector<Engine::SkinnedMesh*> meshes;
    CollectMeshes(worn, meshes);
    for (Engine::SkinnedMesh* mesh : meshes) {
        auto& manager = mesh->GetSceneObject().AddComponent<BlendshapeManager>();
        manager.mesh = mesh;
        manager.parseBlendshapes();
        for (const CC_Property& shape : StoredCharacterData.Blendshapes)
            manager.setBlendshape(shape.propertyName, shape.floatValue);
    }
}

// There are two ways to make a worn mesh follow the body. With copyPose it keeps its own bones and
// a CopyPose component is added; otherwise its meshes are bound directly to the bones of the main
// mesh's skeleton.
void CharacterCustomization::Attach(Engine::SceneObject& worn, bool copyPose) {
    if (copyPose) {
        worn.AddComponent<CopyPose>();
        return;
    }
    Engine::SkinnedMesh* body = MainMesh.Get();
    Engine::Transform* skeleton = body ? body->RootBone() : nullptr;
    std::vector<Engine::SkinnedMesh*> meshes;
    CollectMeshes(worn, meshes);
    for (Engine::SkinnedMesh* mesh : meshes) {
        // The new list keeps the length and order of the old one, because a skinned mesh's
        // vertices refer to bones by index. A bone is matched by name, so worn meshes must use the
        // skeleton's bone names. An entry that was unset, or whose name is not found, stays unset
        // in its place.
        std::vector<Engine::Ref<Engine::Transform>> bones(mesh->Bones().size());
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (Engine::Transform* bone = mesh->Bones()[i].Get())
                bones[i] = FindChildByName(bone->GetSceneObject().Name(), skeleton);
        mesh->SetBones(std::move(bones));
    }
}

void CharacterCustomization::SetTextureEverywhere(const std::string& property, const std::shared_ptr<Engine::Texture>& texture) {
    // A table with no property name has no such texture to set. A null texture, on the other hand,
    // is still passed on, so an item without one does not just leave the previous item's in place.
    if (property.empty()) return;
    for (const MaterialTarget& target : RelevantMaterials(-1, {}))
        target.Renderer->GetMaterials()[static_cast<std::size_t>(target.Slot)]->SetTexture(property, texture);
}

// Replaces what is worn in one slot. A bad slot or selection returns before anything changes, so
// the old hair stays on and in the record.
void CharacterCustomization::setHair(int selection, int slot) {
    if (slot < 0 || slot >= static_cast<int>(HairTables.size()) || !HairTables[static_cast<std::size_t>(slot)]) return;
    const scrObj_Hair& table = *HairTables[static_cast<std::size_t>(slot)];
    if (selection < 0 || selection >= static_cast<int>(table.Hairstyles.size())) return;
    const Hairstyle& style = table.Hairstyles[static_cast<std::size_t>(selection)];
    FitTo(HairObjects, HairTables.size());
    auto& holder = HairObjects[static_cast<std::size_t>(slot)];
    // The old object goes first, so that the passes over all meshes further down no longer find
    // it.
    if (Engine::SceneObject* old = holder.Get()) Engine::Object::DestroyImmediate(old);
    holder = nullptr;
    // A style without a mesh is a valid choice: the old hair is gone, nothing replaces it, and the
    // style's name is still recorded below.
    if (const Engine::SceneObject* mesh = style.Mesh.Get()) {
        Engine::SceneObject& worn = Engine::Object::Instantiate(*mesh, &GetTransform());
        holder = &worn;
        ApplyBlendshapesTo(worn);
        Attach(worn, style.AddCopyPoseScript);
    }
    // Runs after the new hair is in place, so the map reaches its materials as well as those of
    // the body.
    SetTextureEverywhere(table.ShadowMapProperty, style.ShadowMap);
    const auto s = static_cast<std::size_t>(slot);
    // The new instance comes with its template's colours, so the colour stored for this slot is
    // applied again. Saving is off because the record already holds it.
    if (s < StoredCharacterData.HairColor.size()) {
        const CC_Property stored = StoredCharacterData.HairColor[s];
        Engine::Color colour;
        if (TryParseColorText(stored.stringValue, colour)) setHairColor(stored, colour, slot, false);
    }
    FitTo(StoredCharacterData.HairNames, HairTables.size());
    StoredCharacterData.HairNames[s] = style.Name;
}

// The first style with the name is taken. An unknown name changes neither the scene nor the
// record.
void CharacterCustomization::setHairByName(const std::string& name, int slot) {
    if (slot < 0 || slot >= static_cast<int>(HairTables.size()) || !HairTables[static_cast<std::size_t>(slot)]) return;
    const auto& styles = HairTables[static_cast<std::size_t>(slot)]->Hairstyles;
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].Name == name) {
            setHair(static_cast<int>(i), slot);
            return;
        }
}

// Follows the same steps as setHair, with colour variants, foot offsets and a mask added. An item
// without a mesh still empties the slot and is recorded.
void CharacterCustomization::setApparel(int selection, int slot, int materialSelection) {
    if (slot < 0 || slot >= static_cast<int>(ApparelTables.size()) || !ApparelTables[static_cast<std::size_t>(slot)]) return;
    const scrObj_Apparel& table = *ApparelTables[static_cast<std::size_t>(slot)];
    if (selection < 0 || selection >= static_cast<int>(table.Items.size())) return;
    const Apparel& item = table.Items[static_cast<std::size_t>(selection)];
    // With three variants, 0 to 2 are accepted and 3 falls back to 0. The corrected number is also
    // what the record gets. An item without variants skips the check, and its number is stored as
    // passed.
    if (!item.Materials.empty() && (materialSelection < 0 || materialSelection >= static_cast<int>(item.Materials.size()))) {
        Engine::Debug::LogWarning(std::string(kLog) + item.Name + " has no colour variant " + std::to_string(materialSelection) +
                                  "; the first is worn");
        materialSelection = 0;
    }
    FitTo(ApparelObjects, ApparelTables.size());
    auto& holder = ApparelObjects[static_cast<std::size_t>(slot)];
    if (Engine::SceneObject* old = holder.Get()) Engine::Object::DestroyImmediate(old);
    holder = nullptr;
    if (const Engine::SceneObject* mesh = item.Mesh.Get()) {
        Engine::SceneObject& worn = Engine::Object::Instantiate(*mesh, &GetTransform());
        holder = &worn;
        ApplyBlendshapesTo(worn);
        if (!item.Materials.empty()) {
            const auto& definitions = item.Materials[static_cast<std::size_t>(materialSelection)].MaterialDefinitions;
            // Slots are tinted up to the smallest of three counts: the first variant's
            // definitions, the chosen variant's, and the renderer's materials. If the first
            // variant defines 3, the chosen one 2 and the renderer has 4, slots 0 and 1 are tinted
            // and 2 and 3 keep the template's look.
            const std::size_t tinted = std::min(item.Materials.front().MaterialDefinitions.size(), definitions.size());
            std::vector<Engine::SkinnedMesh*> meshes;
            CollectMeshes(worn, meshes);
            for (Engine::SkinnedMesh* renderer : meshes) {
                auto materials = renderer->GetMaterials();
                for (std::size_t j = 0; j < materials.size() && j < tinted; ++j) {
                    const CC_Apparel_Material_Definition& d = definitions[j];
                    Engine::Material& m = *materials[j];
                    m.SetColor("_Tint", d.MainTint);
                    m.SetColor("_Tint_R", d.TintR);
                    m.SetColor("_Tint_G", d.TintG);
                    m.SetColor("_Tint_B", d.TintB);
                    // A variant without a print gets the transparent texture explicitly, so that a
                    // print set on the template's material does not show through.
                    m.SetTexture("_Print", d.Print ? d.Print : LoadTexture(CharacterTextures::Transparent));
                }
            }
        }
        Attach(worn, item.AddCopyPoseScript);
    }
    // An offset of 0 counts as a real one and is applied, while the default of -1 leaves the feet
    // alone. A shirt with the default therefore does not undo the offset set by the shoes. This
    // also runs for an item without a mesh, so a "nothing worn" entry can bring the feet back to
    // 0.
    if (item.FootOffset.HeightOffset >= 0.0f)
        for (TransformBone* bone : GetSceneObject().GetComponentsInChildren<TransformBone>(true)) bone->SetOffset(item.FootOffset);
    SetTextureEverywhere(table.MaskProperty, item.Mask);
    FitTo(StoredCharacterData.ApparelNames, ApparelTables.size());
    // Sized to the names, not to the tables, because a loaded record may have more names than
    // there are tables. The two lists are read in pairs by slot; added entries select variant 0.
    FitTo(StoredCharacterData.ApparelMaterials, StoredCharacterData.ApparelNames.size());
    const auto s = static_cast<std::size_t>(slot);
    StoredCharacterData.ApparelNames[s] = item.Name;
    StoredCharacterData.ApparelMaterials[s] = materialSelection;
}

// The variant number is passed on unchecked; setApparel corrects it once the item is known.
void CharacterCustomization::setApparelByName(const std::string& name, int slot, int materialSelection) {
    if (slot < 0 || slot >= static_cast<int>(ApparelTables.size()) || !ApparelTables[static_cast<std::size_t>(slot)]) return;
    const auto& items = ApparelTables[static_cast<std::size_t>(slot)]->Items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Name == name) {
            setApparel(static_cast<int>(i), slot, materialSelection);
            return;
        }
}

// --- properties -------------------------------------------------------------------------------

void CharacterCustomization::setBlendshapeByName(const std::string& name, float value, bool save) {
    // An empty name is dropped before it can be stored in the record.
    if (name.empty()) return;
    // Every mesh has its own manager, and a mesh without a shape of this name ignores the call.
    // One name can therefore move the body and the clothes over it together.
    for (BlendshapeManager* manager : GetSceneObject().GetComponentsInChildren<BlendshapeManager>(true))
        if (!manager->GetSceneObject().IsDestroyed()) manager->setBlendshape(name, value);
    // The record keeps the caller's value, not the weight multiplied by 100, so that replaying it
    // scales only once.
    if (save) {
        CC_Property shape;
        shape.propertyName = name;
        shape.floatValue = value;
        StoreProperty(StoredCharacterData.Blendshapes, shape);
    }
}

// Index -1 selects every material slot, and any other index just that slot where a renderer has
// it. Index 1 reaches slot 1 of a renderer with two materials and skips a renderer with one. An
// empty tag searches the whole character. Targets hold raw renderer pointers, so they should be
// used at once.
std::vector<MaterialTarget> CharacterCustomization::RelevantMaterials(int materialIndex, const std::string& meshTag) {
    std::vector<Engine::SkinnedMesh*> renderers;
    if (meshTag.empty()) CollectMeshes(GetSceneObject(), renderers);
    else CollectTagged(GetSceneObject(), meshTag, renderers);
    std::vector<MaterialTarget> targets;
    for (Engine::SkinnedMesh* renderer : renderers) {
        const int slots = static_cast<int>(renderer->SharedMaterials().size());
        if (materialIndex == -1) {
            for (int j = 0; j < slots; ++j) targets.push_back({renderer, j});
        } else if (materialIndex >= 0 && materialIndex < slots) {
            targets.push_back({renderer, materialIndex});
        }
    }
    return targets;
}

// A texture passed in takes precedence over the path. Only the property is stored, though, so
// after a reload the texture comes from p.stringValue; a caller who passes a texture and saves
// should fill in the matching path too.
void CharacterCustomization::setTextureProperty(CC_Property p, bool save, std::shared_ptr<Engine::Texture> texture) {
    if (!texture) texture = LoadTexture(p.stringValue);
    for (const MaterialTarget& t : RelevantMaterials(p.materialIndex, p.meshTag))
        t.Renderer->GetMaterials()[static_cast<std::size_t>(t.Slot)]->SetTexture(p.propertyName, texture);
    if (save) StoreProperty(StoredCharacterData.TextureProperties, p);
}

void CharacterCustomization::setFloatProperty(CC_Property p, bool save) {
    for (const MaterialTarget& t : RelevantMaterials(p.materialIndex, p.meshTag))
        t.Renderer->GetMaterials()[static_cast<std::size_t>(t.Slot)]->SetFloat(p.propertyName, p.floatValue);
    // "Height" and "Width" also drive the body's proportions. Because they are stored like any
    // other float property, replaying the record restores the proportions as well.
    if (p.propertyName == "Height")
        for (ScaleCharacter* scale : GetSceneObject().GetComponentsInChildren<ScaleCharacter>(true)) scale->SetHeight(p.floatValue);
    if (p.propertyName == "Width")
        for (ScaleCharacter* scale : GetSceneObject().GetComponentsInChildren<ScaleCharacter>(true)) scale->SetWidth(p.floatValue);
    if (save) StoreProperty(StoredCharacterData.FloatProperties, p);
}

void CharacterCustomization::setColorProperty(CC_Property p, Engine::Color colour, bool save) {
    for (const MaterialTarget& t : RelevantMaterials(p.materialIndex, p.meshTag))
        t.Renderer->GetMaterials()[static_cast<std::size_t>(t.Slot)]->SetColor(p.propertyName, colour);
    // The text is derived from the colour that was applied, whatever the caller left in
    // stringValue, so that parsing the record later gives this colour.
    p.stringValue = ColorToText(colour);
    if (save) StoreProperty(StoredCharacterData.ColorProperties, p);
}

// Colours the materials twice: through the caller's property, and through the hair table's own
// tint property if it names one. Both calls have saving off because hair colours are kept per slot
// in HairColor, not among ColorProperties.
void CharacterCustomization::setHairColor(CC_Property p, Engine::Color colour, int slot, bool save) {
    setColorProperty(p, colour, false);
    p.stringValue = ColorToText(colour);
    // Slot -1 stands for all hair slots; the tint property is then taken from the first table.
    const int tableIndex = slot == -1 ? 0 : slot;
    if (tableIndex >= 0 && tableIndex < static_cast<int>(HairTables.size()) && HairTables[static_cast<std::size_t>(tableIndex)]) {
        CC_Property tint;
        tint.propertyName = HairTables[static_cast<std::size_t>(tableIndex)]->TintProperty;
        if (!tint.propertyName.empty()) setColorProperty(tint, colour, false);
    }
    if (!save) return;
    auto& colours = StoredCharacterData.HairColor;
    // With -1, the entries already present are all overwritten and none is added. With a slot
    // number the list grows as needed: slot 2 on an empty list makes three entries, the first two
    // of them blank.
    if (slot == -1) {
        for (CC_Property& entry : colours) entry = p;
    } else if (slot >= 0) {
        FitTo(colours, static_cast<std::size_t>(slot) + 1);
        colours[static_cast<std::size_t>(slot)] = p;
    }
}

bool CharacterCustomization::setCharacterName(const std::string& newName) {
    if (newName.empty()) {
        Engine::Debug::LogWarning(std::string(kLog) + "A character needs a name; \"" + CharacterName + "\" keeps its own");
        return false;
    }
    // Going back to the present name cancels a rename that was still waiting.
    if (newName == CharacterName) {
        pendingName_.clear();
        return true;
    }
    // The check only covers a file that exists and can be read; otherwise the name is accepted for
    // now. ApplyRename checks again against the document actually being saved.
    if (CharacterFile file(FilePath()); file.Exists())
        if (auto document = file.Read(); document && document->IndexOf(newName) >= 0) {
            Engine::Debug::LogWarning(std::string(kLog) + "The name \"" + newName + "\" belongs to another character");
            return false;
        }
    pendingName_ = newName;
    return true;
}

// --- the file ---------------------------------------------------------------------------------

std::string CharacterCustomization::FilePath() const { return SavePath.empty() ? CharacterFile::DefaultPath() : SavePath; }

// The name is the key under which the record is found in the document, so without one there is
// nothing to load or replace. `action` only completes the warning.
bool CharacterCustomization::Writable(const char* action) const {
    if (!CharacterName.empty()) return true;
    Engine::Debug::LogWarning(std::string("CharacterName is empty. Data will not be ") + action + ".");
    return false;
}

// Also true when no rename is waiting. The name is looked up again because the file may have
// gained a record of that name since setCharacterName accepted it.
bool CharacterCustomization::ApplyRename(CC_SaveData& document) {
    if (pendingName_.empty()) return true;
    const int taken = document.IndexOf(pendingName_);
    if (taken >= 0) {
        Engine::Debug::LogWarning(std::string(kLog) + "The name \"" + pendingName_ + "\" belongs to another character; \"" +
                                  CharacterName + "\" keeps its own");
        pendingName_.clear();
        return false;
    }
    // The record keeps its place in the file under its new name.
    const int own = document.IndexOf(CharacterName);
    // Without an entry in the file yet, only the names in memory change, and the caller adds the
    // record under the new name.
    if (own >= 0) document.SavedCharacters[static_cast<std::size_t>(own)].CharacterName = pendingName_;
    CharacterName = pendingName_;
    StoredCharacterData.CharacterName = pendingName_;
    pendingName_.clear();
    return true;
}

void CharacterCustomization::createSaveFile() { CharacterFile(FilePath()).Create(); }

// Works on a copy: the item tried on stays on the character and in StoredCharacterData, and only
// what goes into the file differs.
CC_CharacterData CharacterCustomization::PaidRecord(const CC_SaveData& document) const {
    CC_CharacterData record = StoredCharacterData;
    if (!SaveOnlyBought) return record;
    // Finds the record to fall back on: this character's entry in the file, else the preset with
    // its name, else the first preset. If there is none of these, `kept` stays blank and an unpaid
    // slot is saved with an empty name.
    const int index = document.IndexOf(CharacterName);
    CC_CharacterData kept;
    if (index >= 0) {
        kept = document.SavedCharacters[static_cast<std::size_t>(index)];
    } else if (Presets && !Presets->Presets.empty()) {
        kept = Presets->Presets.front();
        for (const CC_CharacterData& preset : Presets->Presets)
            if (preset.CharacterName == CharacterName) kept = preset;
    }
    // Slots without a table, and names that the table does not have, are saved unchanged, because
    // no price is known for them.
    for (std::size_t slot = 0; slot < record.HairNames.size() && slot < HairTables.size(); ++slot) {
        if (!HairTables[slot]) continue;
        for (const Hairstyle& style : HairTables[slot]->Hairstyles) {
            if (style.Name != record.HairNames[slot]) continue;
            // If an unbought style costing 50 is worn over a saved free one, the free one's name
            // is written. Styles with a cost of 0 pass without being bought.
            if (style.Cost > 0 && !IsItemPurchased(style.Name)) {
                Engine::Debug::Log(std::string(kLog) + style.Name + " is worn, not bought: it is not saved");
                record.HairNames[slot] = slot < kept.HairNames.size() ? kept.HairNames[slot] : std::string();
            }
            break;
        }
    }
    for (std::size_t slot = 0; slot < record.ApparelNames.size() && slot < ApparelTables.size(); ++slot) {
        if (!ApparelTables[slot]) continue;
        for (const Apparel& item : ApparelTables[slot]->Items) {
            if (item.Name != record.ApparelNames[slot]) continue;
            const int variant = slot < record.ApparelMaterials.size() ? record.ApparelMaterials[slot] : 0;
            // Apparel is bought per variant under the joined name: item "Cap" with label "Red" is
            // looked up as "CapRed". A variant number outside the item's list leaves the bare item
            // name.
            std::string bought = item.Name;
            if (variant >= 0 && variant < static_cast<int>(item.Materials.size()))
                bought += item.Materials[static_cast<std::size_t>(variant)].Label;
            if (item.Cost > 0 && !IsItemPurchased(bought)) {
                Engine::Debug::Log(std::string(kLog) + bought + " is worn, not bought: it is not saved");
                record.ApparelNames[slot] = slot < kept.ApparelNames.size() ? kept.ApparelNames[slot] : std::string();
                // The variant is taken back together with the name, since a number that belongs to
                // the unpaid item could mean something else on the kept one.
                if (slot < record.ApparelMaterials.size())
                    record.ApparelMaterials[slot] = slot < kept.ApparelMaterials.size() ? kept.ApparelMaterials[slot] : 0;
            }
            break;
        }
    }
    return record;
}

bool CharacterCustomization::SaveToJSON() {
    if (!Writable("saved")) return false;
    CharacterFile file(FilePath());
    CC_SaveData document = file.ReadOrCreate();
    // The rename must come before the lookups below, which go by CharacterName. If it is refused,
    // the save still goes ahead under the old name.
    ApplyRename(document);
    StoredCharacterData.CharacterName = CharacterName;
    StoredCharacterData.CharacterPrefab = GetSceneObject().Name();
    const CC_CharacterData paid = PaidRecord(document);
    const int index = document.IndexOf(CharacterName);
    if (index >= 0) document.SavedCharacters[static_cast<std::size_t>(index)] = paid;
    else document.SavedCharacters.push_back(paid);
    if (!file.Write(document)) return false;
    Engine::Debug::Log("Character data saved.");
    return true;
}

// Copies just the shapes and float properties into the saved entry, leaving the clothes in the
// file as they were; that is why PaidRecord is not involved. It does not add a missing character
// and does not apply a waiting rename.
bool CharacterCustomization::SaveBlendshapesToJSON() {
    if (!Writable("saved")) return false;
    CharacterFile file(FilePath());
    CC_SaveData document = file.ReadOrCreate();
    const int index = document.IndexOf(CharacterName);
    if (index < 0) {
        Engine::Debug::LogWarning("Character '" + CharacterName + "' not found in saved data. Blendshapes will not be saved.");
        return false;
    }
    CC_CharacterData& saved = document.SavedCharacters[static_cast<std::size_t>(index)];
    saved.Blendshapes = StoredCharacterData.Blendshapes;
    saved.FloatProperties = StoredCharacterData.FloatProperties;
    return file.Write(document);
}

// Both indices are slots: itemIndex in ApparelNames, and materialIndex in ApparelMaterials, not
// the number of a variant. To save slot 1 with its colour, both are 1. The name is used only in
// messages, and a waiting rename is left waiting.
bool CharacterCustomization::SaveItemToJSON(const std::string& itemName, int itemIndex, int materialIndex) {
    if (!Writable("saved")) return false;
    CharacterFile file(FilePath());
    CC_SaveData document = file.ReadOrCreate();
    StoredCharacterData.CharacterPrefab = GetSceneObject().Name();
    const CC_CharacterData paid = PaidRecord(document);
    const int index = document.IndexOf(CharacterName);
    if (index < 0) {
        // A character not yet in the file is added with its whole filtered record, since there is
        // no entry to update; the indices are not used then.
        document.SavedCharacters.push_back(paid);
    } else {
        const auto& names = paid.ApparelNames;
        const auto& materials = paid.ApparelMaterials;
        if (itemIndex < 0 || itemIndex >= static_cast<int>(names.size()) || materialIndex < 0 ||
            materialIndex >= static_cast<int>(materials.size())) {
            Engine::Debug::LogWarning(std::string(kLog) + itemName + " names apparel slot " + std::to_string(itemIndex) +
                                      " and variant slot " + std::to_string(materialIndex) + ", which " + CharacterName +
                                      " does not have; nothing is saved");
            return false;
        }
        CC_CharacterData& saved = document.SavedCharacters[static_cast<std::size_t>(index)];
        // The saved entry may have fewer slots than the record in memory, so it is extended before
        // being indexed. Added slots are blank until a save fills them.
        FitTo(saved.ApparelNames, names.size());
        FitTo(saved.ApparelMaterials, materials.size());
        saved.ApparelNames[static_cast<std::size_t>(itemIndex)] = names[static_cast<std::size_t>(itemIndex)];
        saved.ApparelMaterials[static_cast<std::size_t>(materialIndex)] = materials[static_cast<std::size_t>(materialIndex)];
        saved.CharacterPrefab = StoredCharacterData.CharacterPrefab;
    }
    if (!file.Write(document)) return false;
    Engine::Debug::Log(itemName + " saved for character " + CharacterName + ".");
    return true;
}

// Tries the preset with this name, then the first preset, then the record in memory. The last two
// are given `name`, so that the result can be stored and found under this character's key.
CC_CharacterData CharacterCustomization::PresetFor(const std::string& name) const {
    if (Presets) {
        for (const CC_CharacterData& preset : Presets->Presets)
            if (preset.CharacterName == name) {
                Engine::Debug::Log("Character data loaded from presets.");
                return CopyThroughJson(preset);
            }
        if (!Presets->Presets.empty()) {
            CC_CharacterData copy = CopyThroughJson(Presets->Presets.front());
            copy.CharacterName = name;
            Engine::Debug::Log("Default character data loaded.");
            return copy;
        }
    }
    Engine::Debug::LogWarning(std::string(kLog) + "No presets; " + name + " keeps the look it was set up with");
    CC_CharacterData own = StoredCharacterData;
    own.CharacterName = name;
    return own;
}

void CharacterCustomization::LoadFromJSON() {
    if (!Writable("loaded")) return;
    CharacterFile file(FilePath());
    if (!file.Exists()) {
        Engine::Debug::LogWarning("JSON file not found, creating new file with initial content.");
        // With no file there is nothing to apply: the record and the look in the scene stay as
        // they were. Presets are used only when the file exists but has no entry for this
        // character.
        file.Create();
        return;
    }
    Engine::Debug::Log("JSON file found, loading data.");
    const CC_SaveData document = file.ReadOrCreate();
    const int index = document.IndexOf(CharacterName);
    Engine::Debug::Log("Character name: " + CharacterName);
    Engine::Debug::Log(std::to_string(index));
    if (index >= 0) {
        StoredCharacterData = document.SavedCharacters[static_cast<std::size_t>(index)];
        Engine::Debug::Log("Character data loaded.");
    } else {
        StoredCharacterData = PresetFor(CharacterName);
    }
    // The record is replaced before it is applied, because hair and apparel read their blend
    // shapes and colours from StoredCharacterData while being put on.
    ApplyCharacterVars(StoredCharacterData);
}

// For apparel the name has to be the joined item and variant name, which is what PaidRecord looks
// up. Something already owned returns true without writing.
bool CharacterCustomization::PurchaseItem(const std::string& itemName, int, int) {
    if (IsItemPurchased(itemName)) return true;
    if (!Writable("saved")) return false;
    // Added before the save, so that PaidRecord already counts the item as bought and keeps it if
    // it is being worn.
    StoredCharacterData.PurchasedItems.push_back(itemName);
    return SaveToJSON();
}

bool CharacterCustomization::IsItemPurchased(const std::string& itemName) const {
    const auto& bought = StoredCharacterData.PurchasedItems;
    return std::find(bought.begin(), bought.end(), itemName) != bought.end();
}

namespace {

// Takes a Ref instead of a plain pointer because the character may be destroyed while the request
// is under way. The user id is held by value in the coroutine, but `remote` is a reference and
// must outlive the load.
Engine::Task<void> LoadFromBackend(Engine::Ref<CharacterCustomization> self, std::string userId, IRemoteSaveService& remote) {
    RemoteLoadResult<std::string> loaded = co_await remote.LoadCharacterCustomization(userId);
    // Resolved only after the wait; if the character is gone, the answer is dropped.
    CharacterCustomization* character = self.Get();
    if (character == nullptr) co_return;
    if (loaded.Failed()) {
        Engine::Debug::LogError("Error loading character data from Fyrlo: the backend did not answer");
        co_return;
    }
    // No answer and no data are reported separately, but both leave the character exactly as it
    // was.
    if (loaded.Status != RemoteLoadStatus::Found || !loaded.Value) {
        Engine::Debug::LogWarning("No character data found in Fyrlo.");
        co_return;
    }
    Engine::Debug::Log("Fyrlo data found, loading character data.");
    CC_SaveData document;
    std::string error;
    if (!ReadDocument(*loaded.Value, document, &error)) {
        Engine::Debug::LogError("Error loading character data from Fyrlo: " + error);
        co_return;
    }
    const std::string& name = character->CharacterName;
    const int index = document.IndexOf(name);
    Engine::Debug::Log("Character name: " + name);
    Engine::Debug::Log(std::to_string(index));
    if (index >= 0) {
        CC_CharacterData record = document.SavedCharacters[static_cast<std::size_t>(index)];
        // What was bought here and has not reached the backend yet stays bought.
        for (const std::string& item : character->StoredCharacterData.PurchasedItems)
            if (std::find(record.PurchasedItems.begin(), record.PurchasedItems.end(), item) == record.PurchasedItems.end())
                record.PurchasedItems.push_back(item);
        // The backend's purchases come first, followed by those known only here: B and C there
        // with A and B here gives B, C, A. The merged record lives in memory until the next save.
        character->StoredCharacterData = std::move(record);
        Engine::Debug::Log("Character data loaded.");
    }
    // Also reached when the backend document has no entry for this name; the current record is
    // then simply applied again.
    character->ApplyCharacterVars(character->StoredCharacterData);
}

} // namespace

// Checks the name and leaves the rest to LoadFromBackend. Nothing after the await touches `this`,
// which matters because the character may no longer exist by then.
Engine::Task<void> CharacterCustomization::LoadCharacterFromFyrlo(std::string userId, IRemoteSaveService& remote) {
    if (!Writable("loaded")) co_return;
    Engine::Task<void> load = LoadFromBackend(Engine::Ref<CharacterCustomization>(this), std::move(userId), remote);
    co_await load;
}

} // namespace CC
