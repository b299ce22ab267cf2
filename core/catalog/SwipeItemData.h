#pragma once
// The slides of the garage's offer carousel: exclusive shop items and tasks, each with its picture
// and the index of its entry in the shop or task catalogue.
#include <string>
#include <vector>

struct SwipeItem {
    std::string BackgroundIcon; // sprite name
    int Id = 0;                 // index into its catalogue list
};

struct SwipeItemData {
    std::string TaskDatabase; // content key of the task catalogue
    std::string PurchaseData; // content key of the shop catalogue
    std::vector<SwipeItem> ExclusiveItems;
    std::vector<SwipeItem> TaskItems;
};
