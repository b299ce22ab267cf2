/*
 * Hands out the character document as text for the backend copy, and merges purchases from that
 * copy into the file. Both directions use the one path formed at construction. Reading prefers the
 * file's own valid text, then its backup; an empty string means there is nothing to send. Merging
 * only adds, and writes the file only when something was added.
 */
#include "character/CharacterCustomizationService.h"

#include <algorithm>

#include "character/record/CharacterFile.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

CharacterCustomizationService::CharacterCustomizationService()
    : _filePath(Engine::Files::Combine(Engine::Application::PersistentDataPath(), FileName)) {}

std::string CharacterCustomizationService::GetCharacterJson() {
    if (!Engine::Files::Exists(_filePath)) {
        Engine::Debug::LogWarning("CharacterCustomizer.json not found.");
        return {};
    }
    std::string reason;
    // Valid text goes out exactly as stored, without being parsed and written again; otherwise
    // reason is kept for the error below.
    if (auto text = CC::CharacterFile::ReadValidText(_filePath, &reason)) return *text;
    // A damaged document never replaces the backend copy: it is set aside as the character's own
    // reads do and the backup taken in its place; with no readable backup nothing is sent this time,
    // since the backend copy may hold what was bought.
    CC::CharacterFile::Source source = CC::CharacterFile::Source::Missing;
    CC::CharacterFile file(_filePath);
    const auto document = file.Read(&source);
    // The source is tested as well as the document, so only one that came from the backup is sent
    // here.
    if (source == CC::CharacterFile::Source::Backup && document) return CC::WriteDocument(*document);
    Engine::Debug::LogError("[CharacterCustomizationService] " + std::string(FileName) + " is not a character document (" +
                            reason + "); the backend copy is left as it is");
    return {};
}

// The local file wins: a record it already holds keeps all its other fields, and only its list of
// bought items can grow.
void CharacterCustomizationService::KeepBackendPurchases(const std::string& backendJson) {
    CC::CharacterFile file(_filePath);
    if (backendJson.empty() || !file.Exists()) return;
    CC::CC_SaveData remote;
    std::string error;
    if (!CC::ReadDocument(backendJson, remote, &error)) {
        Engine::Debug::LogWarning("[CharacterCustomizationService] The backend copy is not a character document (" + error +
                                  "); nothing is taken from it");
        return;
    }
    auto local = file.Read();
    if (!local) return;
    int records = 0, items = 0;
    for (const CC::CC_CharacterData& theirs : remote.SavedCharacters) {
        const int index = local->IndexOf(theirs.CharacterName);
        // A character unknown here is taken over whole, so its items aren't counted one by one.
        if (index < 0) {
            local->SavedCharacters.push_back(theirs);
            ++records;
            continue;
        }
        auto& bought = local->SavedCharacters[static_cast<std::size_t>(index)].PurchasedItems;
        // The search sees items added a moment ago, so repeats go in once: local a, b and remote
        // b, c, c give a, b, c and one counted item.
        for (const std::string& item : theirs.PurchasedItems)
            if (std::find(bought.begin(), bought.end(), item) == bought.end()) {
                bought.push_back(item);
                ++items;
            }
    }
    if (records == 0 && items == 0) return;
    if (file.Write(*local))
        Engine::Debug::LogWarning("[CharacterCustomizationService] Taken back from the backend copy: " + std::to_string(records) +
                                  " characters and " + std::to_string(items) + " bought items the file did not hold");
}
