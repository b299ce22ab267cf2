#pragma once
// A race window's competitor list (IRaceEntryList) over one of the race's list components: the
// starting grid or the result list. The component is held by handle: once it is gone with its
// scene every call does nothing.
//
//   RaceEntryListAdapter<StartingGridPanel> grid(panel);
//   hub.startingGrid = &grid;
#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "race/windows/RaceWindowSeams.h"

template <typename Panel>
class RaceEntryListAdapter : public IRaceEntryList {
public:
    explicit RaceEntryListAdapter(Panel& panel) : panel_(&panel) {}

    Panel* Get() const { return panel_.Get(); }

    void ShowRows(int rows) override {
        Panel* panel = panel_.Get();
        if (panel == nullptr) return;
        panel->GetSceneObject().SetActive(true);
        for (std::size_t k = 0; k < panel->entries.size() && static_cast<int>(k) < rows; ++k)
            if (Engine::SceneObject* row = panel->entries[k].Get()) row->SetActive(true);
    }
    void SetupEntries() override {
        if (Panel* panel = panel_.Get()) panel->SetupEntries();
    }
    void SetUpdateColors(bool update) override {
        if (Panel* panel = panel_.Get()) panel->updateColors = update;
    }
    void UpdateEntryElements() override {
        if (Panel* panel = panel_.Get()) panel->UpdateEntryElements();
    }
    void UpdateValuesForResultPanel() override {
        if (Panel* panel = panel_.Get()) panel->UpdateValuesForResultPanel();
    }

private:
    Engine::Ref<Panel> panel_;
};
