/*
 * Builds each frame's draw list and compares it with the previous one to find the device
 * rectangles that changed. lists_[0] is the frame being built and lists_[1] the last one recorded;
 * Draw swaps them at the end, even when nothing changed.
 */
#include "platform/headless/DrawListRecorder.h"

#include <utility>

namespace platform {

SpriteCatalog::Info DrawListRecorder::Sprite(const std::string& name) {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? Info{} : it->second.info;
}

bool DrawListRecorder::Draw(const Scene& scene) {
    box_ = Letterbox::Fit(width_, height_, scene.ReferenceSize());
    builder_.Build(scene, box_, width_, height_, *this, metrics_, true, lists_[0]);
    // A sprite name that is not in the table counts as not solid.
    const ChangeTracker::Solid solid = [this](const DrawList&, const DrawList::Op& op,
                                              const DrawList::Quad&) {
        const auto it = sprites_.find(builder_.SpriteName(op.sprite));
        return it != sprites_.end() && it->second.solid;
    };
    std::vector<DeviceRect> changed;
    bool drawn = true;
    // The first frame has nothing to compare with, so the whole output counts as changed.
    if (drawnOnce_)
        drawn = ChangeTracker::Difference(lists_[0], lists_[1], solid, &changed);
    else
        changed.push_back({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    if (drawn) changed_ = std::move(changed);
    std::swap(lists_[0], lists_[1]);
    drawnOnce_ = true;
    return drawn;
}

} // namespace platform
