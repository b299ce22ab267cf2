#include "paint/PaintableMeshTexture.h"

void PaintableMeshTexture::SetUVChannel(MeshUVChannel channel) {
    uvChannel_ = channel;
    ++rebuilds_;
}

void PaintableMeshTexture::SetWidth(int width) {
    width_ = width;
    ++rebuilds_;
}

void PaintableMeshTexture::SetHeight(int height) {
    height_ = height;
    ++rebuilds_;
}
