#pragma once
#include <functional>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

// What must be drawn again between two frames' draw lists of the same output: a few rectangles
// that cover every op that differs (apart changes stay apart, near ones are drawn as one). A
// change wholly under an opaque piece of an image drawn later, the same in both frames, shows
// nowhere and is left out.
class ChangeTracker {
  public:
    // Whether every pixel of the part `quad` of op `op` is opaque (the backend knows its
    // pictures); plain colours are known here.
    using Solid =
        std::function<bool(const DrawList& list, const DrawList::Op& op, const DrawList::Quad& quad)>;

    static constexpr int kMostRects = 8;
    static constexpr float kNear = 16; // pixels: closer rectangles are drawn as one

    // Fills `out` and returns true when `now` draws anything `before` does not; a different
    // output (size, layout box, text table) is one rectangle over all of it.
    static bool Difference(const DrawList& now, const DrawList& before, const Solid& solid,
                           std::vector<DeviceRect>* out);
    // True when op `i` of `list`, drawn without translucency, hides all of `r`.
    static bool Covers(const DrawList& list, size_t i, const DeviceRect& r, const Solid& solid);
};

} // namespace platform
