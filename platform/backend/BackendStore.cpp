/*
 * Keeps the backend's accounts, JSON database and stored files in one folder, and serves them from
 * memory where it can. Construction loads database.json into root_ and users.json into users_ and
 * resetMails_, setting damaged files aside first. Account and database changes are made in memory,
 * then written out as a whole file, and undone in memory when that write throws. A database write
 * also compares each affected listener's view before and after, and sends the differences through
 * Queue to Deliver. Stored objects stay on disk, each with a metadata file in a parallel tree.
 * Failures surface as the exceptions of BackendErrors.h.
 */
#include "platform/backend/BackendStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/format/Crypto.h"
#include "engine/format/Jpeg.h"
#include "engine/format/JsonWriter.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/DatabasePath.h"
#include "platform/backend/DatabaseTree.h"
#include "platform/backend/IdToken.h"
#include "platform/backend/PasswordHasher.h"

namespace Platform {

using nlohmann::json;

namespace {

using DatabaseTree::GetAt;
using DatabaseTree::Normalize;
using DatabaseTree::SetAt;

// Bounds on what a stored file may ask of the store: the work of one password check (about a
// second) and the nesting of the database.
constexpr std::int64_t MaxPasswordIterations = 1'000'000;
constexpr std::size_t MaxNestingDepth = 512;

// The 64 digits of a push key, in ascending ASCII order. That order is what makes a plain byte
// comparison of two keys agree with the numbers they encode, so no character may be moved.
constexpr const char* PushChars = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// Taking each character as unsigned char matters: std::tolower is undefined for negative values,
// which a plain char holding a non-ASCII byte can have.
std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsValidEmail(const std::string& email) {
    auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    std::string domain = email.substr(at + 1);
    auto dot = domain.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == domain.size()) return false;
    return std::none_of(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c) || c < 0x20; });
}

// The counterpart of UserFromJson: a key changed here must change there and in UsersShapeError
// too, or the value is dropped or left unchecked on the next load.
json UserToJson(const BackendStore::StoredUser& u) {
    json providers = json::array();
    for (const auto& p : u.User.ProviderData) {
        providers.push_back({{"ProviderId", p.ProviderId}, {"UserId", p.UserId}, {"Email", p.Email},
                             {"DisplayName", p.DisplayName}});
    }
    json j = {{"UserId", u.User.UserId},
              {"Email", u.User.Email},
              {"DisplayName", u.User.DisplayName},
              {"PhotoUrl", u.User.PhotoUrl},
              {"IsAnonymous", u.User.IsAnonymous},
              {"Providers", providers}};
    // An account without a password, such as an anonymous one, gets none of the three password
    // fields. Salt, hash and count belong together, since a digest can be checked only with the
    // salt and count that made it.
    if (!u.PasswordHash.empty()) {
        j["PasswordSalt"] = Engine::Crypto::ToBase64(u.PasswordSalt);
        j["PasswordHash"] = Engine::Crypto::ToBase64(u.PasswordHash);
        j["PasswordIterations"] = u.PasswordIterations;
    }
    return j;
}

// A text field of a stored record; a missing or mistyped one reads as empty.
std::string TextField(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads leniently, so that one bad field does not cost the whole account: a mistyped value leaves
// the field at its default, and a provider entry that is not an object is skipped. Complaining
// about such values is the job of UsersShapeError.
BackendStore::StoredUser UserFromJson(const json& j) {
    BackendStore::StoredUser u;
    u.User.UserId = TextField(j, "UserId");
    u.User.Email = TextField(j, "Email");
    u.User.DisplayName = TextField(j, "DisplayName");
    u.User.PhotoUrl = TextField(j, "PhotoUrl");
    if (auto it = j.find("IsAnonymous"); it != j.end() && it->is_boolean()) u.User.IsAnonymous = it->get<bool>();
    if (auto it = j.find("Providers"); it != j.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (!p.is_object()) continue;
            u.User.ProviderData.push_back(
                {TextField(p, "ProviderId"), TextField(p, "UserId"), TextField(p, "Email"), TextField(p, "DisplayName")});
        }
    }
    // Text that does not decode leaves the salt or hash empty. With an empty hash the account
    // stays in the list, but FindByEmail passes it over, so it cannot sign in by password.
    if (auto salt = Engine::Crypto::FromBase64(TextField(j, "PasswordSalt"))) u.PasswordSalt = *salt;
    if (auto hash = Engine::Crypto::FromBase64(TextField(j, "PasswordHash"))) u.PasswordHash = *hash;
    if (auto it = j.find("PasswordIterations"); it != j.end() && it->is_number_integer()) {
        const auto n = it->get<std::int64_t>();
        // The range check comes before the narrowing to int. A count of 600,000 is kept, while
        // 2,000,000 or -5 becomes -1, which VerifyPassword refuses before hashing. Saved again, -1
        // reads back as -1, so the mark survives a restart.
        u.PasswordIterations = n >= 0 && n <= MaxPasswordIterations ? static_cast<int>(n) : -1; // -1: damaged
    }
    return u;
}

// How deeply the value nests, counted without recursion.
std::size_t NestingDepth(const json& value) {
    std::size_t deepest = 0;
    // An explicit stack of nodes still to visit, each with its own depth; the root counts as 1.
    // For {"a":{"b":1}} the root is 1, the inner object 2 and the number 3, so the result is 3.
    // Recursion here could exhaust the call stack on the very files this check is meant to turn
    // away.
    std::vector<std::pair<const json*, std::size_t>> open{{&value, 1}};
    while (!open.empty()) {
        // Copied rather than bound by reference, because pop_back and the later emplace_back would
        // leave a reference into the vector dangling.
        const auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        if (node->is_structured())
            for (const auto& child : *node) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

// The one place that forms the name of a set-aside file. LoadAll looks for the same name to learn
// that an earlier run lost its database.
std::string DamagedPath(const std::string& path) { return path + ".damaged"; }

// Sets a file of the store aside, so the store's next write cannot lose what it held.
void KeepAside(const std::string& path, const std::string& reason) {
    // A failed move is reported in the log and not thrown, so the store still starts.
    const std::string aside = DamagedPath(path);
    const Engine::IoStatus moved = Engine::Files::Move(path, aside, true);
    Engine::Debug::LogError("[BackendStore] Could not read " + path + " (" + reason + "); " +
                            (moved ? "kept as " + aside : "could not keep it aside: " + moved.Error) +
                            ", starting without it");
}

// Reads a JSON file of the store; a damaged one is set aside (never silently overwritten).
std::optional<json> LoadJsonFile(const std::string& path) {
    // A missing file is the normal first start: it gives nullopt without a log entry and without
    // setting anything aside. Unreadable, unparsable and too deeply nested files give nullopt as
    // well, but go through KeepAside first.
    if (!Engine::Files::Exists(path)) return std::nullopt;
    auto text = Engine::Files::ReadAllText(path);
    json value;
    std::string error;
    if (text && Engine::JsonWriter::TryParse(*text, value, &error)) {
        // The store walks its data recursively; a file nested this deep is not one it wrote.
        if (NestingDepth(value) <= MaxNestingDepth) return value;
        error = "nested deeper than " + std::to_string(MaxNestingDepth) + " levels";
    }
    // When the read itself failed there was no parse, so error is still empty and the reason comes
    // from the read result.
    KeepAside(path, text ? error : text.Error);
    return std::nullopt;
}

// What is not as the store writes its database: the root an object, "users" an object of records.
std::string DatabaseShapeError(const json& db) {
    if (db.is_null()) return {};
    if (!db.is_object()) return "the database is not a JSON object";
    const auto users = db.find("users");
    if (users == db.end() || users->is_null()) return {};
    if (!users->is_object()) return "\"users\" is not a JSON object";
    for (auto it = users->begin(); it != users->end(); ++it)
        if (!it->is_object()) return "the record of user " + it.key().substr(0, 64) + " is not a JSON object";
    return {};
}

// The same for the accounts file: its lists, their entries and the text fields of each.
std::string UsersShapeError(const json& doc) {
    // Like DatabaseShapeError, an empty result means acceptable and the first problem ends the
    // check. Missing keys are fine except for an account's user id, which must be a non-empty text
    // because every lookup of an account by id depends on it.
    if (!doc.is_object()) return "the accounts file is not a JSON object";
    const auto textFields = [](const json& entry, std::initializer_list<const char*> keys) -> std::string {
        for (const char* key : keys) {
            const auto it = entry.find(key);
            if (it != entry.end() && !it->is_string()) return std::string("\"") + key + "\" is not a text";
        }
        return {};
    };
    if (const auto users = doc.find("Users"); users != doc.end()) {
        if (!users->is_array()) return "\"Users\" is not a JSON array";
        for (const auto& u : *users) {
            if (!u.is_object()) return "an account is not a JSON object";
            const auto id = u.find("UserId");
            if (id == u.end() || !id->is_string() || id->get<std::string>().empty()) return "an account has no user id";
            // The id is cut to 64 characters because it comes from the damaged file and goes into
            // the log, where it could otherwise be of any length.
            const std::string who = "account " + id->get<std::string>().substr(0, 64) + ": ";
            if (auto e = textFields(u, {"Email", "DisplayName", "PhotoUrl", "PasswordSalt", "PasswordHash"}); !e.empty())
                return who + e;
            if (auto it = u.find("IsAnonymous"); it != u.end() && !it->is_boolean()) return who + "\"IsAnonymous\" is not true or false";
            if (auto it = u.find("PasswordIterations"); it != u.end() && !it->is_number_integer())
                return who + "\"PasswordIterations\" is not a whole number";
            if (auto it = u.find("Providers"); it != u.end()) {
                if (!it->is_array()) return who + "\"Providers\" is not a JSON array";
                for (const auto& p : *it) {
                    if (!p.is_object()) return who + "a provider is not a JSON object";
                    if (auto e = textFields(p, {"ProviderId", "UserId", "Email", "DisplayName"}); !e.empty()) return who + e;
                }
            }
        }
    }
    if (const auto mails = doc.find("PasswordResetMails"); mails != doc.end()) {
        if (!mails->is_array()) return "\"PasswordResetMails\" is not a JSON array";
        for (const auto& m : *mails) {
            if (!m.is_object()) return "a password reset mail is not a JSON object";
            if (auto e = textFields(m, {"Email", "SentAtUtc"}); !e.empty()) return "a password reset mail: " + e;
        }
    }
    return {};
}

} // namespace

// The folder must be known and created before LoadAll reads from it, and loading comes before
// PrepareBucket and the writer check. Without a configured TokenKey a random one is made for this
// instance, so tokens signed by an earlier instance no longer verify. alive_ exists for its
// lifetime alone: Queue holds a weak reference to it to notice that the store is gone.
BackendStore::BackendStore(BackendStoreOptions options)
    : options_(std::move(options)),
      random_(options_.Seed),
      tokenKey_(options_.TokenKey.empty() ? Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(32)) : options_.TokenKey),
      alive_(std::make_shared<int>(0)) {
    folder_ = options_.Folder.empty() ? Engine::Files::Combine(Engine::Application::PersistentDataPath(), "backend")
                                      : options_.Folder;
    Engine::Files::CreateDirectory(folder_);
    LoadAll();
    if (options_.PrepareBucket) PrepareBucket();
    // Its own clients' writes carry the tokens it issued.
    SetWriterCheck([this](const std::string& token) { return VerifyIdToken(token); });
}

// A plain head-and-shoulders figure on grey, the picture shown for a player without an avatar.
static std::vector<std::uint8_t> DefaultAvatarPicture() {
    constexpr int side = 128;
    std::vector<std::uint8_t> rgba(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The picture is 128 wide, so its centre line lies between pixels 63 and 64, at 63.5.
            // The head is a circle of radius 24 around height 48, reaching down to 72. The body is
            // an ellipse centred on the bottom edge with half axes 46 and 50, so its top is at 78
            // and a strip of background separates the two.
            const double dx = x - 63.5, headY = y - 48.0, bodyY = y - 128.0;
            const bool head = dx * dx + headY * headY < 24.0 * 24.0;
            const bool body = dx * dx / (46.0 * 46.0) + bodyY * bodyY / (50.0 * 50.0) < 1.0;
            const std::uint8_t v = head || body ? 235 : 158;
            // Four bytes per pixel, row by row: pixel (64, 48) starts at (48 * 128 + 64) * 4 =
            // 24832. It lies inside the head and gets 235, while the corner (0, 0) gets the
            // background's 158.
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    return Engine::Jpeg::Encode(side, side, rgba, 80);
}

// Fills in only what is absent, so a picture already stored under one of these paths is kept
// across restarts.
void BackendStore::PrepareBucket() {
    std::vector<std::uint8_t> picture;
    for (const char* path : {"i_avatar.jpg", "uploads/DefaultImage.jpeg"}) {
        if (Engine::Files::Exists(ObjectFile(path))) continue;
        // Drawn and encoded on first need and reused for the second path; a start that finds both
        // files skips the work.
        if (picture.empty()) picture = DefaultAvatarPicture();
        try {
            // A storage failure costs the default picture but not the start of the store, since
            // this runs inside the constructor.
            PutObject(path, picture, "image/jpeg", {});
        } catch (const StorageException& e) {
            Engine::Debug::LogWarning(std::string("[Backend] The default avatar ") + path + " could not be stored: " + e.what());
        }
    }
}

BackendStore::~BackendStore() = default;

// Both files are checked twice, by LoadJsonFile for readable JSON and then for the expected shape.
// The two differ in what follows a bad shape: the database is left out entirely, while the
// accounts that can be read are still taken over.
void BackendStore::LoadAll() {
    const std::string databaseFile = Engine::Files::Combine(folder_, "database.json");
    if (auto db = LoadJsonFile(databaseFile)) {
        if (const std::string error = DatabaseShapeError(*db); !error.empty()) {
            KeepAside(databaseFile, error);
        } else {
            root_ = Normalize(*db);
            // A null tree becomes an empty object, the same root a database without entries has.
            if (root_.is_null()) root_ = json::object();
        }
    }
    // A database set aside (now or by an earlier run, until someone resolves it) may hold what is
    // missing here: reads that find nothing fail instead of answering "no such value".
    if (Engine::Files::Exists(DamagedPath(databaseFile))) lostDatabase_ = DamagedPath(databaseFile);

    const std::string usersFile = Engine::Files::Combine(folder_, "users.json");
    if (auto users = LoadJsonFile(usersFile)) {
        if (const std::string error = UsersShapeError(*users); !error.empty()) {
            // What can be read still signs in; the file as it was is kept for whoever repairs it.
            KeepAside(usersFile, error);
            // Without an object at the root there are no lists to look up, so the accounts stay
            // empty. The file has already been set aside by then.
            if (!users->is_object()) return;
        }
        if (auto it = users->find("Users"); it != users->end() && it->is_array()) {
            for (const auto& u : *it)
                if (u.is_object()) users_.push_back(UserFromJson(u));
        }
        if (auto it = users->find("PasswordResetMails"); it != users->end() && it->is_array()) {
            for (const auto& m : *it)
                if (m.is_object()) resetMails_.push_back({TextField(m, "Email"), TextField(m, "SentAtUtc")});
        }
    }
}

// Rewrites the whole tree on every call, indented by two. It throws instead of returning a status,
// and Write relies on that to undo the change in memory.
void BackendStore::SaveDatabase() const {
    auto status = Engine::Files::WriteAllText(Engine::Files::Combine(folder_, "database.json"), root_.dump(2));
    if (!status) throw DatabaseException(DatabaseError::UnknownError, "Could not store the database: " + status.Error);
}

// Accounts and reset mails share one file, so a change to either writes both. Callers change the
// lists first and roll back when this throws.
void BackendStore::SaveUsers() const {
    json users = json::array();
    for (const auto& u : users_) users.push_back(UserToJson(u));
    json mails = json::array();
    for (const auto& m : resetMails_) mails.push_back({{"Email", m.Email}, {"SentAtUtc", m.SentAtUtc}});
    json doc = {{"Users", users}, {"PasswordResetMails", mails}};
    auto status = Engine::Files::WriteAllText(Engine::Files::Combine(folder_, "users.json"), doc.dump(2));
    if (!status) throw AuthException(AuthError::Failure, "Could not store the accounts: " + status.Error);
}

// --- accounts ----------------------------------------------------------------------------

std::string BackendStore::IssueIdToken(const std::string& userId) const {
    if (userId.empty()) return {};
    // The clock gives milliseconds and the token works in seconds, hence the division.
    // VerifyIdToken must convert the same way, or expiry would be off by a factor of 1000.
    return IdToken::Sign(userId, tokenKey_, Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000,
                         options_.TokenLifetimeSeconds);
}

std::optional<std::string> BackendStore::VerifyIdToken(const std::string& token) const {
    auto userId = IdToken::Verify(token, tokenKey_, Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000);
    // A valid signature is not enough: the account must still be in the list. A token for a user
    // id that was not loaded is therefore refused.
    if (!userId || !FindUser(*userId)) return std::nullopt;
    return userId;
}

std::string BackendStore::NewUserId() {
    static constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Draws 28 characters from the 62 letters and digits, and draws again if the id is already
    // taken, so an id is unique among the loaded accounts.
    for (;;) {
        std::string id;
        for (int i = 0; i < 28; ++i) id += Alphabet[random_() % 62];
        if (!FindUser(id)) return id;
    }
}

// Compares without regard to case and considers only accounts that have a password. An account
// made through a provider with the same address is not found, so it does not block CreateUser for
// that address. The pointer leads into users_ and is invalid once an account is added.
BackendStore::StoredUser* BackendStore::FindByEmail(const std::string& email) {
    std::string key = ToLower(email);
    for (auto& u : users_) {
        if (!u.PasswordHash.empty() && ToLower(u.User.Email) == key) return &u;
    }
    return nullptr;
}

const BackendStore::StoredUser* BackendStore::FindByEmail(const std::string& email) const {
    return const_cast<BackendStore*>(this)->FindByEmail(email);
}

// Returns a copy of the public part, so the salt and digest stay inside the store and the caller
// may keep the result while the list changes. It is a linear search, as is each lookup here.
std::optional<AuthUser> BackendStore::FindUser(const std::string& userId) const {
    for (const auto& u : users_) {
        if (u.User.UserId == userId) return u.User;
    }
    return std::nullopt;
}

// The checks run from the cheapest to the lookup, and their order decides which error the player
// sees: with both fields empty it is MissingEmail. The password length is counted in bytes. The
// address is stored as typed; only comparisons fold its case.
AuthUser BackendStore::CreateUser(const std::string& email, const std::string& password) {
    if (email.empty()) throw AuthException(AuthError::MissingEmail);
    if (password.empty()) throw AuthException(AuthError::MissingPassword);
    if (!IsValidEmail(email)) throw AuthException(AuthError::InvalidEmail);
    if (password.size() < options_.MinPasswordLength) throw AuthException(AuthError::WeakPassword);
    if (FindByEmail(email)) throw AuthException(AuthError::EmailAlreadyInUse);

    StoredUser u;
    u.User.UserId = NewUserId();
    u.User.Email = email;
    u.User.ProviderData.push_back({PasswordProviderId, email, email, ""});
    u.PasswordSalt = PasswordHasher::NewSalt();
    // At least one round, even when the option is zero or negative. The count is stored with the
    // account, so a later change of the option does not invalidate existing digests.
    u.PasswordIterations = std::max(1, options_.PasswordIterations);
    u.PasswordHash = PasswordHasher::Hash(password, u.PasswordSalt, u.PasswordIterations);
    users_.push_back(u);
    try {
        SaveUsers();
    } catch (...) {
        users_.pop_back(); // an account that is not stored must not seem to exist
        throw;
    }
    return u.User;
}

// Besides checking the password, this may write: an account whose digest used fewer rounds than
// the current option is rehashed on a successful sign-in.
AuthUser BackendStore::VerifyPassword(const std::string& email, const std::string& password) {
    if (email.empty()) throw AuthException(AuthError::MissingEmail);
    if (password.empty()) throw AuthException(AuthError::MissingPassword);
    if (!IsValidEmail(email)) throw AuthException(AuthError::InvalidEmail);
    StoredUser* u = FindByEmail(email);
    if (!u) throw AuthException(AuthError::UserNotFound);
    // A damaged count is refused rather than hashed for hours.
    if (u->PasswordIterations < 0) throw AuthException(AuthError::WrongPassword);
    if (!PasswordHasher::Verify(password, u->PasswordSalt, u->PasswordIterations, u->PasswordHash)) {
        throw AuthException(AuthError::WrongPassword);
    }
    const int current = std::max(1, options_.PasswordIterations);
    // With 1,000 stored and 5,000 configured the password is hashed again at 5,000 under a new
    // salt. With 5,000 stored and 1,000 configured nothing happens, so lowering the option does
    // not weaken existing digests.
    if (u->PasswordIterations < current) {
        // Only now is the password at hand to make the stronger digest.
        const StoredUser before = *u;
        u->PasswordSalt = PasswordHasher::NewSalt();
        u->PasswordIterations = current;
        u->PasswordHash = PasswordHasher::Hash(password, u->PasswordSalt, current);
        try {
            SaveUsers();
        } catch (const AuthException& e) {
            // The stored digest still signs in; the upgrade waits for the next sign-in.
            *u = before;
            Engine::Debug::LogWarning("[BackendStore] Could not store the stronger password digest of " +
                                      u->User.UserId + ": " + e.what());
        }
    }
    return u->User;
}

// Has neither address, provider nor password, so a later call cannot find it by signing in again;
// the user id returned here is what identifies it.
AuthUser BackendStore::CreateAnonymousUser() {
    StoredUser u;
    u.User.UserId = NewUserId();
    u.User.IsAnonymous = true;
    users_.push_back(u);
    try {
        SaveUsers();
    } catch (...) {
        users_.pop_back();
        throw;
    }
    return u.User;
}

// An account is recognised by the pair of provider and subject, not by its address. A returning
// user gets the stored account unchanged, even if the address passed differs, and nothing is
// written. An unknown pair creates an account.
AuthUser BackendStore::SignInWithProvider(const std::string& providerId, const std::string& subject,
                                          const std::string& email) {
    for (const auto& u : users_) {
        for (const auto& p : u.User.ProviderData) {
            if (p.ProviderId == providerId && p.UserId == subject) return u.User;
        }
    }
    StoredUser u;
    u.User.UserId = NewUserId();
    u.User.Email = email;
    u.User.ProviderData.push_back({providerId, subject, email, ""});
    users_.push_back(u);
    try {
        SaveUsers();
    } catch (...) {
        users_.pop_back();
        throw;
    }
    return u.User;
}

AuthUser BackendStore::UpdateProfile(const std::string& userId, const UserProfile& profile) {
    for (auto& u : users_) {
        if (u.User.UserId != userId) continue;
        // A copy of the whole record, because the loop below also changes each provider entry;
        // restoring the two profile fields alone would leave those altered after a failed save.
        StoredUser before = u;
        // Both fields are taken as given, so an empty name or picture address in the profile
        // clears the stored one.
        u.User.DisplayName = profile.DisplayName;
        u.User.PhotoUrl = profile.PhotoUrl;
        for (auto& p : u.User.ProviderData) p.DisplayName = profile.DisplayName;
        try {
            SaveUsers();
        } catch (...) {
            u = std::move(before);
            throw;
        }
        return u.User;
    }
    throw AuthException(AuthError::UserNotFound);
}

// The request is recorded in resetMails_ and saved with the accounts. Repeated requests for one
// address each add an entry with its own time.
void BackendStore::SendPasswordReset(const std::string& email) {
    if (email.empty()) throw AuthException(AuthError::MissingEmail);
    if (!IsValidEmail(email)) throw AuthException(AuthError::InvalidEmail);
    if (!FindByEmail(email)) throw AuthException(AuthError::UserNotFound);
    resetMails_.push_back({email, Engine::Clock::UtcNow().ToString("O")});
    try {
        SaveUsers();
    } catch (...) {
        resetMails_.pop_back();
        throw;
    }
}

// --- database ----------------------------------------------------------------------------

Snapshot BackendStore::Read(const std::vector<std::string>& path, const QueryOptions& query) const {
    Snapshot snapshot = DatabaseTree::Read(root_, path, query);
    // An absent value is an ordinary answer as long as no database was set aside. Otherwise the
    // caller gets an error, so that it does not mistake lost data for a new player and write fresh
    // defaults.
    if (!snapshot.Exists() && !lostDatabase_.empty())
        throw DatabaseException(DatabaseError::UnknownError,
                                "The stored database was damaged and is kept as " + lostDatabase_ +
                                "; what is missing may be there");
    return snapshot;
}

void BackendStore::CheckOwner(const std::vector<std::string>& path, const json& value, const std::string& uid) const {
    DatabaseTree::CheckOwner(root_, path, value, uid);
}

BackendStore::View BackendStore::ViewOf(const Listener& listener) const {
    return DatabaseTree::ViewOf(root_, listener.Path, listener.Query);
}

// Applies all writes as one step: either the whole group is in memory and on disk, or root_ is as
// it was. Listeners hear of it only after the save, as one difference for the group and not one
// per write.
void BackendStore::Write(const std::vector<std::pair<std::vector<std::string>, json>>& writes,
                         const std::string& writerUid) {
    std::vector<std::pair<std::size_t, View>> before;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        // A write concerns a listener when either path contains the other. For a listener on
        // users/1, a write to users/1/name changes part of its value and a write to users may
        // replace it whole; a write to users/2 does neither and is skipped.
        bool touched = std::any_of(writes.begin(), writes.end(), [&](const auto& w) {
            return DatabasePath::IsPrefix(l.Path, w.first) || DatabasePath::IsPrefix(w.first, l.Path);
        });
        if (touched) before.emplace_back(i, ViewOf(l));
    }

    // The old views above and this copy must both be taken before Apply, since afterwards the
    // former state is gone.
    json previous = root_;
    DatabaseTree::Apply(root_, writes, writerUid); // leaves root_ as it was when it throws
    try {
        SaveDatabase();
    } catch (...) {
        root_ = std::move(previous); // not stored, so not done
        throw;
    }

    // The new view is computed now and compared with the old one, and which events result depends
    // on the kind the listener asked for. A write that leaves the value as it was still passes
    // through this comparison.
    for (auto& [index, old] : before) {
        const Listener& l = listeners_[index];
        for (DatabaseEventArgs& e : DatabaseTree::Changes(l.Kind, old, ViewOf(l))) Queue(l.Id, std::move(e));
    }
}

// Makes a 20-character key: eight digits of time followed by twelve random ones. Sorting keys as
// text thus sorts them by millisecond first.
std::string BackendStore::NewPushKey() {
    std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds();
    bool sameTime = now == lastPushMs_;
    lastPushMs_ = now;
    std::string key(20, '-');
    // Fills the time from the last digit to the first, in base 64. For now = 65, position 7 gets
    // 65 % 64 = 1, the character '0', and position 6 gets the remaining 1, again '0'; the rest
    // stay '-', giving "------00". The fixed width keeps short and long times comparable as text.
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = PushChars[now % 64];
        now /= 64;
    }
    if (!sameTime) {
        for (auto& r : lastPushRandom_) r = static_cast<int>(random_() % 64);
    } else {
        // Same millisecond: count up, so keys still sort in the order they were made.
        int i = 11;
        while (i >= 0 && lastPushRandom_[static_cast<std::size_t>(i)] == 63) lastPushRandom_[static_cast<std::size_t>(i--)] = 0;
        // Adds one with carry: the loop turned trailing 63s into 0, and the digit before them goes
        // up. An ending of 5, 63 becomes 6, 0, which sorts directly after it.
        if (i >= 0) ++lastPushRandom_[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < 12; ++i) key[8 + i] = PushChars[lastPushRandom_[i]];
    return key;
}

// Registers the listener and then queues the events that describe the present value, so a new
// listener need not wait for a change. The id is the handle for RemoveListener, and clientId lets
// RemoveListeners drop a client's listeners together.
ListenerId BackendStore::AddListener(std::uint64_t clientId, std::vector<std::string> path, QueryOptions query,
                                     DatabaseEventKind kind, DatabaseEventHandler handler) {
    Listener l{++lastListenerId_, clientId, std::move(path), std::move(query), kind, std::move(handler)};
    View now = ViewOf(l);
    // Read before l is moved from. The listener must also be in the list before its first events
    // are queued, because Deliver looks it up by id and drops events for an id it does not find.
    ListenerId id = l.Id;
    listeners_.push_back(std::move(l));
    for (DatabaseEventArgs& e : DatabaseTree::FirstEvents(kind, now)) Queue(id, std::move(e));
    return id;
}

// Events already queued for this listener are dropped too, as Deliver no longer finds the id. An
// unknown id is ignored.
void BackendStore::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.Id == id; });
}

void BackendStore::RemoveListeners(std::uint64_t clientId) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.ClientId == clientId; });
}

// With a scheduler on hand the event is posted, so the handler runs after the caller's own work;
// without one it runs right here, inside the call that caused it.
void BackendStore::Queue(ListenerId id, DatabaseEventArgs args) {
    Engine::Scheduler* scheduler = Engine::Scheduler::Current();
    if (!scheduler) {
        Deliver(id, args);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    scheduler->Post([this, alive, id, args = std::move(args)] {
        // The posted work may outlive the store. The weak reference is tested first, since this
        // must not be touched once alive_ has been destroyed. The listener is passed by id rather
        // than by pointer because the list may have changed in between.
        if (alive.lock()) Deliver(id, args);
    });
}

void BackendStore::Deliver(ListenerId id, const DatabaseEventArgs& args) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.Id == id; });
    if (it == listeners_.end()) return;
    DatabaseEventHandler handler = it->Handler; // the handler may remove its own listener
    handler(args);
}

// --- file storage ------------------------------------------------------------------------

std::string BackendStore::ObjectFile(const std::string& p) const {
    return Engine::Files::Combine(folder_, "storage/objects", p);
}

// Metadata lives in a tree of its own, so the record of an object "a" (meta/a.json) cannot collide
// with an object that is itself named "a.json" (objects/a.json).
std::string BackendStore::MetaFile(const std::string& p) const {
    return Engine::Files::Combine(folder_, "storage/meta", p + ".json");
}

namespace {
// Turns a caller's path into the one form used for file names, so different spellings that
// normalize alike reach the same object. The storage methods call it before touching the disk.
std::string NormalizeOrThrow(const std::string& path) {
    std::string normalized;
    if (!DatabasePath::TryNormalizeObjectPath(path, normalized)) throw StorageException(StorageError::InvalidPath);
    return normalized;
}
} // namespace

StorageMetadata BackendStore::PutObject(const std::string& path, std::span<const std::uint8_t> bytes,
                                        const std::string& contentType,
                                        const std::map<std::string, std::string>& custom) {
    std::string p = NormalizeOrThrow(path);
    StorageMetadata meta;
    std::int64_t generation = 0;
    try {
        // The previous generation, if there is one. For a new object GetMetadata throws and
        // generation stays 0, so the first upload gets 1 and an overwrite of generation 4 gets 5.
        generation = GetMetadata(p).Generation;
    } catch (const StorageException&) {
    }
    meta.Path = p;
    meta.Name = Engine::Files::GetFileName(p);
    meta.ContentType = contentType.empty() ? "application/octet-stream" : contentType;
    meta.SizeBytes = static_cast<std::int64_t>(bytes.size());
    meta.Generation = generation + 1;
    meta.Hash = Engine::Crypto::ToHex(Engine::Crypto::Sha256(bytes));
    meta.CustomMetadata = custom;

    std::string file = ObjectFile(p), metaFile = MetaFile(p);
    Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(file));
    Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(metaFile));
    json j = {{"ContentType", meta.ContentType}, {"SizeBytes", meta.SizeBytes}, {"Generation", meta.Generation},
              {"Hash", meta.Hash}, {"Custom", meta.CustomMetadata}};
    auto status = Engine::Files::WriteAllBytes(file, bytes);
    // The metadata is written only once the bytes are stored; status then carries whichever
    // failure came first into the one error below.
    if (status) status = Engine::Files::WriteAllText(metaFile, j.dump(2));
    if (!status) throw StorageException(StorageError::Unknown, "Could not store the object: " + status.Error);
    return meta;
}

std::vector<std::uint8_t> BackendStore::GetObject(const std::string& path) const {
    std::string p = NormalizeOrThrow(path);
    auto bytes = Engine::Files::ReadAllBytes(ObjectFile(p));
    if (!bytes) throw StorageException(StorageError::ObjectNotFound);
    return *bytes;
}

StorageMetadata BackendStore::GetMetadata(const std::string& path) const {
    std::string p = NormalizeOrThrow(path);
    // The object file alone decides whether an object exists; a metadata file without it counts as
    // nothing.
    if (!Engine::Files::Exists(ObjectFile(p))) throw StorageException(StorageError::ObjectNotFound);
    StorageMetadata meta;
    meta.Path = p;
    meta.Name = Engine::Files::GetFileName(p);
    json j;
    auto text = Engine::Files::ReadAllText(MetaFile(p));
    if (text && Engine::JsonWriter::TryParse(*text, j) && j.is_object()) {
        // A mistyped field reads as if it were missing.
        const auto number = [&j](const char* key, std::int64_t fallback) {
            const auto it = j.find(key);
            return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
        };
        const auto it = j.find("ContentType");
        meta.ContentType = it != j.end() && it->is_string() ? it->get<std::string>() : "application/octet-stream";
        meta.SizeBytes = number("SizeBytes", 0);
        // Falls back to 1, the same generation an object without metadata gets, so the next upload
        // of either becomes 2.
        meta.Generation = number("Generation", 1);
        meta.Hash = TextField(j, "Hash");
        if (auto it = j.find("Custom"); it != j.end() && it->is_object()) {
            for (auto c = it->begin(); c != it->end(); ++c) {
                if (c.value().is_string()) meta.CustomMetadata[c.key()] = c.value().get<std::string>();
            }
        }
    } else {
        // An object put into the folder by hand: what the file itself tells.
        auto bytes = Engine::Files::ReadAllBytes(ObjectFile(p));
        // The size comes from reading the file, and the hash stays empty because nothing recorded
        // one.
        meta.ContentType = "application/octet-stream";
        meta.SizeBytes = bytes ? static_cast<std::int64_t>(bytes->size()) : 0;
        meta.Generation = 1;
    }
    return meta;
}

void BackendStore::DeleteObject(const std::string& path) {
    std::string p = NormalizeOrThrow(path);
    if (!Engine::Files::Exists(ObjectFile(p))) throw StorageException(StorageError::ObjectNotFound);
    // The bytes go first, and a failure there leaves the metadata in place. Since existence hangs
    // on the object file, the object is gone from here on, and a later upload to this path starts
    // again at generation 1.
    auto status = Engine::Files::Delete(ObjectFile(p));
    if (!status) throw StorageException(StorageError::Unknown, "Could not delete the object: " + status.Error);
    Engine::Files::Delete(MetaFile(p));
}

std::string BackendStore::DownloadUrl(const std::string& path) const {
    std::string p = NormalizeOrThrow(path);
    std::string file = ObjectFile(p);
    if (!Engine::Files::Exists(file)) throw StorageException(StorageError::ObjectNotFound);
    std::string absolute = file;
    // A relative store folder is resolved against the current working directory, as a file URL
    // needs a full path.
    if (absolute.empty() || absolute.front() != '/') {
        absolute = Engine::Files::Combine(std::filesystem::absolute(".").lexically_normal().string(), file);
    }
    std::string url = "file://";
    static constexpr const char* Hex = "0123456789ABCDEF";
    // Works byte by byte: letters, digits, '/' and the marks - _ . ~ stay, and the rest become '%'
    // and two hex digits. A space, 0x20, gives 0x20 >> 4 = 2 and 0x20 & 15 = 0, so "%20". The
    // slashes are kept because they separate the folders of the path.
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

} // namespace Platform
