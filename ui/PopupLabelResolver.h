#pragma once
// The popup texts by convention: "popup.<Key>.title" and "popup.<Key>.desc" in the table "PopupTexts".
#include <functional>
#include <string>

#include "engine/loc/LocalizedText.h"

struct PopupDefinition;

class PopupLabelResolver {
public:
    static constexpr const char* TableName = "PopupTexts";

    static Engine::LocalizedText GetTitle(const PopupDefinition& definition);
    static Engine::LocalizedText GetDescription(const PopupDefinition& definition);
    // Load the text and pass it to the callback when the load completes.
    static void GetTitleAsync(const PopupDefinition& definition, std::function<void(const std::string&)> callback);
    static void GetDescAsync(const PopupDefinition& definition, std::function<void(const std::string&)> callback);
};
