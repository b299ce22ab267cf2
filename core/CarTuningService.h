#pragma once
// Reads and writes the six tuning levels of one car record by their names ("Engine", "Turbo",
// "Tires", "Transmission", "Suspension", "Nitro"; exact case).
#include <string>

namespace Client {
struct CarSaveModel;
}

class CarTuningService {
public:
    // `car` is not owned and must outlive the service; null acts as an empty car (reads give the
    // default, writes do nothing).
    explicit CarTuningService(Client::CarSaveModel* car) : _car(car) {}

    // The named level; `defaultValue` for an empty car or an unknown name.
    int GetAttribute(const std::string& attributeName, int defaultValue) const;
    // Writes the named level; an unknown name logs a warning and writes nothing.
    void SetAttribute(const std::string& attributeName, int value);

private:
    Client::CarSaveModel* _car; // not owned
};
