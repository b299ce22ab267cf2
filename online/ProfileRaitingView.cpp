/*
 * Turns the database's child events into a short sorted list of rows. Creation picks the backend,
 * and Start waits for its dependency check before the listeners are attached, so no event can
 * arrive before the root reference exists. The add, change and remove handlers share the row
 * vector, which is also the display order, and a queue of snapshots that came while the vector was
 * full. A change to the rows is followed by a pass that copies vector positions to sibling
 * indices. Pictures load separately afterwards, through coroutines that hold guarded references
 * because the view or a row may be gone when they resume.
 */
#include "online/ProfileRaitingView.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/Storage.h"
#include "platform/backend/StorageReference.h"
#include "ui/AvatarAddress.h"
#include "ui/ImageDownload.h"
#include "ui/ProfileFansView.h"
#include "ui/SidePanelManager.h"
#include "ui/TextureImage.h"

namespace {

// Storage path tried by LoadPlayersAsync when a player's own picture cannot be had.
constexpr const char* kDefaultAvatar = "uploads/DefaultImage.jpeg";

// The new object goes into the parent's own scene as well as under its transform, so a row always
// lives in the same scene as the content it belongs to.
Engine::SceneObject& ChildObject(Engine::Transform& parent, const std::string& name) {
    Engine::SceneObject& go = parent.GetSceneObject().GetWorld().CreateSceneObject(name, &parent.GetSceneObject().GetScene());
    go.GetTransform().SetParent(&parent, false);
    return go;
}

} // namespace

// Puts the row component and its widgets on fresh objects under the parent. Id, name, score and
// marker are left for HandleReputationAdded to fill in, so a new row must not be sorted before its
// score is set.
ReputationViewItem& ReputationViewItem::Create(Engine::Transform& parent) {
    Engine::SceneObject& go = ChildObject(parent, "ReputationViewItem");
    auto& row = go.AddComponent<ReputationViewItem>();
    row._playerIcon = &ChildObject(go.GetTransform(), "Icon").AddComponent<TextureImage>();
    row._playerName = &ChildObject(go.GetTransform(), "Name").AddComponent<Engine::Text>();
    row._playerReputation = &ChildObject(go.GetTransform(), "Reputation").AddComponent<Engine::Text>();
    row._youText = &ChildObject(go.GetTransform(), "You").AddComponent<Engine::Text>();
    row._youText->SetText("you");
    row._youText->GetSceneObject().SetActive(false);
    return row;
}

bool ReputationViewItem::YouShown() const { return _youText && _youText->GetSceneObject().ActiveSelf(); }

// Keeps the number apart from the label, because sorting compares the stored number; a row without
// a label still ranks correctly.
void ReputationViewItem::SetReputation(int value) {
    reputation_ = value;
    if (_playerReputation) _playerReputation->SetText(std::to_string(value));
}

// Saturates instead of wrapping, so a huge score ranks at the top rather than turning negative:
// 5000000000 becomes 2147483647. Other JSON types, such as null, booleans or objects, give no
// value, and the callers then leave the board as it is.
std::optional<int> ProfileRaitingView::ParseReputation(const nlohmann::json& value) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (value.is_number_integer()) {
        // Unsigned values also count as integers in this JSON library, and they are handled first
        // because one above the signed 64-bit range would turn negative if read as long long. Only
        // the upper bound can matter here.
        if (value.is_number_unsigned()) return static_cast<int>(std::min<unsigned long long>(value.get<unsigned long long>(), hi));
        return static_cast<int>(std::clamp(value.get<long long>(), lo, hi));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // NaN is the one value that is not equal to itself. It has to go before the cast, since
        // clamping would let it through and converting it to int is undefined.
        if (!(d == d)) return std::nullopt;
        // Clamping comes before the cast because converting an out-of-range double to int is
        // undefined. The fraction is cut toward zero, so 12.9 gives 12 and -3.7 gives -3.
        return static_cast<int>(std::clamp(d, static_cast<double>(lo), static_cast<double>(hi)));
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        long long parsed = 0;
        // from_chars skips no spaces and takes no plus sign, and it stops at the first character
        // that is no digit. Comparing its end with the end of the text therefore refuses "12abc",
        // while "-7" passes.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Digits too many even for 64 bits still tell the direction, so the sign alone picks the
        // lowest or the highest int.
        if (error == std::errc::result_out_of_range) return text.starts_with('-') ? static_cast<int>(lo) : static_cast<int>(hi);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return static_cast<int>(std::clamp(parsed, lo, hi));
    }
    return std::nullopt;
}

// Everything later uses _backend without a null check, so it must be settled here, before Start
// runs.
void ProfileRaitingView::OnCreate() {
    _backend = Backend ? Backend : &Platform::CloudBackend::DefaultInstance();
    _databaseReference = _backend->GetDatabase().RootReference();
}

void ProfileRaitingView::Start() { Startup().Forget(); }

// The guarded reference is taken before the wait, because the view may be destroyed while the
// check is running; in that case nothing is subscribed.
Engine::Task<void> ProfileRaitingView::Startup() {
    Engine::Ref<ProfileRaitingView> self = this;
    Engine::Task<Platform::DependencyStatus> checking = _backend->CheckAndFixDependenciesAsync();
    co_await checking;
    if (self) self->InitializeFyrlo();
}

// With no database address the profiles reference stays unset. Listening then reports false, and
// both StartReputationListener and OnDestroy return at once.
void ProfileRaitingView::InitializeFyrlo() {
    if (_backend->Options().DatabaseUrl.empty()) {
        Engine::Debug::LogError("Fyrlo Database URL Not Found");
        return;
    }
    _reputationReference = _databaseReference->Child("profiles");
    StartReputationListener();
}

// A second call does nothing, as _added is no longer zero after the first. The query sorts
// ascending by score, so the last MaxRows entries are the highest. The three callbacks hold a
// guarded reference and fall silent once the view is gone.
void ProfileRaitingView::StartReputationListener() {
    if (!_reputationReference || _added) return;
    const Platform::Query top = _reputationReference->OrderByChild("Reputations").LimitToLast(MaxRows);
    Engine::Ref<ProfileRaitingView> self = this;
    _added = top.AddChildAddedListener([self](const Platform::DatabaseEventArgs& a) {
        if (self) self->HandleReputationAdded(a);
    });
    _changed = top.AddChildChangedListener([self](const Platform::DatabaseEventArgs& a) {
        if (self) self->HandleReputationChanged(a);
    });
    _removed = top.AddChildRemovedListener([self](const Platform::DatabaseEventArgs& a) {
        if (self) self->HandleReputationRemoved(a);
    });
}

// The database listeners follow the life of the object and not its enabled state, so closing and
// reopening the panel does not subscribe again. If start-up never got as far as the profiles
// reference, there is nothing to remove.
void ProfileRaitingView::OnDestroy() {
    if (!_reputationReference) return;
    _reputationReference->RemoveListener(_added);
    _reputationReference->RemoveListener(_changed);
    _reputationReference->RemoveListener(_removed);
}

// Pairs with OnDisable through _cancelId; without the removal each reopening would add one more
// click handler.
void ProfileRaitingView::OnEnable() {
    if (_cancelButton) _cancelId = _cancelButton->OnClick().AddListener([this] { OnCancelButtonClick(); });
}

void ProfileRaitingView::OnDisable() {
    if (_cancelButton) _cancelButton->OnClick().RemoveListener(_cancelId);
}

void ProfileRaitingView::OnCancelButtonClick() {
    if (SidePanelManager* panels = SidePanelManager::Instance()) panels->OpenWindow<ProfileFansView>();
}

ReputationViewItem* ProfileRaitingView::RowOf(const std::string& id) const {
    for (ReputationViewItem* row : _spawnedReputationItems)
        if (row->PlayerId() == id) return row;
    return nullptr;
}

// Checks come before any object is made, so a refused profile leaves no half-filled row behind. An
// id that already has a row is ignored. HandleReputationRemoved also calls this to bring in a
// snapshot that had to wait.
void ProfileRaitingView::HandleReputationAdded(const Platform::DatabaseEventArgs& args) {
    const Platform::Snapshot& child = args.Snapshot;
    const std::string key = child.Key();
    if (RowOf(key)) return;
    if (static_cast<int>(_spawnedReputationItems.size()) >= MaxRows) {
        Engine::Debug::LogWarning("Maximum number of reputation items reached. Cannot add more.");
        // The top ten told of a newcomer before the one it replaces left: it comes in then.
        _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                      [&](const Platform::Snapshot& s) { return s.Key() == key; }),
                       _waiting.end());
        // The older entry for the same key was erased just above, so the queue holds one snapshot
        // per player, the latest one, in order of arrival.
        _waiting.push_back(child);
        return;
    }
    const Platform::Snapshot name = child.Child("PlayerName");
    const Platform::Snapshot uid = child.Child("UserId");
    const Platform::Snapshot reputation = child.Child("Reputations");
    if (!name.Exists() || !uid.Exists() || !reputation.Exists() || !name.Value().is_string()) return;
    // The key is the owner: a profile that names another user id gets no row.
    if (!uid.Value().is_string() || uid.Value().get<std::string>() != key) return;
    const std::optional<int> points = ParseReputation(reputation.Value());
    if (!points || !_content) return;

    ReputationViewItem& row = ReputationViewItem::Create(*_content);
    row.SetPlayerId(key);
    row._playerName->SetText(name.Value().get<std::string>());
    row.SetReputation(*points);
    const std::string signedIn = _backend->GetAuth().CurrentUserId();
    if (!signedIn.empty() && signedIn == key) row._youText->GetSceneObject().SetActive(true);
    // The row joins the vector only when its score is set, because the sort on the next line
    // compares it with the others.
    _spawnedReputationItems.push_back(&row);
    SortSpawnedReputationItemsByReputation();
    UpdateUIContent();
    // Not awaited: name and score show at once and the picture follows. The guarded reference
    // covers a row that is removed before its picture arrives.
    LoadPlayersAsync(Engine::Ref<ReputationViewItem>(&row), key).Forget();
}

// Waiting snapshots are refreshed too, so a player who gets a row later enters with the current
// data. For a shown row, a missing or unreadable score keeps the last good one. Only the score is
// updated; the name stays as first shown.
void ProfileRaitingView::HandleReputationChanged(const Platform::DatabaseEventArgs& args) {
    for (Platform::Snapshot& waiting : _waiting)
        if (waiting.Key() == args.Snapshot.Key()) waiting = args.Snapshot;
    ReputationViewItem* row = RowOf(args.Snapshot.Key());
    if (!row) return;
    const Platform::Snapshot reputation = args.Snapshot.Child("Reputations");
    if (!reputation.Exists()) return;
    const std::optional<int> points = ParseReputation(reputation.Value());
    if (!points) return;
    row->SetReputation(*points);
    // Kept in order at once: the board is a ranking.
    SortSpawnedReputationItemsByReputation();
    UpdateUIContent();
}

// Frees a place and gives it to the first one waiting. Say ten rows are shown, the lowest with 40,
// and a player with 55 arrives: the add finds ten rows and queues the snapshot. The removal of the
// 40 then leaves nine, and the queued player is added and sorted into place.
void ProfileRaitingView::HandleReputationRemoved(const Platform::DatabaseEventArgs& args) {
    const std::string key = args.Snapshot.Key();
    _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                  [&](const Platform::Snapshot& s) { return s.Key() == key; }),
                   _waiting.end());
    ReputationViewItem* row = RowOf(key);
    if (!row) return;
    // Leaves the vector before the object is destroyed, so no later lookup or sort meets a dead
    // row.
    std::erase(_spawnedReputationItems, row);
    Engine::Object::Destroy(&row->GetSceneObject());
    UpdateUIContent();
    if (!_waiting.empty()) {
        Platform::DatabaseEventArgs next;
        next.Kind = Platform::DatabaseEventKind::ChildAdded;
        // Copied out and taken off the queue before the call, because the handler may itself
        // change _waiting.
        next.Snapshot = _waiting.front();
        _waiting.erase(_waiting.begin());
        HandleReputationAdded(next);
    }
}

// Highest first. The stable sort keeps players with equal scores in their present order, so they
// do not swap places at each update: A 20, B 30, C 20 becomes B, A, C.
void ProfileRaitingView::SortSpawnedReputationItemsByReputation() {
    std::stable_sort(_spawnedReputationItems.begin(), _spawnedReputationItems.end(),
                     [](const ReputationViewItem* a, const ReputationViewItem* b) { return a->Reputation() > b->Reputation(); });
}

// Carries the vector order over to the hierarchy: element 0 becomes the first sibling. It must run
// after each sort, which moves only the pointers and not the objects.
void ProfileRaitingView::UpdateUIContent() {
    for (std::size_t i = 0; i < _spawnedReputationItems.size(); ++i)
        _spawnedReputationItems[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

Engine::Task<void> ProfileRaitingView::LoadPlayersAsync(Engine::Ref<ReputationViewItem> row, std::string userId) {
    Engine::Ref<ProfileRaitingView> self = this;
    // The failure is kept as text because co_await is not allowed inside a catch block; the second
    // attempt has to start after the try statement. Both a false result and an exception end up
    // here.
    std::string failure;
    try {
        Engine::Task<bool> loading = LoadImageAsync(row, AvatarAddress::ObjectPathOf(userId));
        const bool loaded = co_await loading;
        if (!loaded) failure = "the picture could not be loaded";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // A destroyed view or row needs no default picture, so the fallback is tried only while both
    // still exist.
    if (failure.empty() || !self || !row) co_return;
    Engine::Debug::LogWarning("Error loading player avatar: " + failure + ", setting default image.");
    try {
        Engine::Task<bool> loading = self->LoadImageAsync(row, kDefaultAvatar);
        co_await loading;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Error loading the default avatar: ") + e.what());
    }
}

// Members of the view are used only before the first wait; after it the code touches just the row
// reference and its own copies, so the view may go away meanwhile. An exception passes to the
// caller. True means the picture arrived, even if the row had gone by then.
Engine::Task<bool> ProfileRaitingView::LoadImageAsync(Engine::Ref<ReputationViewItem> row, std::string objectPath) {
    Engine::Task<std::string> asking = _backend->GetStorage().GetReference(objectPath).GetDownloadUrlAsync();
    const std::string url = co_await asking;
    AvatarAddress::Learn(url, objectPath);
    Engine::Task<ImageDownload::Result> fetching = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetching;
    if (!result.Texture) co_return false;
    if (row && row->_playerIcon) row->_playerIcon->Texture = result.Texture;
    co_return true;
}
