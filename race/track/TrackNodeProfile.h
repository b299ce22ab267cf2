#pragma once
// Recorded racing line and target speeds per node, written by the racing-line recorder in the order
// its car first reached the nodes.
#include <vector>

struct TrackNodeData {
    int index = 0; // the node's position in the layout's node list
    float racingLineOffset = 0.0f;
    float targetSpeed = 0.0f;
};

class TrackNodeProfile {
public:
    std::vector<TrackNodeData> nodeData;

    // Every entry of that index; no entry is added.
    void SetRacingLineForIndex(int index, float value);
    void SetTargetSpeedForIndex(int index, float value);
    bool HasIndex(int index) const;
};
