#pragma once
// The world-streaming package's data asset type, kept as a marker: the game reads nothing from it.
namespace Vantor::WorldStreaming {

struct StreamingData {};

} // namespace Vantor::WorldStreaming
