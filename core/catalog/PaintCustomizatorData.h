#pragma once
// The paintable texture of the cars: the texture-coordinate set the decal painter paints in and
// the texture's size in pixels.
struct PaintCustomizatorData {
    int CwCoord = 0; // texture-coordinate set, from 0
    int WidthTextureSize = 0;
    int HeightTextureSize = 0;
};
