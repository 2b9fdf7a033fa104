#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
Vec2 AnchorPoint(const RectTransform& r, Vec2 parentMin, Vec2 parentSize) {
    const Vec2 a = Vec2::Lerp(r.anchorMin, r.anchorMax, 0) + (r.anchorMax - r.anchorMin) * r.pivot;
    return parentMin + a * parentSize;
}
} // namespace

RectTransform::Resolved RectTransform::Resolve(Vec2 parentMin, Vec2 parentSize) const {
    Resolved out;
    out.size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    out.min = Vec2{-pivot.x * out.size.x, -pivot.y * out.size.y};
    const Vec2 pos = AnchorPoint(*this, parentMin, parentSize) + anchoredPosition;
    out.toParent = Affine2::Translate(pos) * Affine2::RotateDegrees(rotation) * Affine2::Scale(scale);
    return out;
}

Vec2 RectTransform::LocalPosition(Vec2 parentMin, Vec2 parentSize) const {
    return AnchorPoint(*this, parentMin, parentSize) + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 local, Vec2 parentMin, Vec2 parentSize) {
    anchoredPosition = local - AnchorPoint(*this, parentMin, parentSize);
}

} // namespace platform
