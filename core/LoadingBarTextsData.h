#pragma once
// The loading tips of one bar of the loading screen. Must hold at least one text.
#include <string>
#include <vector>

struct LoadingBarTextsData {
    std::vector<std::string> Texts;
};
