#pragma once
// The rating board: the best players by reputation, at most ten rows, the signed-in player's row
// marked, kept current by the database's child events.
//
// It reads the public profiles ("profiles"/<uid>: UserId, PlayerName, Reputations), which every
// owner's save writes, ordered by reputation and limited to the top ten, so the board is the ten
// best players whatever their keys, without reading anyone's whole record.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "platform/backend/DatabaseEvent.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/backend/Snapshot.h"
#include "ui/BaseSidePanelView.h"

namespace Engine {
class Button;
class Text;
class Transform;
} // namespace Engine
namespace Platform {
class CloudBackend;
class Snapshot;
} // namespace Platform
class TextureImage;

class ReputationViewItem : public Engine::Component {
public:
    // A row with its widgets under `parent`; the "you" text hidden.
    static ReputationViewItem& Create(Engine::Transform& parent);

    TextureImage* _playerIcon = nullptr;
    Engine::Text* _playerName = nullptr;
    Engine::Text* _playerReputation = nullptr;
    Engine::Text* _youText = nullptr;
    std::string _playerId;

    const std::string& PlayerId() const { return _playerId; }
    void SetPlayerId(std::string id) { _playerId = std::move(id); }
    TextureImage* PlayerIcon() const { return _playerIcon; }
    Engine::Text* PlayerName() const { return _playerName; }
    Engine::Text* PlayerReputation() const { return _playerReputation; }
    Engine::Text* YouText() const { return _youText; }
    bool YouShown() const;
    int Reputation() const { return reputation_; }
    void SetReputation(int value);

private:
    int reputation_ = 0;
};

class ProfileRaitingView : public BaseSidePanelView {
public:
    static constexpr int MaxRows = 10;

    Platform::CloudBackend* Backend = nullptr; // not owned; null: the default instance
    Engine::Transform* _content = nullptr;
    Engine::Button* _cancelButton = nullptr;
    std::vector<ReputationViewItem*> _spawnedReputationItems; // display order

    // The reputation of a profile: a whole number, or decimal text; none for anything else.
    static std::optional<int> ParseReputation(const nlohmann::json& value);

    void InitializeFyrlo();
    void StartReputationListener();
    void SortSpawnedReputationItemsByReputation();
    void UpdateUIContent();
    void OnCancelButtonClick();
    bool Listening() const { return _reputationReference.has_value(); }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleReputationAdded(const Platform::DatabaseEventArgs& args);
    void HandleReputationChanged(const Platform::DatabaseEventArgs& args);
    void HandleReputationRemoved(const Platform::DatabaseEventArgs& args);
    Engine::Task<void> Startup();
    Engine::Task<void> LoadPlayersAsync(Engine::Ref<ReputationViewItem> row, std::string userId);
    Engine::Task<bool> LoadImageAsync(Engine::Ref<ReputationViewItem> row, std::string objectPath);
    ReputationViewItem* RowOf(const std::string& id) const;

    Platform::CloudBackend* _backend = nullptr;
    std::optional<Platform::DatabaseReference> _databaseReference;
    std::optional<Platform::DatabaseReference> _reputationReference;
    std::vector<Platform::Snapshot> _waiting; // told while the board was full
    Platform::ListenerId _added = 0, _changed = 0, _removed = 0;
    Engine::ListenerId _cancelId = 0;
};
