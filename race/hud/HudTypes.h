#pragma once
// The display modes shared by the race's text displays. Stored in scene settings as integers, in
// this order from 0.
enum class PositionDisplayMode { Default, PositionOnly, Ordinal };
enum class LapDisplayMode { Default, LapOnly };
