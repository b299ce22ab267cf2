/*
 * Serves device facts from one process-wide record that starts with fixed values and can be
 * overridden field by field. Getters and setters pass a member pointer to Read and Write, which do
 * the locking.
 */
#include "engine/io/SystemInfo.h"

#include <mutex>

namespace Engine {
namespace {

struct State {
    std::string identifier = "vantor-headless-device";
    std::string model = "Vantor Headless";
    std::string system = "Linux";
    std::string graphics = "Headless";
    int memory = 4096;
};

std::mutex mutex;
// A function-local static is built on first use, so it is ready even when called during the
// start-up of other statics. Callers must hold the mutex while using the reference.
State& Current() {
    static State state;
    return state;
}

// Returns a copy made under the lock, so a later Write cannot change what the caller holds.
template <class T>
T Read(T State::*field) {
    std::lock_guard lock(mutex);
    return Current().*field;
}

template <class T>
void Write(T State::*field, T value) {
    std::lock_guard lock(mutex);
    Current().*field = std::move(value);
}

} // namespace

std::string SystemInfo::DeviceUniqueIdentifier() { return Read(&State::identifier); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string identifier) { Write(&State::identifier, std::move(identifier)); }
std::string SystemInfo::DeviceModel() { return Read(&State::model); }
void SystemInfo::SetDeviceModel(std::string model) { Write(&State::model, std::move(model)); }
std::string SystemInfo::OperatingSystem() { return Read(&State::system); }
void SystemInfo::SetOperatingSystem(std::string system) { Write(&State::system, std::move(system)); }
std::string SystemInfo::GraphicsDeviceName() { return Read(&State::graphics); }
void SystemInfo::SetGraphicsDeviceName(std::string name) { Write(&State::graphics, std::move(name)); }
int SystemInfo::SystemMemorySize() { return Read(&State::memory); }
void SystemInfo::SetSystemMemorySize(int megabytes) { Write(&State::memory, megabytes); }

void SystemInfo::ResetSettings() {
    std::lock_guard lock(mutex);
    // Assigning a default-built State restores the initial values above in one step under the
    // lock.
    Current() = State{};
}

} // namespace Engine
