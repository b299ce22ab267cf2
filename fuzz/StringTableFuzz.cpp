// libFuzzer target: the localisation folder. The input is one table's text, or "locales.json", a
// zero byte and then the table. The database reads the list, the table on first use and follows
// the fallbacks; a damaged file is refused with a logged reason and nothing may escape.
#include <cstdint>

#include "engine/loc/LocalizationDatabase.h"
#include "engine/loc/StringTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view input = Fuzz::Text(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view table = split == std::string_view::npos ? input : input.substr(split + 1);
    std::string error;
    if (const auto parsed = Engine::StringTable::FromJson("PopupTexts", "en", table, error)) (void)parsed->Find("title");

    const auto path = Fuzz::WriteScratch("en/PopupTexts.json", table);
    const auto folder = path.parent_path().parent_path();
    if (split != std::string_view::npos) Fuzz::WriteFile(folder / "locales.json", input.substr(0, split));
    Engine::LocalizationDatabase database;
    if (database.LoadFromFolder(folder.string())) {
        (void)database.SetSelectedLocale("en");
        (void)database.GetLocalizedText("PopupTexts", "title");
    }
    return 0;
}
