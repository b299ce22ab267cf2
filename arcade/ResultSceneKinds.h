#pragma once
// The result pages' part of the scene description: the pages, reward lists, leaderboards, gifts
// and tags; the rewards' data (coins, points, unlocks); and the result texts added to the text
// tables. Used by the scene reader only.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "arcade/SceneKinds.h"

namespace Arcade {

class DataRef;
struct globalTextDatas;

// The data's "results" block.
void FillResultData(DataRef& d, const nlohmann::json& data);
// The scene's "resultTexts": entries set into their folders, the folders grown as needed.
void AddResultTexts(globalTextDatas& texts, const nlohmann::json& scene);
// False when `type` is none of the result kinds.
bool AddResultComponent(const std::string& type, SceneLinks& links, Engine::SceneObject& o, const nlohmann::json& c);

} // namespace Arcade
