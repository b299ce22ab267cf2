#pragma once
// How the ownership containers write the local save at once: the session hands them a
// function that saves the whole record (the local save service's Save). An empty function
// writes nothing.
#include <functional>

namespace Server {
struct SaveUserData;
}

using SaveWriter = std::function<void(const Server::SaveUserData&)>;
