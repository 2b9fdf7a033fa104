#pragma once
#include "platform/render/DrawList.h"

namespace platform {

// Whether a frame's last op goes on a layer of its own above the canvas, which the page moves
// and fades as a whole picture, without drawing the canvas under it again: a large picture,
// whole and unclipped, as it is added on top or once it moves, turns, scales or fades (a burst
// of light over the card). It stays there while it remains the last op and the same picture; then it is
// drawn on the canvas again.
class TopLayer {
  public:
    // A share of the output below which a picture is drawn on the canvas anyway.
    static constexpr float kLeastShare = 0.125f;

    // True when `list`'s last op goes on the layer this frame (the canvas draws the others).
    bool Frame(const DrawList& list);
    bool On() const { return on_; }

  private:
    bool on_ = false;
    bool haveLast_ = false;
    DrawList::Op last_;
    size_t count_ = 0; // ops of the last frame
};

} // namespace platform
