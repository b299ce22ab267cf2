/*
 * Keeps five device facts in one process-wide State behind one mutex. The getters and setters go
 * through Read and Write, which take a pointer to the field and hold the lock while copying it out
 * or storing it, so callers get their own copy and never a reference into shared state.
 */
#include "engine/io/DeviceInfo.h"

#include <mutex>

namespace Engine {
namespace {

// The initializers are the defaults: ResetSettings restores them by assigning a fresh State.
struct State {
    std::string identifier = "vantor-headless-device";
    std::string model = "Vantor Headless";
    std::string system = "Linux";
    std::string graphics = "Headless";
    int memory = 4096;
};

std::mutex mutex;
// Built on first use. Callers hold the mutex, which Current does not take itself.
State& Current() {
    static State state;
    return state;
}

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

std::string DeviceInfo::DeviceUniqueIdentifier() { return Read(&State::identifier); }
void DeviceInfo::SetDeviceUniqueIdentifier(std::string identifier) { Write(&State::identifier, std::move(identifier)); }
std::string DeviceInfo::DeviceModel() { return Read(&State::model); }
void DeviceInfo::SetDeviceModel(std::string model) { Write(&State::model, std::move(model)); }
std::string DeviceInfo::OperatingSystem() { return Read(&State::system); }
void DeviceInfo::SetOperatingSystem(std::string system) { Write(&State::system, std::move(system)); }
std::string DeviceInfo::GraphicsDeviceName() { return Read(&State::graphics); }
void DeviceInfo::SetGraphicsDeviceName(std::string name) { Write(&State::graphics, std::move(name)); }
int DeviceInfo::SystemMemorySize() { return Read(&State::memory); }
void DeviceInfo::SetSystemMemorySize(int megabytes) { Write(&State::memory, megabytes); }

void DeviceInfo::ResetSettings() {
    std::lock_guard lock(mutex);
    Current() = State{};
}

} // namespace Engine
