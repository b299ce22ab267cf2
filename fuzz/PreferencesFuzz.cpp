// libFuzzer target: "prefs.json". The store reads it on first use and sets a damaged file aside;
// nothing may escape it, and what it kept must survive a save and a fresh read.
#include <cstdint>

#include "engine/io/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const auto path = Fuzz::WriteScratch(Engine::PreferenceStore::FileName, Fuzz::Text(data, size));
    const std::string folder = path.parent_path().string();
    std::string text;
    {
        Engine::PreferenceStore store(folder);
        (void)store.GetInt("IsFirstLaunch");
        (void)store.GetFloat("Volume");
        text = store.GetString("SelectedLocale");
        store.SetInt("Fuzz", 1);
        if (!store.Save()) __builtin_trap();
    }
    Engine::PreferenceStore again(folder);
    if (again.GetInt("Fuzz") != 1 || again.GetString("SelectedLocale") != text) __builtin_trap();
    return 0;
}
