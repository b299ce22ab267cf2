/*
 * Builds rows from StatMaster::statMaster and pairs row and entry by index. OnCreate makes the
 * rows and subscribes to StatValueChanged, OnEnable writes the session's figures into the
 * statistics and refills the rows, and an event refreshes the row whose entry has the same id. The
 * pairing holds only while the order of the statistics stays as it was at creation.
 */
#include "ui/StatUI.h"

#include "core/GameSession.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"
#include "ui/stats/TallyonEvents.h"

namespace Tallyon {

void StatUI::OnCreate() {
    BuildStatUIList();
    changed_.Bind(nullptr, TallyonEvents::StatValueChanged, [this](Stat& stat) { RefreshUIValues(stat); });
}

// The event is static and outlives the list: a row refresh must never reach a list that is gone.
void StatUI::OnDestroy() { changed_.Unbind(); }

void StatUI::BuildStatUIList() {
    // The row template belongs to the task settings asset of the statistics service.
    const Engine::SceneObject* source =
        StatMaster::instance ? StatMaster::instance->_tallyonTaskSettingsData.statElementUI.Get() : nullptr;
    Engine::SceneObject* parent = parentListObject.Get();
    // Without a template or a parent no row is made; rows stays empty and the later loops do
    // nothing.
    if (source == nullptr || parent == nullptr) return;
    for (const Stat& stat : StatMaster::statMaster) {
        const int n = static_cast<int>(rows.size());
        Engine::SceneObject& row = Engine::Object::Instantiate(*source, &parent->GetTransform());
        row.SetActive(true);
        row.GetTransform().SetSiblingIndex(n + 1);
        rows.emplace_back(row.GetComponent<StatElementUI>());
        Engine::Debug::Log(std::to_string(row.GetTransform().GetSiblingIndex()));
        // From the fourth row on the position is set a second time: with n = 3 the row is first
        // given 4 and then 6.
        if (rows.size() > 3) row.GetTransform().SetSiblingIndex(n + 3);
        if (stat.showStatInUI) row.SetActive(false);
    }
    for (std::size_t i = 0; i < rows.size() && i < StatMaster::statMaster.size(); ++i)
        if (StatElementUI* row = rows[i].Get()) row->SetStatValues(StatMaster::statMaster[i]);
}

void StatUI::OnEnable() { UpdateStats(); }

void StatUI::UpdateStats() {
    if (GameSession* session = GameSession::Instance()) {
        SavedCarContainer* cars = session->SavedCarContainer();
        // No car container counts as zero owned cars; without a session neither statistic is set.
        StatMaster::SetStatToValue(1, cars ? static_cast<float>(cars->Cars().size()) : 0.0f);
        StatMaster::SetStatToValue(4, static_cast<float>(session->Reputations()));
    }
    // Bounded by both sizes, so a list that grew or shrank since the rows were made never leads
    // past either end.
    for (std::size_t i = 0; i < rows.size() && i < StatMaster::statMaster.size(); ++i)
        if (StatElementUI* row = rows[i].Get()) row->SetStatValues(StatMaster::statMaster[i]);
}

void StatUI::RefreshUIValues(const Stat& stat) {
    for (std::size_t i = 0; i < rows.size() && i < StatMaster::statMaster.size(); ++i)
        if (StatMaster::statMaster[i].id == stat.id)
            if (StatElementUI* row = rows[i].Get()) row->SetStatValues(stat);
}

} // namespace Tallyon
