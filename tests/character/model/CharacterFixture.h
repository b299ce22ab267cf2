#pragma once
// The two drivers of the shipped content on a test world: a temporary data folder, the content
// system with the character textures, and the man and the woman under one parent, not initialized.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character/model/CharacterCustomization.h"
#include "character/record/CharacterFile.h"
#include "character/screens/CharacterContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace CharacterTesting {

class Characters : public ::testing::Test {
protected:
    Characters() : content(world.GetWorld()) {
        Engine::ContentSystem::SetCurrent(&content);
        Client::CharacterContent::RegisterTextures(content.Registry());
        templates = &world.CreateObject("Templates");
        templates->SetActive(false);
        parent = &world.CreateObject("Characters");
    }
    ~Characters() override { Engine::ContentSystem::SetCurrent(nullptr); }

    // A character of the content; `name` overrides its record key.
    CC::CharacterCustomization& Make(bool man, const std::string& name = {}) {
        const Client::CharacterTables tables = Client::CharacterContent::BuildTables(*templates, man);
        CC::CharacterCustomization& c = Client::CharacterContent::BuildCharacter(*parent, man, tables);
        c.Autoload = false;
        if (!name.empty()) c.CharacterName = name;
        c.SavePath = CC::CharacterFile::DefaultPath();
        return c;
    }
    CC::CharacterCustomization& Ready(bool man, const std::string& name = {}) {
        CC::CharacterCustomization& c = Make(man, name);
        c.Initialize();
        return c;
    }

    CC::CC_SaveData File() const {
        auto document = CC::CharacterFile(CC::CharacterFile::DefaultPath()).Read();
        return document ? *document : CC::CC_SaveData{};
    }
    std::string FileText() const {
        auto text = Engine::Files::ReadAllText(CC::CharacterFile::DefaultPath());
        return text ? *text : std::string();
    }

    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    Engine::SceneObject* templates = nullptr;
    Engine::SceneObject* parent = nullptr;
};

} // namespace CharacterTesting
