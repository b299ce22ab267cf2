// The character model on the shipped content: loading and saving records in the shared file,
// putting hair and apparel on the skeleton, tints, blend shapes, material properties and body
// scaling, and the faults around names, stored properties and item saves.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/model/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/Texture.h"
#include "tests/character/model/CharacterFixture.h"

namespace {

using CharacterTesting::Characters;
using CC::CC_Property;

// Takes characters through loading, dressing, tinting, buying and saving, and compares three
// places that have to agree: the record in memory, the objects and materials worn, and the shared
// file read back. The setters change the record and the meshes at once, while the file changes
// only through a save or a purchase. A priced item reaches the file only if its name joined with
// its colour label is among the purchased items, so tests that save such an item add that entry
// first. WornMesh finds the mesh in a hair or apparel slot, null for an empty one, and Prop builds
// the properties passed to the setters. Further on, a second fixture adds a backend to load
// records from, and plain tests cover buying names, mip biases and the preview camera.
Engine::SkinnedMesh* WornMesh(CC::CharacterCustomization& c, bool hair, int slot) {
    auto& holders = hair ? c.HairObjects : c.ApparelObjects;
    Engine::SceneObject* worn = holders.at(static_cast<std::size_t>(slot)).Get();
    return worn ? worn->GetComponentInChildren<Engine::SkinnedMesh>(true) : nullptr;
}

// The defaults reach furthest: index -1 and an empty tag mean every material of every mesh. Giving
// an index or a tag narrows that down. Text values, such as a texture path, are filled in by the
// caller.
CC_Property Prop(const std::string& name, float value = 0.0f, int index = -1, const std::string& tag = {}) {
    CC_Property p;
    p.propertyName = name;
    p.floatValue = value;
    p.materialIndex = index;
    p.meshTag = tag;
    return p;
}

TEST_F(Characters, AFirstLaunchCreatesAnEmptyDocumentAndAppliesNothing) {
    CC::CharacterCustomization& male = Ready(true);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "JSON file not found, creating new file with initial content."));
    // Initialize itself writes this empty document, so the later save finds a file to append to.
    EXPECT_EQ(FileText(), "{\n  \"SavedCharacters\": []\n}");
    // The slot lists have their full length from the start, one for hair and five for apparel, so
    // a slot can be indexed before anything is worn; an empty slot is a null reference.
    ASSERT_EQ(male.HairObjects.size(), 1u);
    ASSERT_EQ(male.ApparelObjects.size(), 5u);
    EXPECT_TRUE(male.HairObjects[0].IsNull()); // nothing put on
    EXPECT_TRUE(male.ApparelObjects[0].IsNull());
    // The first save appends the record.
    ASSERT_TRUE(male.SaveToJSON());
    ASSERT_EQ(File().SavedCharacters.size(), 1u);
    EXPECT_EQ(File().SavedCharacters[0].CharacterName, "Male");
    EXPECT_EQ(File().SavedCharacters[0].CharacterPrefab, "Male");
}

TEST_F(Characters, SavingOneCharacterLeavesTheOthersRecordAsItWas) {
    CC::CharacterCustomization& male = Ready(true);
    CC::CharacterCustomization& female = Ready(false);
    ASSERT_TRUE(female.SaveToJSON());
    ASSERT_TRUE(male.SaveToJSON());
    // She was saved first and so holds index 0, with the man at index 1. Her record is copied here
    // to be compared after he has saved in two different ways.
    const CC::CC_CharacterData femaleBefore = File().SavedCharacters.at(0);
    male.setBlendshapeByName("Fat", 0.4f);
    male.setHairByName("Mohawk", 0);
    male.StoredCharacterData.PurchasedItems.push_back("Mohawk"); // priced: saved once bought
    ASSERT_TRUE(male.SaveToJSON());
    // The blend shape save is a path of its own beside the whole-record save, and it too has to
    // rewrite the file without touching the other entry.
    ASSERT_TRUE(male.SaveBlendshapesToJSON());
    const CC::CC_SaveData after = File();
    ASSERT_EQ(after.SavedCharacters.size(), 2u);
    EXPECT_EQ(after.SavedCharacters[0], femaleBefore);
    EXPECT_EQ(after.SavedCharacters[1].HairNames.at(0), "Mohawk");
}

TEST_F(Characters, ACharacterWithoutARecordStartsFromItsPresetOrFromPresetZero) {
    struct Case {
        bool man;
        std::string name;
        const char* log;
        const char* hair;
    };
    // Both cases build the woman. The first name has a preset of its own; Stranger has none and
    // takes the look of preset 0, but keeps its own name in the record.
    const Case cases[] = {
        {false, "Female", "Character data loaded from presets.", "Bob"},
        {false, "Stranger", "Default character data loaded.", "Short"}, // preset 0 is the man's
    };
    // The file has to exist beforehand: with no file, loading creates an empty one and applies
    // nothing, and the presets would never be reached.
    CC::CharacterFile(CC::CharacterFile::DefaultPath()).Create();
    for (const Case& c : cases) {
        // Cleared for each case, so the expected message can only come from the character just
        // made.
        world.Log().Clear();
        CC::CharacterCustomization& character = Ready(c.man, c.name);
        EXPECT_TRUE(world.Log().Has(c.log)) << c.name;
        EXPECT_EQ(character.StoredCharacterData.CharacterName, c.name);
        EXPECT_EQ(character.StoredCharacterData.HairNames.at(0), c.hair) << c.name;
        // A preset reaches the file only with the next save.
        EXPECT_EQ(File().IndexOf(c.name), -1);
    }
}

TEST_F(Characters, ARecordAppliedAndSavedComesBackTheSame) {
    CC::CharacterCustomization& first = Ready(false);
    first.setHairByName("Braids", 0);
    // The arguments are name, slot and variant. Variant 2 of the Hoodie is the green one, so the
    // entry that lets it be saved is HoodieGreen; variant 1 of the Boots is likewise BootsBlack.
    first.setApparelByName("Hoodie", 0, 2);
    first.setApparelByName("Boots", 2, 1);
    first.setBlendshapeByName("Smile", 0.5f);
    first.setFloatProperty(Prop("Height", 1.08f));
    first.setColorProperty(Prop("_EyeColor", 0, 1, Client::CharacterContent::BodyTag), Engine::Color{0.1f, 0.6f, 0.3f, 1});
    CC_Property texture = Prop("_SkinTex", 0, 0, Client::CharacterContent::BodyTag);
    // A texture property carries the path of its texture as text, which is what lets it go through
    // the file and be found again on loading.
    texture.stringValue = "Character/Skin/Tan";
    first.setTextureProperty(texture);
    // What is priced is saved once bought; a name the tables do not know is carried as it is.
    first.StoredCharacterData.PurchasedItems = {"BraidsX", "Braids", "HoodieGreen", "BootsBlack"};
    ASSERT_TRUE(first.SaveToJSON());
    const std::string saved = FileText();

    // Another object of the same name loads it, wears it, and writes the same text.
    CC::CharacterCustomization& second = Make(false);
    second.GetSceneObject().SetName("Female");
    second.Initialize();
    EXPECT_TRUE(world.Log().Has("Character data loaded."));
    // Compared as whole records, so any name, index or property lost in writing, reading or
    // applying shows here.
    EXPECT_EQ(second.StoredCharacterData, File().SavedCharacters.at(0));
    ASSERT_NE(WornMesh(second, false, 0), nullptr);
    EXPECT_EQ(WornMesh(second, false, 0)->GetMaterials()[0]->GetColor("_Tint"), Engine::Color::green);
    auto* body = second.MainMesh.Get();
    // Colours pass through their eight-digit text.
    EXPECT_EQ(CC::ColorToText(body->GetMaterials()[1]->GetColor("_EyeColor")), CC::ColorToText(Engine::Color{0.1f, 0.6f, 0.3f, 1}));
    EXPECT_EQ(body->GetMaterials()[0]->GetTexture("_SkinTex")->Name(), "Character/Skin/Tan");
    // Saving straight after loading must give the same text, character for character. A difference
    // would mean that loading adds, drops or reorders something, and the file would then change
    // with every launch.
    ASSERT_TRUE(second.SaveToJSON());
    EXPECT_EQ(FileText(), saved);
}

TEST_F(Characters, WornMeshesAreReboundToTheBodyOrFollowItWithCopyPose) {
    CC::CharacterCustomization& male = Ready(true);
    male.setHairByName("Short", 0);
    Engine::SkinnedMesh* hair = WornMesh(male, true, 0);
    ASSERT_NE(hair, nullptr);
    Engine::Transform* skeleton = male.MainMesh->RootBone();
    ASSERT_FALSE(hair->Bones().empty());
    // A rebound mesh uses the body's own bones, so each one must be the skeleton's root or lie
    // below it. A bone still belonging to the hair's own object would not move with the body.
    for (const auto& bone : hair->Bones()) {
        ASSERT_NE(bone.Get(), nullptr);
        EXPECT_TRUE(bone->IsChildOf(*skeleton) || bone.Get() == skeleton) << bone->GetSceneObject().Name();
    }
    EXPECT_EQ(male.HairObjects[0]->GetComponent<CC::CopyPose>(), nullptr);

    male.setHairByName("Long", 0); // follows the skeleton by copying its pose
    Engine::SceneObject* worn = male.HairObjects[0].Get();
    ASSERT_NE(worn, nullptr);
    auto* copy = worn->GetComponent<CC::CopyPose>();
    ASSERT_NE(copy, nullptr);
    world.StepFrame();
    EXPECT_EQ(copy->sourceRoot.Get(), skeleton);
    EXPECT_EQ(copy->sourceBones.size(), 9u);
    Engine::Transform* head = CC::CharacterCustomization::FindChildByName("Head", skeleton);
    head->SetLocalPosition({0, 0.3f, 0.05f});
    // The copied pose arrives with a frame, not at the moment the source bone is moved.
    world.StepFrame();
    // Looked up under the worn object, so this is the hair's own Head bone and not the body's bone
    // of the same name that was moved above.
    Engine::Transform* ownHead = CC::CharacterCustomization::FindChildByName("Head", &worn->GetTransform());
    EXPECT_EQ(ownHead->LocalPosition(), (Engine::Vector3{0, 0.3f, 0.05f}));
    EXPECT_EQ(male.StoredCharacterData.HairNames[0], "Long");
}

TEST_F(Characters, AVariantTintsOnlyTheMaterialsItDefinesAndPrintsTransparentWithoutAPrint) {
    CC::CharacterCustomization& male = Ready(true);
    male.setApparelByName("Hoodie", 0, 0); // red, striped print on its first definition
    Engine::SkinnedMesh* shirt = WornMesh(male, false, 0);
    ASSERT_NE(shirt, nullptr);
    auto materials = shirt->GetMaterials();
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0]->GetColor("_Tint"), Engine::Color::red);
    EXPECT_EQ(materials[1]->GetColor("_Tint"), Engine::Color::red);
    EXPECT_EQ(materials[2]->GetColor("_Tint"), Engine::Color::white); // two definitions, three materials
    EXPECT_EQ(materials[0]->GetTexture("_Print")->Name(), "Character/Prints/Stripes");
    // The second definition has no print and gets a transparent texture in its place. The third
    // material has no definition at all, so nothing is set on it and its print stays null.
    EXPECT_EQ(materials[1]->GetTexture("_Print")->Name(), "T_Transparent");
    EXPECT_EQ(materials[2]->GetTexture("_Print"), nullptr);
    // Own instances: the template's materials stay as they were.
    EXPECT_TRUE(shirt->HasOwnMaterial(0));
    // The same item again is made anew; the record is unchanged.
    const CC::CC_CharacterData before = male.StoredCharacterData;
    // Only the address is kept for the comparison; the object behind it is replaced by the next
    // call and must not be used through this pointer.
    Engine::SceneObject* old = male.ApparelObjects[0].Get();
    male.setApparelByName("Hoodie", 0, 0);
    EXPECT_NE(male.ApparelObjects[0].Get(), old);
    EXPECT_EQ(male.StoredCharacterData, before);
    // An item without a mesh empties its slot.
    male.setApparelByName("Cap", 4, 1);
    ASSERT_FALSE(male.ApparelObjects[4].IsNull());
    male.setApparelByName("None", 4, 0);
    EXPECT_TRUE(male.ApparelObjects[4].IsNull());
    // The record names the empty item instead of clearing the entry, so the bare slot is saved as
    // a choice like any other.
    EXPECT_EQ(male.StoredCharacterData.ApparelNames[4], "None");
}

TEST_F(Characters, BlendShapesAreWeightsTimesAHundredOnEveryMeshWornNowOrLater) {
    CC::CharacterCustomization& male = Ready(true);
    male.setApparelByName("TShirt", 0, 0);
    male.setBlendshapeByName("Fat", 0.3f);
    EXPECT_FLOAT_EQ(male.MainMesh->GetBlendShapeWeight("Fat"), 30.0f);
    EXPECT_FLOAT_EQ(WornMesh(male, false, 0)->GetBlendShapeWeight("Fat"), 30.0f);
    male.setApparelByName("Jeans", 1, 0); // put on afterwards: takes the stored shapes
    EXPECT_FLOAT_EQ(WornMesh(male, false, 1)->GetBlendShapeWeight("Fat"), 30.0f);
    male.setBlendshapeByName("NoSuchShape", 1.0f); // ignored by the meshes, stored in the record
    male.setBlendshapeByName("", 1.0f);            // nothing at all
    // Fat and NoSuchShape make two entries; the empty name added none. An unknown shape is kept in
    // the record even though no mesh shows it.
    ASSERT_EQ(male.StoredCharacterData.Blendshapes.size(), 2u);
    EXPECT_EQ(male.StoredCharacterData.Blendshapes[0].propertyName, "Fat");
    EXPECT_FLOAT_EQ(male.StoredCharacterData.Blendshapes[0].floatValue, 0.3f);
}

TEST_F(Characters, PropertiesReachTheMaterialsOfTheirIndexAndTag) {
    CC::CharacterCustomization& male = Ready(true);
    male.setApparelByName("Hoodie", 0, 1);
    const Engine::Color green{0, 1, 0, 1};
    // Index and tag both have to match: the shirt has a material at index 1 as well, but not the
    // body's tag, and the body's material 0 has the tag but another index.
    male.setColorProperty(Prop("_Paint", 0, 1, Client::CharacterContent::BodyTag), green);
    EXPECT_EQ(male.MainMesh->GetMaterials()[1]->GetColor("_Paint"), green);
    EXPECT_FALSE(male.MainMesh->GetMaterials()[0]->HasProperty("_Paint"));
    EXPECT_FALSE(WornMesh(male, false, 0)->GetMaterials()[1]->HasProperty("_Paint"));
    // No tag and index -1: every material of every mesh.
    male.setFloatProperty(Prop("_Gloss", 0.7f));
    std::size_t reached = 0;
    // Both the presence and the value are tested on each material, and the count must equal what
    // RelevantMaterials gives for no index and no tag, so none is left out.
    for (Engine::SkinnedMesh* mesh : male.Meshes())
        for (const auto& m : mesh->GetMaterials()) reached += m->HasProperty("_Gloss") && m->GetFloat("_Gloss") == 0.7f;
    EXPECT_EQ(reached, male.RelevantMaterials(-1, {}).size());
    EXPECT_EQ(male.RelevantMaterials(2, {}).size(), 1u); // only the shirt has a third material
    // One colour property comes with the character, so the new _Paint entry is appended behind it
    // at index 1.
    ASSERT_EQ(male.StoredCharacterData.ColorProperties.size(), 2u);
    EXPECT_EQ(male.StoredCharacterData.ColorProperties[1].stringValue, "00FF00FF");
}

TEST_F(Characters, HeightAndWidthScaleTheBodyAndTheHeadKeepsHalfOfIt) {
    CC::CharacterCustomization& male = Ready(true);
    auto* root = male.MainMesh->RootBone()->GetSceneObject().GetComponent<CC::ScaleCharacter>();
    auto* head = CC::CharacterCustomization::FindChildByName("Head", male.MainMesh->RootBone())->GetSceneObject().GetComponent<CC::ScaleCharacter>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(head, nullptr);
    male.setFloatProperty(Prop("Height", 1.1f));
    EXPECT_NEAR(root->TargetScale.x, 1.1f, 1e-6);
    EXPECT_NEAR(root->TargetScale.z, 1.1f, 1e-6);
    // Width multiplies x and y on top of the height, while z keeps the height alone: 1.1 * 0.9 =
    // 0.99 beside 1.1. Setting one must not discard the other.
    male.setFloatProperty(Prop("Width", 0.9f));
    EXPECT_NEAR(root->TargetScale.x, 0.99f, 1e-6);
    EXPECT_NEAR(root->TargetScale.y, 0.99f, 1e-6);
    EXPECT_NEAR(root->TargetScale.z, 1.1f, 1e-6);
    // TargetScale is only the goal; the transform takes it when a frame runs.
    world.StepFrame();
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 0.99f, 1e-6);
    // The counter-scale of a 1.2 body with the default half: s = 1.1, 1.1 / 1.2 on each axis.
    head->TargetScale = {1.2f, 1.2f, 1.2f};
    world.StepFrame();
    EXPECT_NEAR(head->GetTransform().LocalScale().x, 0.9167f, 1e-3);
    EXPECT_NEAR(head->GetTransform().LocalScale().z, 0.9167f, 1e-3);
}

TEST_F(Characters, ShoesMoveTheFeetUnlessTheirHeightOffsetIsNegative) {
    CC::CharacterCustomization& male = Ready(true);
    auto feet = male.GetSceneObject().GetComponentsInChildren<CC::TransformBone>(true);
    ASSERT_EQ(feet.size(), 2u);
    struct Step {
        const char* shoes;
        float lift;
    };
    // The steps run on one character, so each starts from the lift the one before left. Boots set
    // 2, Sandals with their negative offset leave it there, and Sneakers bring it back to 0. In
    // another order the Sandals would show another number.
    for (const Step& s : {Step{"Boots", 2.0f}, Step{"Sandals", 2.0f}, Step{"Sneakers", 0.0f}}) {
        male.setApparelByName(s.shoes, 2, 0);
        for (CC::TransformBone* foot : feet) EXPECT_EQ(foot->offset, (Engine::Vector3{0, s.lift, 0})) << s.shoes;
    }
    // Each frame after animation the bone is lifted by a hundredth of the offset.
    male.setApparelByName("Boots", 2, 0);
    // Read after the boots are on, because changing the offset does not move the bone by itself;
    // the next frame adds 2 / 100 = 0.02.
    const float before = feet[0]->GetTransform().Position().y;
    world.StepFrame();
    EXPECT_NEAR(feet[0]->GetTransform().Position().y - before, 0.02f, 1e-5);
}

TEST_F(Characters, HairColourForEverySlotStoresCopiesOfTheProperty) {
    CC::CharacterCustomization& male = Ready(true);
    male.StoredCharacterData.HairColor.resize(3);
    CC_Property colour = Prop("_HairColor");
    // Slot -1 means every slot, so all three entries of the lengthened list get red.
    male.setHairColor(colour, Engine::Color::red, -1);
    colour.stringValue = "changed by the widget";
    for (const CC_Property& stored : male.StoredCharacterData.HairColor) EXPECT_EQ(stored.stringValue, "FF0000FF");
    // Changing one entry and reading another shows that the slots do not share a property; the
    // change to the caller's own object above must not reach them either.
    male.StoredCharacterData.HairColor[0].stringValue = "00FF00FF";
    EXPECT_EQ(male.StoredCharacterData.HairColor[1].stringValue, "FF0000FF");
    // The hair table's tint property gets the same colour.
    male.setHairByName("Short", 0);
    // Green and not red, because entry 0 was rewritten directly in the record: hair takes its
    // colour from there when it is put on. The table names the material property, _HairTint, which
    // differs from the _HairColor of the record.
    EXPECT_EQ(WornMesh(male, true, 0)->GetMaterials()[0]->GetColor("_HairTint"), Engine::Color::green);
}

TEST_F(Characters, TheNameFieldRenamesTheRecordInPlaceOnSaveAndRefusesEmptyOrTakenNames) {
    CC::CharacterCustomization& male = Ready(true);
    CC::CharacterCustomization& female = Ready(false);
    ASSERT_TRUE(male.SaveToJSON());
    ASSERT_TRUE(female.SaveToJSON());
    EXPECT_FALSE(male.setCharacterName(""));
    EXPECT_FALSE(male.setCharacterName("Female"));
    EXPECT_EQ(male.CharacterName, "Male");
    // Typing changes nothing yet: the record keeps its key and its place.
    for (const char* typed : {"B", "Bo", "Bob"}) EXPECT_TRUE(male.setCharacterName(typed));
    // Each accepted name replaces the one pending before it, so of the three typed only Bob is
    // left for the save to use.
    EXPECT_EQ(male.CharacterName, "Male");
    EXPECT_EQ(File().IndexOf("Male"), 0);
    ASSERT_TRUE(male.SaveToJSON());
    const CC::CC_SaveData after = File();
    // Still two records, with Bob in the first place. Looking for the new name alone would find
    // nothing, append a third record and leave Male behind.
    ASSERT_EQ(after.SavedCharacters.size(), 2u);
    EXPECT_EQ(after.SavedCharacters[0].CharacterName, "Bob");
    EXPECT_EQ(after.SavedCharacters[1].CharacterName, "Female");
    EXPECT_EQ(male.CharacterName, "Bob");
    EXPECT_TRUE(male.PurchaseItem("CapRed", 0, 0)); // saves go on under the new name
    EXPECT_EQ(File().SavedCharacters[0].PurchasedItems, std::vector<std::string>{"CapRed"});
}

TEST_F(Characters, BuyingTwiceKeepsOneEntryAndAnUnnamedCharacterNeverWrites) {
    CC::CharacterCustomization& male = Ready(true);
    // The messages of starting up are dropped, because the number of saves is counted below.
    world.Log().Clear();
    EXPECT_TRUE(male.PurchaseItem("HoodieRed", 1, 0));
    // Buying what is already owned still answers true, since the item is his, but adds no entry
    // and writes no file: the log holds one save message for the two calls.
    EXPECT_TRUE(male.PurchaseItem("HoodieRed", 1, 0));
    EXPECT_EQ(File().SavedCharacters.at(0).PurchasedItems, std::vector<std::string>{"HoodieRed"});
    const auto saves = world.Log().Messages(Engine::LogType::Info);
    EXPECT_EQ(std::count(saves.begin(), saves.end(), "Character data saved."), 1);
    EXPECT_TRUE(male.IsItemPurchased("HoodieRed"));
    // The whole name has to match; owning HoodieRed does not make its beginning, Hoodie, an owned
    // item.
    EXPECT_FALSE(male.IsItemPurchased("Hoodie"));

    CC::CharacterCustomization& nameless = Make(false);
    // The name is cleared between Make and Initialize, since loading looks the record up by it;
    // that is what brings the warning about not loading.
    nameless.CharacterName.clear();
    nameless.Initialize();
    const std::string before = FileText();
    EXPECT_FALSE(nameless.CanSave());
    EXPECT_FALSE(nameless.PurchaseItem("CapRed", 0, 0));
    EXPECT_FALSE(nameless.SaveToJSON());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "CharacterName is empty. Data will not be saved."));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "CharacterName is empty. Data will not be loaded."));
    EXPECT_EQ(FileText(), before);
}

TEST_F(Characters, ItemAndBlendShapeSavesCheckWhatTheyIndex) {
    CC::CharacterCustomization& male = Ready(true);
    // The blend shape save needs a record already in the file and refuses without one, whereas the
    // item save below writes the whole record in that case.
    EXPECT_FALSE(male.SaveBlendshapesToJSON());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "Character 'Male' not found in saved data. Blendshapes will not be saved."));
    ASSERT_TRUE(male.SaveItemToJSON("TShirt", 0, 0)); // not in the file: the whole record goes in
    // A saved record with short lists takes the entry; an index past the character's lists is refused.
    CC::CC_SaveData document = File();
    // The lists are shortened in the file only, while the character keeps all five slots: one name
    // and no material is left there. Saving slot 2 therefore has to lengthen both lists before it
    // can store anything.
    document.SavedCharacters[0].ApparelNames.resize(1);
    document.SavedCharacters[0].ApparelMaterials.clear();
    ASSERT_TRUE(CC::CharacterFile(CC::CharacterFile::DefaultPath()).Write(document));
    male.setApparelByName("Boots", 2, 1);
    male.StoredCharacterData.PurchasedItems.push_back("BootsBlack"); // priced: saved once bought
    ASSERT_TRUE(male.SaveItemToJSON("Boots", 2, 2));
    EXPECT_EQ(File().SavedCharacters[0].ApparelNames.at(2), "Boots");
    // The stored 1 is the variant worn in the record, set by setApparelByName above; the two
    // numbers in the save call are both 2.
    EXPECT_EQ(File().SavedCharacters[0].ApparelMaterials.at(2), 1);
    const std::string before = FileText();
    // 9 lies past the five apparel slots and -1 before the first. Both calls must return before
    // the file is written, which the unchanged text confirms.
    EXPECT_FALSE(male.SaveItemToJSON("Boots", 9, 2));
    EXPECT_FALSE(male.SaveItemToJSON("Boots", 2, -1));
    EXPECT_EQ(FileText(), before);
}

TEST(CharacterCatalogue, PricedItemsThatWouldBuyUnderOneNameAreRefused) {
    auto apparel = std::make_shared<CC::scrObj_Apparel>();
    // Each label becomes one material variant, and the item's name followed by the label is what a
    // purchase is stored under.
    auto item = [](const std::string& name, int cost, std::vector<std::string> labels) {
        CC::Apparel a;
        a.Name = name;
        a.Cost = cost;
        for (const auto& l : labels) a.Materials.push_back(CC::CC_Apparel_Material_Collection{l, nullptr, 0, {}});
        return a;
    };
    // Cap gives CapRed and CapBlue. CapR with ed gives CapRed again and is refused. CapB with lue
    // gives CapBlue, but at no cost, so it may stay. Hat with Red gives HatRed, which the priced
    // hairstyle below already has.
    apparel->Items = {item("Cap", 100, {"Red", "Blue"}), item("CapR", 100, {"ed"}), item("CapB", 0, {"lue"}),
                      item("Hat", 50, {"Red"})};
    auto hair = std::make_shared<CC::scrObj_Hair>();
    hair->Hairstyles = {CC::Hairstyle{{}, "HatRed", 10, nullptr, false, nullptr}, CC::Hairstyle{{}, "Bob", 0, nullptr, false, nullptr}};
    std::vector<std::shared_ptr<CC::scrObj_Hair>> hairs{hair};
    std::vector<std::shared_ptr<CC::scrObj_Apparel>> apparels{apparel};
    const auto refused = CC::RefuseCollidingNames(hairs, apparels);
    // The hairstyle came first; "CapRed" twice and "HatRed" twice; a free "CapBlue" buys nothing.
    ASSERT_EQ(refused.size(), 2u);
    // Refused items are removed from the table itself and not just reported, so the four items
    // shrink to Cap and CapB in their old order.
    ASSERT_EQ(apparel->Items.size(), 2u);
    EXPECT_EQ(apparel->Items[0].Name, "Cap");
    EXPECT_EQ(apparel->Items[1].Name, "CapB");
    EXPECT_EQ(hair->Hairstyles.size(), 2u);
    // The shipped tables have no such names.
    Engine::Testing::TestWorld world;
    auto& templates = world.CreateObject("Templates");
    templates.SetActive(false);
    Client::CharacterContent::BuildTables(templates, true);
    Client::CharacterContent::BuildTables(templates, false);
    // BuildTables is called only for what it logs: a refusal among the shipped items would appear
    // as an error with this prefix.
    EXPECT_FALSE(world.Log().Contains(Engine::LogType::Error, "[CharacterContent]"));
}

TEST(CharacterSkeleton, MipBiasesGoToTheirTextures) {
    Engine::Testing::TestWorld world;
    auto& adjust = world.CreateObject("Mips").AddComponent<CC::MipBiasAdjust>();
    auto a = std::shared_ptr<Engine::Texture>(Engine::PixelTexture::Create(2, 2, "a"));
    auto b = std::shared_ptr<Engine::Texture>(Engine::PixelTexture::Create(2, 2, "b"));
    // Textures and biases are paired by index. The lists differ in length on purpose, and the
    // extra texture is null, so the frame has to pass over it without reading a third bias.
    adjust.Textures = {a, b, nullptr};
    adjust.MipBias = {-0.5f, 1.0f};
    world.StepFrame();
    EXPECT_EQ(a->MipBias(), -0.5f);
    EXPECT_EQ(b->MipBias(), 1.0f);
}

} // namespace

// --- the backend copy ---------------------------------------------------------------------------

#include "core/RemoteSaveService.h"
#include "engine/tasks/Task.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/DatabaseReference.h"

namespace {

// Adds a backend that keeps its data in the test's temporary folder, with one registered user
// whose id forms the path of the character copy.
class BackendCharacters : public CharacterTesting::Characters {
protected:
    BackendCharacters() : store(Platform::BackendStoreOptions{temp.File("backend")}), backend(store), remote(backend) {
        userId = backend.GetAuth().CreateUserWithEmailAndPasswordAsync("driver@vantor.test", "secret-1").Result().UserId;
    }

    // Writes the whole document as raw JSON at the user's node. Result waits for the write, so the
    // copy is in place when this returns.
    void PutBackendCopy(const CC::CC_SaveData& document) {
        backend.GetDatabase().GetReference("users/" + userId + "/CharacterCustomization").SetRawJsonValueAsync(CC::WriteDocument(document)).Result();
    }
    void LoadBack(CC::CharacterCustomization& c) {
        auto load = c.LoadCharacterFromFyrlo(userId, remote);
        // The load is a task that goes on while frames are stepped. The limit of 60 frames turns a
        // load that never ends into a failed assertion instead of a hanging test.
        for (int i = 0; i < 60 && !load.IsCompleted(); ++i) world.StepFrame();
        // A failed ASSERT leaves only this helper; the test that called it runs on to its own
        // checks.
        ASSERT_TRUE(load.IsCompletedSuccessfully());
    }

    // Members are built in the order they are declared: the backend takes the store and the remote
    // service takes the backend, so this order has to stay. The temporary folder belongs to the
    // base class and exists before them.
    Platform::BackendStore store;
    Platform::CloudBackend backend;
    RemoteSaveService remote;
    std::string userId;
};

TEST_F(BackendCharacters, TheBackendCopyIsAppliedKeepingWhatWasBoughtHere) {
    CC::CharacterCustomization& female = Ready(false);
    // No node yet: a warning, and the look stays.
    const CC::CC_CharacterData before = female.StoredCharacterData;
    LoadBack(female);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "No character data found in Fyrlo."));
    EXPECT_EQ(female.StoredCharacterData, before);

    // The copy has the record with an older purchase; a purchase made here since is kept too.
    CC::CC_CharacterData remoteRecord = before;
    remoteRecord.HairNames = {"Curly"};
    remoteRecord.PurchasedItems = {"CurlyOld"};
    PutBackendCopy(CC::CC_SaveData{{remoteRecord}});
    female.StoredCharacterData.PurchasedItems = {"HoodieRed"};
    LoadBack(female);
    EXPECT_TRUE(world.Log().Has("Fyrlo data found, loading character data."));
    EXPECT_EQ(female.StoredCharacterData.HairNames[0], "Curly");
    // The lists are joined with the copy's entries first: CurlyOld comes from the backend, and
    // HoodieRed, known only here, is added behind it.
    EXPECT_EQ(female.StoredCharacterData.PurchasedItems, (std::vector<std::string>{"CurlyOld", "HoodieRed"}));
    ASSERT_FALSE(female.HairObjects[0].IsNull());
    // rfind with position 0 succeeds only for a match at the very start, so this checks the
    // beginning of the object's name and leaves its ending open.
    EXPECT_EQ(female.HairObjects[0]->Name().rfind("F_Hair_Curly", 0), 0u);

    // A copy without this character re-applies the current record unchanged.
    CC::CC_CharacterData other = remoteRecord;
    // Only the name differs from the record applied before, so it is the name alone that keeps
    // this one from being used.
    other.CharacterName = "Male";
    PutBackendCopy(CC::CC_SaveData{{other}});
    const CC::CC_CharacterData current = female.StoredCharacterData;
    LoadBack(female);
    EXPECT_EQ(female.StoredCharacterData, current);
}

TEST_F(BackendCharacters, ABackendThatFailsLeavesTheLookAsItIs) {
    CC::CharacterCustomization& male = Ready(true);
    // The fault is set on the users branch, under which the character node lies. LoadBack still
    // requires the task to complete successfully, so the failure has to be caught and logged
    // inside the load and not passed on to the caller.
    backend.Faults().FailDatabase("users", Platform::DatabaseError::Disconnected);
    const CC::CC_CharacterData before = male.StoredCharacterData;
    LoadBack(male);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "Error loading character data from Fyrlo: "));
    EXPECT_EQ(male.StoredCharacterData, before);
}

} // namespace

// --- the preview camera -------------------------------------------------------------------------

#include "engine/input/InputSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerPicture.h"

namespace {

TEST(CharacterPreviewCamera, ScrollZoomsATenthAndFRestoresTheStartViewWithItsOwnCursor) {
    Engine::Testing::TestWorld world;
    Engine::InputSource input(world.Loop());
    // The pointer picture is shared state outside the test world, so it is reset here and again at
    // the end; otherwise one test would see the picture another has set.
    Engine::PointerPicture::Reset();
    auto& rig = world.CreateObject("Rig");
    rig.GetTransform().SetLocalEulerAngles({10, 20, 0});
    auto& cameraGo = world.CreateObject("Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.GetTransform().SetParent(&rig.GetTransform(), false);
    cameraGo.GetTransform().SetLocalPosition({0, 1, -3.1f});
    cameraGo.AddComponent<Engine::Camera>();
    auto& controller = rig.AddComponent<CC::CameraController>();
    controller.cursorTexture = Engine::PixelTexture::Create(32, 16, "Cursor");
    // A second controller gives way to the first.
    Engine::Ref<Engine::SceneObject> second(&world.CreateObject("Second"));
    second->AddComponent<CC::CameraController>();
    world.StepFrame();
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(CC::CameraController::instance, &controller);
    EXPECT_EQ(Engine::PointerPicture::Picture(), controller.cursorTexture);
    // The hot spot is the middle of the 32 by 16 picture.
    EXPECT_EQ(Engine::PointerPicture::HotSpot(), (Engine::Vector2{16, 8}));

    input.SetMousePosition({0, 0, 0});
    input.SetMouseScrollDelta({0, 1});
    world.StepFrame();
    EXPECT_NEAR(controller.zoomTarget, 0.9f, 1e-5);
    // The zoom scales the distance from a near point at z -0.6: the camera starts 2.5 behind it,
    // and 0.9 of that is 2.25, so z goes from -3.1 to -2.85.
    EXPECT_NEAR(controller.cameraOffset.z, -0.6f + (-3.1f + 0.6f) * 0.9f, 1e-4);
    input.PressKey(Engine::KeyCode::F);
    world.StepFrame();
    EXPECT_EQ(controller.zoomTarget, 1.0f);
    EXPECT_EQ(controller.cameraOffset.x, controller.cameraOffsetDefault.x);
    EXPECT_EQ(controller.cameraRotationTarget, controller.cameraRotationDefault);
    // The cursor over a widget, then back.
    auto other = Engine::PixelTexture::Create(8, 8, "Hand");
    controller.setCursor(other);
    EXPECT_EQ(Engine::PointerPicture::Picture(), other);
    EXPECT_EQ(Engine::PointerPicture::HotSpot(), (Engine::Vector2{16, 8}));
    controller.setDefaultCursor();
    EXPECT_EQ(Engine::PointerPicture::Picture(), controller.cursorTexture);
    Engine::PointerPicture::Reset();
}

} // namespace

namespace {

// The game's characters sell their items: what is worn unpaid stays out of the file, slot by slot,
// and is saved as the file had it; the record in memory keeps wearing it.
TEST_F(Characters, APricedItemWornUnpaidIsSavedAsTheFileHadIt) {
    CC::CharacterCustomization& male = Ready(true);
    ASSERT_TRUE(male.SaveOnlyBought);
    // The first save puts the starting look into the file, with the TShirt in slot 0; this is the
    // entry an unpaid item falls back to.
    ASSERT_TRUE(male.SaveToJSON());
    male.setApparelByName("Hoodie", 0, 0);  // priced, not bought
    male.setApparelByName("Boots", 2, 1);   // priced, bought in this colour only
    male.StoredCharacterData.PurchasedItems = {"BootsBlack"};
    // The Jacket takes the Hoodie's place in slot 0. Ownership goes by colour: variant 1 is
    // JacketBlack, and having bought JacketBrown does not cover it.
    male.setApparelByName("Jacket", 0, 1);  // priced, another colour bought
    male.StoredCharacterData.PurchasedItems.push_back("JacketBrown");
    ASSERT_TRUE(male.SaveToJSON());
    const CC::CC_CharacterData saved = File().SavedCharacters.at(0);
    // Each slot is judged alone. Slot 0 keeps the file's TShirt together with its material 0, so
    // no name is stored with another item's variant, while the paid Boots in slot 2 are saved as
    // worn.
    EXPECT_EQ(saved.ApparelNames.at(0), "TShirt");
    EXPECT_EQ(saved.ApparelMaterials.at(0), 0);
    EXPECT_EQ(saved.ApparelNames.at(2), "Boots");
    EXPECT_EQ(saved.ApparelMaterials.at(2), 1);
    EXPECT_EQ(male.StoredCharacterData.ApparelNames.at(0), "Jacket");
    EXPECT_TRUE(world.Log().Has("[CharacterCustomization] JacketBlack is worn, not bought: it is not saved"));
}

} // namespace
