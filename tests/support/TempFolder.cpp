/*
 * Creates a uniquely named directory, points the process-wide paths and preference store into it,
 * and undoes both before deleting the tree. The destructor resets first, so nothing is still
 * directed at the folder when it goes.
 */
#include "tests/support/TempFolder.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Engine::Testing {

TempFolder::TempFolder() {
    std::string base = std::filesystem::temp_directory_path().string();
    std::string pattern = Files::Combine(base, "vantor-test-XXXXXX");
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder under " + base);
    root_ = buffer.data();
    persistent_ = Files::Combine(root_, "persistent");
    streaming_ = Files::Combine(root_, "streaming");
    Files::CreateDirectory(persistent_);
    Files::CreateDirectory(streaming_);

    Application::SetPersistentDataPath(persistent_);
    Application::SetStreamingAssetsPath(streaming_);
    Preferences::UseFolder(persistent_);
}

TempFolder::~TempFolder() {
    Preferences::Reset();
    Application::ResetPaths();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::File(std::string_view relative) const { return Files::Combine(root_, relative); }

} // namespace Engine::Testing
