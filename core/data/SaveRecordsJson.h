#pragma once
// The JSON form of the backend copy: `User` with its save, written indented in field order
// with the field names (the paint record's maps as "carColors", "carPartColors",
// "carPartMaterials"), null texts as null, maps keyed by decimal car index and by part name.
//
// Reading starts from a new `User` and fills in what the text holds: a missing key keeps its
// default, and lists and sets receive the stored elements after those they already hold (except
// the friend list, whose stored ids replace its one default empty id). Values of the wrong kind are skipped
// with a warning, so one bad field does not lose the whole copy.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Server {
struct User;
struct SaveUserData;
} // namespace Server

class SaveRecordsJson {
public:
    static nlohmann::ordered_json ToJson(const Server::User& user);
    static nlohmann::ordered_json ToJson(const Server::SaveUserData& data);
    // The indented text stored at "users"/<user id>.
    static std::string Write(const Server::User& user);

    static Server::User ReadUser(const nlohmann::ordered_json& json);
    // False (and `error` set, `user` untouched) when the text is not JSON or not an object.
    static bool TryRead(std::string_view text, Server::User& user, std::string* error = nullptr);
};
