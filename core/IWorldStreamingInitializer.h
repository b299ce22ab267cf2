#pragma once
// The world-streaming package as the loading step sees it: a flag that turns true once the world
// around the player has been streamed in.
class IWorldStreamingInitializer {
public:
    virtual ~IWorldStreamingInitializer() = default;
    virtual bool IsInitialized() const = 0;
};
