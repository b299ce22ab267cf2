/*
 * Brings the paintable texture on the same object to the configured coordinate set and size once,
 * at creation. Each setter clears the pixels, so anything painted earlier is lost when a value
 * differs.
 */
#include "paint/PaintableCustomizator.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

void PaintableCustomizator::OnCreate() {
    PaintableMeshTexture* texture = GetComponent<PaintableMeshTexture>();
    if (!texture) {
        Engine::Debug::LogWarning("[PaintableCustomizator] No paintable texture on \"" + GetSceneObject().Name() +
                                      "\"; nothing set up",
                                  this);
        return;
    }
    if (texture->UVChannel() != TolvCoord) texture->SetUVChannel(TolvCoord);
    // A size of no pixels cannot be painted; the texture keeps its own.
    if (WidthSize <= 0 || HeightSize <= 0)
        Engine::Debug::LogWarning("[PaintableCustomizator] Texture size " + std::to_string(WidthSize) + "x" +
                                      std::to_string(HeightSize) + " on \"" + GetSceneObject().Name() +
                                      "\" is not positive; kept " + std::to_string(texture->Width()) + "x" +
                                      std::to_string(texture->Height()),
                                  this);
    // The two sides are judged separately: a width of 0 with a height of 1024 keeps the old width
    // and still applies the height. From the texture's own defaults, this component's defaults
    // cost three rebuilds.
    if (WidthSize > 0 && texture->Width() != WidthSize) texture->SetWidth(WidthSize);
    if (HeightSize > 0 && texture->Height() != HeightSize) texture->SetHeight(HeightSize);
}
