/*
 * Gives catalogue tests a fixture that registers the real asset index once per test and then loads
 * assets by key through a content system tied to a test world.
 */
#pragma once
// A content system over the catalogues shipped under content/, registered as the game registers them.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentSystem.h"
#include "tests/support/TestWorld.h"

inline std::string ShippedContentRoot() { return std::string(VANTOR_SOURCE_DIR) + "/content"; }

class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() : content(world.GetWorld()) {
        content.SetContentRoot(ShippedContentRoot());
        // Kept in a flag because GoogleTest's fatal assertions cannot be used in a constructor; a
        // test that depends on it asserts it first.
        registered = CatalogLoader::Register(content.Registry(), ShippedContentRoot());
    }
    template <typename T>
    T& Load(const std::string& key) {
        T* asset = content.LoadResource<T>(key);
        // A fatal assertion cannot be used in a function that returns a value, so a missing asset
        // throws and GoogleTest reports the key.
        if (!asset) throw std::runtime_error("missing " + key);
        return *asset;
    }

    // Declared before content, which is constructed from it and so must also be destroyed first.
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    bool registered = false;
};
