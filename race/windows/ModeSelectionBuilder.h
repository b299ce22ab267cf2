#pragma once
// Builds the garage's mode and level windows in code, with their tile templates, tab strips and
// backgrounds, and adds them to the garage window stack (in that order, after what it holds).
struct GameCategoryData;
struct GameSubCategoryData;
struct SubCategoryIconData;
class CategoryWindowView;
class SubCategoryWindowView;
class WindowsManager;

struct ModeSelectionWindows {
    CategoryWindowView* Modes = nullptr;
    SubCategoryWindowView* Levels = nullptr;
};

class ModeSelectionBuilder {
public:
    // The catalogues are not owned and must outlive the windows. The windows start inactive under
    // the stack's object.
    static ModeSelectionWindows Build(WindowsManager& stack, const GameCategoryData* modes,
                                      const GameSubCategoryData* levels, const SubCategoryIconData* icons);
};
