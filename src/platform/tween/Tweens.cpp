#include "platform/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/ViewObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

template <class T, class... Args> T& Register(Args&&... args) {
    Engine& e = Engine::Current();
    return e.Tweens().Add(std::make_shared<T>(std::forward<Args>(args)...), e.Frame());
}

template <class T>
ValueTween<T>& Value(ViewObject& owner, const void* target, std::function<T()> get,
                     std::function<void(T)> set, T to, double duration) {
    auto& t = Register<ValueTween<T>>(owner, std::move(get), std::move(set), to, duration);
    t.SetTarget(target);
    return t;
}

// A wait with nothing to animate: delayed calls and sequence gaps.
class WaitTween : public Tween {
  public:
    WaitTween(const ViewObject& owner, double d) : Tween(owner, d) {}

  protected:
    void Apply(float, float) override {}
};

// Its change is fixed when it is made (target minus the colour then) and added bit by bit on top of
// whatever else moves the colour, so blendable tweens started together all land.
class BlendableColorTween : public Tween {
  public:
    BlendableColorTween(Image& image, Color to, double d)
        : Tween(image.Owner(), d), image_(&image), change_(to - image.color) {}

  protected:
    void Apply(float position, float) override {
        const Color now = change_ * position;
        image_->color = image_->color + (now - applied_);
        applied_ = now;
    }

  private:
    Image* image_;
    Color change_;
    Color applied_{0, 0, 0, 0};
};

class TextTween : public Tween {
  public:
    TextTween(Label& label, std::string text, double d) : Tween(label.Owner(), d), label_(&label) {
        // Code point boundaries of the UTF-8 text.
        for (size_t i = 0; i < text.size(); Utf8::Decode(text, i))
            starts_.push_back(i);
        text_ = std::move(text);
    }

  protected:
    void OnBegin() override { label_->text.clear(); }
    void Apply(float position, float) override {
        const size_t n = starts_.size();
        size_t shown =
            static_cast<size_t>(std::floor(std::clamp(position, 0.f, 1.f) * static_cast<float>(n) + 1e-4f));
        if (shown > n) shown = n;
        label_->text = shown == n ? text_ : text_.substr(0, starts_[shown]);
    }

  private:
    Label* label_;
    std::string text_;
    std::vector<size_t> starts_;
};

// Shake: vibrato swings per second, each smaller than the last, alternating sides (the back swing
// scaled by elasticity), ending exactly at the start value.
class PunchTween : public Tween {
  public:
    PunchTween(ViewObject& o, Vec2 punch, double d, int vibrato, float elasticity, std::function<Vec2()> get,
               std::function<void(Vec2)> set)
        : Tween(o, d), get_(std::move(get)), set_(std::move(set)) {
        int swings = static_cast<int>(vibrato * d);
        if (swings < 2) swings = 2;
        const float mag = std::sqrt(punch.x * punch.x + punch.y * punch.y);
        const Vec2 dir = mag > 0 ? punch * (1.f / mag) : Vec2{};
        const float decay = mag / static_cast<float>(swings);
        elasticity = std::clamp(elasticity, 0.f, 1.f);
        float sum = 0;
        for (int i = 0; i < swings; ++i) {
            const float w = static_cast<float>(i + 1) / static_cast<float>(swings);
            weights_.push_back(w);
            sum += w;
            Vec2 p;
            if (i == swings - 1)
                p = {0, 0};
            else if (i == 0)
                p = punch;
            else {
                const float a = mag - decay * static_cast<float>(i);
                p = (i % 2 == 1) ? dir * (-a * elasticity) : dir * a;
            }
            points_.push_back(p);
        }
        for (auto& w : weights_)
            w /= sum;
    }

  protected:
    bool UsesEase() const override { return false; }
    void OnBegin() override { start_ = get_(); }
    void Apply(float, float raw) override {
        if (raw >= 1.f) {
            set_(start_);
            return;
        }
        float acc = 0;
        Vec2 from{0, 0};
        for (size_t i = 0; i < points_.size(); ++i) {
            const float w = weights_[i];
            if (raw <= acc + w || i + 1 == points_.size()) {
                const float local = w > 0 ? (raw - acc) / w : 1.f;
                const float e = Eases::Evaluate(Ease::OutQuad, local);
                set_(start_ + Vec2::Lerp(from, points_[i], e));
                return;
            }
            acc += w;
            from = points_[i];
        }
    }

  private:
    std::function<Vec2()> get_;
    std::function<void(Vec2)> set_;
    std::vector<Vec2> points_;
    std::vector<float> weights_;
    Vec2 start_{};
};

} // namespace

Tween& Tweens::Fade(FadeGroup& g, float to, double duration) {
    FadeGroup* p = &g;
    return Value<float>(
        g.Owner(), &g, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, to, duration);
}

Tween& Tweens::Scale(ViewObject& o, Vec2 to, double duration) {
    ViewObject* p = &o;
    return Value<Vec2>(
               o, &o, [p] { return p->Rect().scale; }, [p](Vec2 v) { p->Rect().scale = v; }, to, duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::ScaleX(ViewObject& o, float to, double duration) {
    ViewObject* p = &o;
    return Value<float>(
               o, &o, [p] { return p->Rect().scale.x; }, [p](float v) { p->Rect().scale.x = v; }, to,
               duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::AnchorMin(ViewObject& o, Vec2 to, double duration) {
    ViewObject* p = &o;
    return Value<Vec2>(
               o, &o, [p] { return p->Rect().anchorMin; }, [p](Vec2 v) { p->Rect().anchorMin = v; }, to,
               duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::AnchorMax(ViewObject& o, Vec2 to, double duration) {
    ViewObject* p = &o;
    return Value<Vec2>(
               o, &o, [p] { return p->Rect().anchorMax; }, [p](Vec2 v) { p->Rect().anchorMax = v; }, to,
               duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::AnchorPos(ViewObject& o, Vec2 to, double duration) {
    ViewObject* p = &o;
    return Value<Vec2>(
               o, &o, [p] { return p->Rect().anchoredPosition; },
               [p](Vec2 v) { p->Rect().anchoredPosition = v; }, to, duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::AnchorPosY(ViewObject& o, float to, double duration) {
    ViewObject* p = &o;
    return Value<float>(
               o, &o, [p] { return p->Rect().anchoredPosition.y; },
               [p](float v) { p->Rect().anchoredPosition.y = v; }, to, duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::LocalMoveY(ViewObject& o, float to, double duration) {
    ViewObject* p = &o;
    return Value<float>(
               o, &o, [p] { return p->LocalPosition().y; },
               [p](float v) {
                   p->SetLocalPosition({p->LocalPosition().x, v});
               },
               to, duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::SizeDelta(ViewObject& o, Vec2 to, double duration) {
    ViewObject* p = &o;
    return Value<Vec2>(
               o, &o, [p] { return p->Rect().sizeDelta; }, [p](Vec2 v) { p->Rect().sizeDelta = v; }, to,
               duration)
        .SetMotion(Tween::Motion::Move);
}

Tween& Tweens::ImageColor(Image& image, Color to, double duration) {
    Image* p = &image;
    return Value<Color>(
        image.Owner(), &image, [p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration);
}

Tween& Tweens::BlendableColor(Image& image, Color to, double duration) {
    return Register<BlendableColorTween>(image, to, duration).SetTarget(&image);
}

Tween& Tweens::Fill(Image& image, float to, double duration) {
    Image* p = &image;
    return Value<float>(
        image.Owner(), &image, [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, to,
        duration);
}

Tween& Tweens::LabelColor(Label& label, Color to, double duration) {
    Label* p = &label;
    return Value<Color>(
        label.Owner(), &label, [p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration);
}

Tween& Tweens::Text(Label& label, std::string text, double duration) {
    return Register<TextTween>(label, std::move(text), duration).SetTarget(&label);
}

Tween& Tweens::Int(ViewObject& owner, int from, int to, double duration, std::function<void(int)> set) {
    auto& t = Register<ValueTween<float>>(
        owner, [from] { return static_cast<float>(from); },
        [set = std::move(set)](float v) {
            if (set) set(static_cast<int>(std::lround(v)));
        },
        static_cast<float>(to), duration);
    t.From(static_cast<float>(from));
    return t;
}

Tween& Tweens::Float(ViewObject& owner, std::function<float()> get, std::function<void(float)> set, float to,
                     double duration) {
    return Register<ValueTween<float>>(owner, std::move(get), std::move(set), to, duration);
}

Tween& Tweens::PunchAnchorPos(ViewObject& o, Vec2 punch, double duration, int vibrato, float elasticity) {
    ViewObject* p = &o;
    return Register<PunchTween>(
               o, punch, duration, vibrato, elasticity, [p] { return p->Rect().anchoredPosition; },
               [p](Vec2 v) { p->Rect().anchoredPosition = v; })
        .SetTarget(&o)
        .SetMotion(Tween::Motion::Shake);
}

Tween& Tweens::PunchRotation(ViewObject& o, float degrees, double duration, int vibrato, float elasticity) {
    ViewObject* p = &o;
    return Register<PunchTween>(
               o, Vec2{degrees, 0}, duration, vibrato, elasticity,
               [p] {
                   return Vec2{p->Rect().rotation, 0};
               },
               [p](Vec2 v) { p->Rect().rotation = v.x; })
        .SetTarget(&o)
        .SetMotion(Tween::Motion::Shake);
}

Tween& Tweens::DelayedCall(ViewObject& owner, double delay, Tween::Callback callback) {
    return Register<WaitTween>(owner, delay).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

Sequence& Tweens::NewSequence(ViewObject& owner) {
    return Register<Sequence>(owner);
}

int Tweens::Kill(const void* target, bool complete) {
    return Engine::Current().Tweens().KillTarget(target, complete);
}

} // namespace platform
