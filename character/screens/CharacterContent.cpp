/*
 * Makes the driver characters' meshes, materials, textures and item tables in code. Texture
 * factories go into the content registry under fixed paths, and the tables and presets refer to
 * textures by those paths. BuildTables makes one character's hair and apparel, with a template
 * object for each item that has a mesh; BuildCharacter then builds a body and hangs the tables on
 * it. Body and templates take their bones from the same helper, so the bone names agree. The parts
 * are tied together by strings: item names, preset names, shader properties and texture paths must
 * match across the functions.
 */
#include "character/screens/CharacterContent.h"

#include "character/model/CharacterCustomization.h"
#include "character/model/Skeleton.h"
#include "character/screens/CharacterViewItem.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Sprite.h"
#include "ui/BuilderParts.h"

namespace Client {

namespace {

using BuilderParts::Child;
using Engine::Color;

// Each name becomes a blend shape on the body and on each worn mesh, so a shape set on the body
// has a counterpart of the same name on the clothes. Geometry reads this list for both, so a name
// added here reaches both.
const char* kShapes[] = {"Fat", "Thin", "Muscular", "Smile", "NoseSmall", "NoseBig", "BrowUp", "BrowDown", "EyesWide", "EyesNarrow"};

// All holds the nine bones in creation order, from Root to RightToe, and Root points at the same
// transform as the first entry. Root is a plain pointer, good only while its scene object lives.
struct Bones {
    std::vector<Engine::Ref<Engine::Transform>> All;
    Engine::Transform* Root = nullptr;
};

// Root/Hips/{Spine/Neck/Head, LeftFoot/LeftToe, RightFoot/RightToe}, every bone named as the body's.
Bones Skeleton(Engine::SceneObject& parent) {
    Bones b;
    auto bone = [&](Engine::SceneObject& under, const char* name, Engine::Vector3 at) -> Engine::SceneObject& {
        Engine::SceneObject& go = Child(under, name);
        go.GetTransform().SetLocalPosition(at);
        // The order of the bone calls becomes the order handed to SetBones, so the body and the
        // templates list their bones alike. A bone inserted in the middle shifts the later ones in
        // both.
        b.All.emplace_back(&go.GetTransform());
        return go;
    };
    // Offsets are local to the parent bone, so heights add up: the head stands at 1.0 + 0.25 +
    // 0.35 + 0.1 = 1.7, the height of the top vertex in Geometry, and the feet at 1.0 - 0.9 = 0.1.
    Engine::SceneObject& root = bone(parent, "Root", {0, 0, 0});
    b.Root = &root.GetTransform();
    Engine::SceneObject& hips = bone(root, "Hips", {0, 1.0f, 0});
    Engine::SceneObject& spine = bone(hips, "Spine", {0, 0.25f, 0});
    Engine::SceneObject& neck = bone(spine, "Neck", {0, 0.35f, 0});
    bone(neck, "Head", {0, 0.1f, 0});
    Engine::SceneObject& left = bone(hips, "LeftFoot", {-0.1f, -0.9f, 0});
    bone(left, "LeftToe", {0, 0, 0.12f});
    Engine::SceneObject& right = bone(hips, "RightFoot", {0.1f, -0.9f, 0});
    bone(right, "RightToe", {0, 0, 0.12f});
    return b;
}

// Two triangles over four vertices make a figure 0.4 wide and 1.7 high. A blend shape frame
// carries one delta per vertex, so a change to the vertex list needs the same change in the
// deltas.
std::shared_ptr<Engine::Mesh> Geometry(const std::string& name, bool shapes) {
    auto mesh = Engine::Mesh::Create(name);
    mesh->SetVertices({{-0.2f, 0, 0}, {0.2f, 0, 0}, {0, 1.7f, 0}, {0, 0.9f, 0.15f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    if (shapes)
        for (const char* shape : kShapes)
            mesh->AddBlendShapeFrame(shape, {{0.01f, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0}, {0, 0, 0.01f}});
    return mesh;
}

// Tints start white and the print and mask empty, a neutral state before a colour variant is
// applied. Each call creates a new material, so the slots of one mesh do not share one.
std::shared_ptr<Engine::Material> Tinted(const std::string& name) {
    auto m = Engine::Material::Create("Character/Apparel", name);
    for (const char* p : {"_Tint", "_Tint_R", "_Tint_G", "_Tint_B"}) m->SetColor(p, Color::white);
    m->SetTexture("_Print", nullptr);
    m->SetTexture("_Mask", nullptr);
    return m;
}

// A worn mesh's template: its own copy of the skeleton, rebound to the body's when it is put on.
Engine::SceneObject& WornTemplate(Engine::SceneObject& templates, const std::string& name, int materials, bool shapes) {
    Engine::SceneObject& go = Child(templates, name);
    // The bones hang under the template's own object, next to its mesh, so a copy of that object
    // brings mesh and skeleton along together.
    Bones bones = Skeleton(go);
    Engine::SceneObject& meshObject = Child(go, name + "_Mesh");
    auto& renderer = meshObject.AddComponent<Engine::SkinnedMesh>();
    renderer.SetSharedMesh(Geometry(name, shapes));
    std::vector<std::shared_ptr<Engine::Material>> slots;
    for (int i = 0; i < materials; ++i) slots.push_back(Tinted(name + "_" + std::to_string(i)));
    renderer.SetSharedMaterials(std::move(slots));
    renderer.SetBones(bones.All);
    renderer.SetRootBone(bones.Root);
    return go;
}

// The channel tints are darker shades of the main colour: Olive at 0.5, 0.5, 0.2 gives 0.4, 0.4,
// 0.16 for R, 0.3, 0.3, 0.12 for G and 0.2, 0.2, 0.08 for B. Each definition gets the same tints,
// but a print goes to the first one only. The icon is named by the label alone, so Black on a
// shirt and Black on boots use the same icon name.
CC::CC_Apparel_Material_Collection Variant(const std::string& label, Color main, int definitions,
                                           const std::shared_ptr<Engine::Texture>& print = nullptr) {
    CC::CC_Apparel_Material_Collection v;
    v.Label = label;
    v.Icon = Engine::Sprite::Create("character_variant_" + label);
    for (int i = 0; i < definitions; ++i) {
        CC::CC_Apparel_Material_Definition d;
        d.MainTint = main;
        d.TintR = main * 0.8f;
        d.TintG = main * 0.6f;
        d.TintB = main * 0.4f;
        d.Print = i == 0 ? print : nullptr;
        v.MaterialDefinitions.push_back(d);
    }
    return v;
}

std::shared_ptr<Engine::Texture> Pixels(const std::string& name, Color colour, int size = 4) {
    auto t = Engine::PixelTexture::Create(size, size, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, colour);
    return t;
}

std::shared_ptr<Engine::Texture> Stripes() {
    auto t = Engine::PixelTexture::Create(4, 4, "Character/Prints/Stripes");
    // Rows 1 and 3 have a remainder and turn white; rows 0 and 2 stay clear.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, y % 2 ? Color::white : Color::clear);
    return t;
}

} // namespace

// Lists the same eight paths that RegisterTextures registers. The two lists are kept by hand, so a
// texture added to one has to be added to the other.
std::vector<std::string> CharacterContent::TexturePaths() {
    return {CC::CharacterTextures::Transparent, "Character/Prints/Stripes", "Character/Prints/Stars",
            "Character/Hair/ShadowShort",       "Character/Hair/ShadowLong", "Character/Skin/Light",
            "Character/Skin/Tan",               "Character/Skin/Freckles"};
}

void CharacterContent::RegisterTextures(Engine::ContentRegistry& registry) {
    using TexturePtr = std::shared_ptr<Engine::Texture>;
    // A path with a key is skipped, so a second call leaves the first registrations in place. What
    // gets stored is a factory, and the pixels are made when it runs; the lambdas passed below
    // capture nothing, so they can outlive this call.
    auto add = [&registry](const std::string& path, std::function<TexturePtr()> make) {
        if (!registry.HasKey(path)) registry.RegisterDataAssetFactory<TexturePtr>(path, std::move(make));
    };
    add(CC::CharacterTextures::Transparent, [] { return Pixels(CC::CharacterTextures::Transparent, Color::clear, 1); });
    add("Character/Prints/Stripes", [] { return Stripes(); });
    add("Character/Prints/Stars", [] { return Pixels("Character/Prints/Stars", Color::yellow); });
    add("Character/Hair/ShadowShort", [] { return Pixels("Character/Hair/ShadowShort", Color::gray); });
    add("Character/Hair/ShadowLong", [] { return Pixels("Character/Hair/ShadowLong", Color::black); });
    add("Character/Skin/Light", [] { return Pixels("Character/Skin/Light", Color{0.96f, 0.84f, 0.74f, 1}); });
    add("Character/Skin/Tan", [] { return Pixels("Character/Skin/Tan", Color{0.78f, 0.58f, 0.42f, 1}); });
    add("Character/Skin/Freckles", [] { return Pixels("Character/Skin/Freckles", Color{0.9f, 0.7f, 0.6f, 1}); });
}

// Fills one hair table and five apparel tables, then checks the names and hands the tables out
// read-only. Man and woman get the same apparel items and differ in their hairstyles and in the
// prefix of the template names.
CharacterTables CharacterContent::BuildTables(Engine::SceneObject& templates, bool man) {
    std::vector<std::shared_ptr<CC::scrObj_Hair>> hair(1, std::make_shared<CC::scrObj_Hair>());
    CC::scrObj_Hair& styles = *hair.front();
    styles.ShadowMapProperty = "_HairShadow";
    styles.TintProperty = "_HairTint";
    // Keeps the two characters' templates apart when they share a parent, as in M_Hair_Long and
    // F_Hair_Braids.
    const std::string prefix = man ? "M_" : "F_";
    // With mesh false the style gets no template, as for Bald, and an empty shadow path gives a
    // null shadow map instead of a load.
    auto style = [&](const std::string& name, int cost, bool mesh, const std::string& shadow, bool copyPose = false) {
        CC::Hairstyle h;
        h.Name = name;
        h.Cost = cost;
        h.AddCopyPoseScript = copyPose;
        h.Icon = Engine::Sprite::Create("hair_" + name);
        if (mesh) {
            Engine::SceneObject& go = WornTemplate(templates, prefix + "Hair_" + name, 1, true);
            // The lookup passes true to include inactive objects, because the templates sit under
            // an inactive parent.
            go.GetComponentInChildren<Engine::SkinnedMesh>(true)->SharedMaterials().front()->SetColor("_HairColor", Color::black);
            h.Mesh = &go;
        }
        h.ShadowMap = shadow.empty() ? nullptr : CC::CharacterTextures::Load(shadow);
        styles.Hairstyles.push_back(h);
    };
    // The presets wear Short and Bob, both free, so renaming either here means changing Presets as
    // well.
    if (man) {
        style("Bald", 0, false, "");
        style("Short", 0, true, "Character/Hair/ShadowShort");
        style("Mohawk", 150, true, "Character/Hair/ShadowShort");
        style("Long", 200, true, "Character/Hair/ShadowLong", true);
    } else {
        style("Bob", 0, true, "Character/Hair/ShadowShort");
        style("Ponytail", 0, true, "Character/Hair/ShadowLong");
        style("Braids", 150, true, "Character/Hair/ShadowLong", true);
        style("Curly", 200, true, "Character/Hair/ShadowShort");
    }

    std::vector<std::shared_ptr<CC::scrObj_Apparel>> apparel;
    // In part-type order: the apparel page of type t opens table t.
    auto table = [&](const std::string& label, const std::string& mask) {
        auto t = std::make_shared<CC::scrObj_Apparel>();
        t->Label = label;
        t->MaskProperty = mask;
        apparel.push_back(t);
        return t;
    };
    // Returns a reference into the table's vector. The next item added to that table may move the
    // storage, so use the reference at once, as for IsGlass below, and do not keep it. Index is
    // the size before the push and so equals the item's place: TShirt 0, Hoodie 1, Jacket 2.
    auto item = [&](CC::scrObj_Apparel& t, ::PartsType type, const std::string& name, int cost, int materials,
                    std::vector<CC::CC_Apparel_Material_Collection> variants, float foot = -1.0f) -> CC::Apparel& {
        CC::Apparel a;
        a.PartsType = type;
        a.Name = name;
        a.Cost = cost;
        a.Index = static_cast<int>(t.Items.size());
        a.FootOffset.HeightOffset = foot;
        // The None entries pass 0 materials, so no template is made and Mesh keeps its default.
        if (materials > 0) a.Mesh = &WornTemplate(templates, prefix + PartsTypeName(type) + "_" + name, materials, true);
        a.Materials = std::move(variants);
        a.Mask = CC::CharacterTextures::Load("Character/Prints/Stars");
        t.Items.push_back(std::move(a));
        return t.Items.back();
    };
    // The pointer that table returns is a temporary. The references stay valid because apparel
    // holds a copy of each pointer, and the order of these five calls fixes the table numbers 0 to
    // 4.
    auto& upper = *table("UpperBody", "_TorsoMask");
    auto& lower = *table("LowerBody", "_LegsMask");
    auto& shoes = *table("Shoes", "_FeetMask");
    auto& accessories = *table("Accessories", "");
    auto& hats = *table("Hats", "_HeadMask");
    const auto stripes = CC::CharacterTextures::Load("Character/Prints/Stripes");
    using P = ::PartsType;
    // Two material slots on the shirts, of which the variants tint the first two of three.
    item(upper, P::UpperBody, "TShirt", 0, 3, {Variant("White", Color::white, 2), Variant("Black", Color::black, 2)});
    item(upper, P::UpperBody, "Hoodie", 300, 3,
         {Variant("Red", Color::red, 2, stripes), Variant("Blue", Color::blue, 2), Variant("Green", Color::green, 2)});
    item(upper, P::UpperBody, "Jacket", 500, 2, {Variant("Brown", Color{0.45f, 0.3f, 0.2f, 1}, 2), Variant("Black", Color::black, 2)});
    item(lower, P::LowerBody, "Jeans", 0, 1, {Variant("Blue", Color::blue, 1)});
    item(lower, P::LowerBody, "Shorts", 200, 1, {Variant("Khaki", Color{0.76f, 0.69f, 0.5f, 1}, 1), Variant("Grey", Color::gray, 1)});
    item(lower, P::LowerBody, "Cargo", 350, 1, {Variant("Olive", Color{0.5f, 0.5f, 0.2f, 1}, 1), Variant("Sand", Color{0.9f, 0.8f, 0.6f, 1}, 1)});
    // The last argument is the shoes' foot height offset: 0 for Sneakers, 2 for Boots and -1 for
    // Sandals, the same value that items without the argument get.
    item(shoes, P::Shoes, "Sneakers", 0, 1, {Variant("White", Color::white, 1)}, 0.0f);
    item(shoes, P::Shoes, "Boots", 250, 1, {Variant("Brown", Color{0.45f, 0.3f, 0.2f, 1}, 1), Variant("Black", Color::black, 1)}, 2.0f);
    item(shoes, P::Shoes, "Sandals", 100, 1, {Variant("Tan", Color{0.8f, 0.6f, 0.4f, 1}, 1)}, -1.0f);
    item(accessories, P::Accessories, "None", 0, 0, {});
    item(accessories, P::Accessories, "Glasses", 150, 1, {Variant("Black", Color::black, 1), Variant("Gold", Color::yellow, 1)}).IsGlass = true;
    item(accessories, P::Accessories, "Watch", 200, 1, {Variant("Silver", Color::gray, 1), Variant("Gold", Color::yellow, 1)}).IsClock = true;
    item(hats, P::Hats, "None", 0, 0, {});
    item(hats, P::Hats, "Cap", 180, 1, {Variant("Red", Color::red, 1), Variant("Blue", Color::blue, 1)});
    item(hats, P::Hats, "Beanie", 220, 1, {Variant("Grey", Color::gray, 1), Variant("Yellow", Color::yellow, 1)}).AddCopyPoseScript = true;
    for (auto& t : apparel) t->FieldMaterialIndex(0);

    // Hair and apparel are checked together, after the last item is in. The check covers one
    // character, so a name that both the man and the woman use is not compared here.
    CC::RefuseCollidingNames(hair, apparel);
    CharacterTables tables;
    // The pointers are converted one by one to pointers to const. The tables themselves are
    // shared, not copied, and can no longer be changed through the result.
    tables.Hair.assign(hair.begin(), hair.end());
    tables.Apparel.assign(apparel.begin(), apparel.end());
    tables.Presets = std::make_shared<CC::scrObj_Presets>(Presets());
    return tables;
}

CC::scrObj_Presets CharacterContent::Presets() {
    auto preset = [](const std::string& name, const std::string& hair, const std::string& hairColour, const std::string& skin,
                     const std::string& skinTexture) {
        CC::CC_CharacterData r;
        r.CharacterName = name;
        r.HairNames = {hair};
        // One name per apparel table, in table order, with a variant index beside each: TShirt
        // with index 0 is White, Jeans with index 0 is Blue. The items named here are free and
        // stand first in their tables.
        r.ApparelNames = {"TShirt", "Jeans", "Sneakers", "None", "None"};
        r.ApparelMaterials = {0, 0, 0, 0, 0};
        CC::CC_Property colour;
        colour.propertyName = "_HairColor";
        colour.stringValue = hairColour;
        r.HairColor = {colour};
        CC::CC_Property height;
        height.propertyName = "Height";
        height.floatValue = 1.0f;
        // Width starts as a copy of height, so it also holds 1.0 and needs only a new name.
        CC::CC_Property width = height;
        width.propertyName = "Width";
        r.FloatProperties = {height, width};
        CC::CC_Property skinColour;
        skinColour.propertyName = "_SkinColor";
        skinColour.stringValue = skin;
        skinColour.meshTag = BodyTag;
        r.ColorProperties = {skinColour};
        CC::CC_Property texture;
        texture.propertyName = "_SkinTex";
        texture.stringValue = skinTexture;
        texture.meshTag = BodyTag;
        // Material 0 of the body is the skin, which BuildCharacter lists before the eyes.
        texture.materialIndex = 0;
        r.TextureProperties = {texture};
        return r;
    };
    CC::scrObj_Presets presets;
    presets.Presets.push_back(preset(MaleName, "Short", "3B2A1EFF", "E8C4A8FF", "Character/Skin/Light"));
    presets.Presets.push_back(preset(FemaleName, "Bob", "A0522DFF", "F2D6C2FF", "Character/Skin/Light"));
    return presets;
}

// The tables must have been built for the same value of man. The man's preset names the hairstyle
// Short, which the woman's table lacks, and hers names Bob, which his lacks. Presets must not be
// null, as it is read without a test.
CC::CharacterCustomization& CharacterContent::BuildCharacter(Engine::SceneObject& parent, bool man, const CharacterTables& tables) {
    const std::string name = man ? MaleName : FemaleName;
    Engine::SceneObject& go = Child(parent, name);
    Bones bones = Skeleton(go);
    // The feet follow the shoes; the body scales with height and width, the head keeps half of it.
    for (const char* foot : {"LeftFoot", "RightFoot"}) {
        // The search result is used without a null test. That holds because Skeleton has just made
        // bones of these names; renaming a foot or the head there breaks the lookups here.
        auto& bone = CC::CharacterCustomization::FindChildByName(foot, bones.Root)->GetSceneObject().AddComponent<CC::TransformBone>();
        bone.Axis = CC::TransformBone::AxisKind::Y;
        bone.Mode = CC::TransformBone::ModeKind::Height;
    }
    bones.Root->GetSceneObject().AddComponent<CC::ScaleCharacter>();
    auto& head = CC::CharacterCustomization::FindChildByName("Head", bones.Root)->GetSceneObject().AddComponent<CC::ScaleCharacter>();
    head.Mode = CC::ScaleCharacter::ModeKind::CounterScale;

    Engine::SceneObject& bodyObject = Child(go, name + "_Body");
    bodyObject.SetTag(BodyTag);
    auto& body = bodyObject.AddComponent<Engine::SkinnedMesh>();
    body.SetSharedMesh(Geometry(name + "_Body", true));
    auto skin = Engine::Material::Create("Character/Skin", name + "_Skin");
    skin->SetColor("_SkinColor", Color::white);
    skin->SetTexture("_SkinTex", nullptr);
    // These are the shadow and mask properties named by the hair and apparel tables, each starting
    // empty. The Accessories table has an empty mask property and so needs no entry.
    for (const char* p : {"_HairShadow", "_TorsoMask", "_LegsMask", "_FeetMask", "_HeadMask"}) skin->SetTexture(p, nullptr);
    skin->SetFloat("Height", 1.0f);
    skin->SetFloat("Width", 1.0f);
    auto eyes = Engine::Material::Create("Character/Eyes", name + "_Eyes");
    eyes->SetColor("_EyeColor", Color{0.3f, 0.5f, 0.8f, 1});
    body.SetSharedMaterials({skin, eyes});
    body.SetBones(bones.All);
    body.SetRootBone(bones.Root);

    auto& character = go.AddComponent<CC::CharacterCustomization>();
    character.MainMesh = &body;
    // The name is also the key to the preset: the loop below copies the record whose CharacterName
    // equals it. Without a match the stored data stays as constructed.
    character.CharacterName = name;
    character.IsMan = man;
    character.Autoload = true;
    character.SaveOnlyBought = true; // its items are sold in the character window
    character.HairTables = tables.Hair;
    character.ApparelTables = tables.Apparel;
    character.Presets = tables.Presets;
    // Before any load: the preset's look (one entry per slot).
    for (const CC::CC_CharacterData& preset : tables.Presets->Presets)
        if (preset.CharacterName == name) character.StoredCharacterData = preset;
    return character;
}

} // namespace Client
