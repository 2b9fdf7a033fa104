/*
 * Feeds a sequence of hand-built draw lists to one TopLayer and checks, list by list, whether it
 * reports the last picture as being on the layer. The answers depend on what came before, so the
 * lists form a story whose order matters.
 */
#include <gtest/gtest.h>

#include "platform/render/TopLayer.h"

using namespace platform;

namespace {

// A list of a screen-sized background and, on top, a picture `w` x `h` device px at `x`, with
// opacity `alpha` (sprite 7; -1 leaves it out).
DrawList Frame(int sprite, float x, float w, float h, float alpha = 1, bool clipped = false) {
    DrawList list;
    list.width = 1000;
    list.height = 2000;
    list.content = {0, 0, 1000, 2000};
    // Both ops draw this one unit quad; each op's transform holds the size and corner of its
    // bounds.
    list.quads.push_back({{0, 0}, {1, 1}, {0, 0}, {1, 1}});
    auto add = [&](int s, DeviceRect bounds, float a) {
        DrawList::Op op;
        op.sprite = s;
        op.bounds = bounds;
        op.clip = list.content;
        op.transform = Affine2{bounds.Width(), 0, 0, bounds.Height(), bounds.x0, bounds.y0};
        op.alpha = a;
        op.count = 1;
        list.ops.push_back(op);
    };
    add(1, list.content, 1);
    if (sprite >= 0) add(sprite, {x, 100, x + w, 100 + h}, alpha);
    // The clip reaches down to y = 1000, just where a 900 high picture from y = 100 ends, so
    // nothing is cut off: a clip smaller than the content is enough to keep it off the layer.
    if (clipped) list.ops.back().clip = {0, 0, 1000, 1000};
    return list;
}

} // namespace

TEST(TopLayerTest, ALargeLastPictureThatMovesOrFadesGoesOnTheLayerWhileItStaysLast) {
    struct Step {
        const char* what;
        DrawList list;
        bool on;
    };
    // Moving or fading is judged against the previous list and the same sprite: 7 at 0.6 followed
    // by 8 at 0.5 in the same bounds counts as a new picture at rest, not as a fade.
    const Step steps[] = {
        {"a still screen", Frame(-1, 0, 0, 0), false},
        {"a burst appears: on the layer at once", Frame(7, 0, 900, 900, 0.8f), true},
        {"it fades", Frame(7, 0, 900, 900, 0.7f), true},
        {"it grows", Frame(7, -10, 920, 920, 0.6f), true},
        {"and rests: still on the layer", Frame(7, -10, 920, 920, 0.6f), true},
        {"another picture in its place rests on the canvas", Frame(8, -10, 920, 920, 0.5f), false},
        {"until it moves", Frame(8, 0, 920, 920, 0.5f), true},
        {"gone: the background left last stays on the canvas", Frame(-1, 0, 0, 0), false},
        {"a small picture", Frame(7, 0, 100, 100), false},
        {"moving small", Frame(7, 10, 100, 100), false},
        {"clipped by a scroll view", Frame(7, 0, 900, 900, 1, true), false},
        {"moving clipped", Frame(7, 10, 900, 900, 1, true), false},
        {"unclipped where it rests: stays on the canvas", Frame(7, 10, 900, 900), false},
        {"and moving", Frame(7, 12, 900, 900), true},
    };
    TopLayer layer;
    for (const Step& s : steps)
        EXPECT_EQ(layer.Frame(s.list), s.on) << s.what;
}
