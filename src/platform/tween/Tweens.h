#pragma once
#include <functional>
#include <string>

#include "platform/geometry/Color.h"
#include "platform/geometry/Vec2.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace platform {

class FadeGroup;
class Image;
class Label;
class ViewObject;

// Creating tweens. Each tween belongs to the view object it animates (or the given owner) and is
// registered with the running engine. Targets, for Kill: the fade group, the view object (layout
// tweens), the image or the label.
class Tweens {
  public:
    static Tween& Fade(FadeGroup& group, float to, double duration);
    static Tween& Scale(ViewObject& o, Vec2 to, double duration);
    static Tween& Scale(ViewObject& o, float to, double duration) { return Scale(o, Vec2{to, to}, duration); }
    static Tween& ScaleX(ViewObject& o, float to, double duration);
    static Tween& AnchorMin(ViewObject& o, Vec2 to, double duration);
    static Tween& AnchorMax(ViewObject& o, Vec2 to, double duration);
    static Tween& AnchorPos(ViewObject& o, Vec2 to, double duration);
    static Tween& AnchorPosY(ViewObject& o, float to, double duration);
    static Tween& LocalMoveY(ViewObject& o, float to, double duration);
    static Tween& SizeDelta(ViewObject& o, Vec2 to, double duration);
    static Tween& ImageColor(Image& image, Color to, double duration);
    // Adds its change (`to` minus the colour when the tween is made) on top of whatever else moves
    // the image's colour, so blendable tweens started together all reach their share.
    static Tween& BlendableColor(Image& image, Color to, double duration);
    static Tween& Fill(Image& image, float to, double duration);
    static Tween& LabelColor(Label& label, Color to, double duration);
    // Types the text in, one Unicode code point at a time.
    static Tween& Text(Label& label, std::string text, double duration);
    static Tween& Int(ViewObject& owner, int from, int to, double duration, std::function<void(int)> set);
    static Tween& Float(ViewObject& owner, std::function<float()> get, std::function<void(float)> set,
                        float to, double duration);
    // Shakes the anchored position (or the rotation) away from its start and back; ends exactly
    // where it started.
    static Tween& PunchAnchorPos(ViewObject& o, Vec2 punch, double duration, int vibrato = 10,
                                 float elasticity = 1);
    static Tween& PunchRotation(ViewObject& o, float degrees, double duration, int vibrato = 10,
                                float elasticity = 1);
    // Runs `callback` once after `delay` seconds of real time, unless `owner` is destroyed first.
    static Tween& DelayedCall(ViewObject& owner, double delay, Tween::Callback callback);
    static Sequence& NewSequence(ViewObject& owner);

    // Kills the tweens of a target (optionally jumping them to their end first).
    static int Kill(const void* target, bool complete = false);
};

} // namespace platform
