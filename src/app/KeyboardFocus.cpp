#include "app/KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Image.h"
#include "scene/Art.h"
#include "scene/Theme.h"

namespace {

using platform::AccessibilityTree;
using platform::ViewObject;

std::vector<ViewObject*> Buttons(platform::Engine& engine) {
    std::vector<ViewObject*> out;
    for (const auto& item : AccessibilityTree::Collect(engine.GetScene(), engine.Input()))
        if (item.kind == AccessibilityTree::Item::Kind::Button)
            if (ViewObject* o = item.object.Get()) out.push_back(o);
    return out;
}

} // namespace

void KeyboardFocus::Move(platform::Engine& engine, bool backwards) {
    const std::vector<ViewObject*> buttons = Buttons(engine);
    if (buttons.empty()) {
        focused_.Reset();
    } else {
        const auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
        const long n = static_cast<long>(buttons.size());
        long i =
            at == buttons.end() ? (backwards ? n - 1 : 0) : (at - buttons.begin()) + (backwards ? -1 : 1);
        i = (i % n + n) % n;
        focused_ = platform::Ref<ViewObject>(buttons[static_cast<size_t>(i)]);
    }
    PlaceRing(engine);
}

bool KeyboardFocus::Press(platform::Engine& engine) {
    ViewObject* o = focused_.Get();
    if (!o) return false;
    const std::vector<ViewObject*> buttons = Buttons(engine);
    if (std::find(buttons.begin(), buttons.end(), o) == buttons.end()) {
        focused_.Reset();
        PlaceRing(engine);
        return false;
    }
    engine.Input().Tap(AccessibilityTree::Centre(*o), engine.Time());
    return true;
}

void KeyboardFocus::Update(platform::Engine& engine) {
    if (!focused_ && !ring_) return;
    if (ViewObject* o = focused_.Get()) {
        const std::vector<ViewObject*> buttons = Buttons(engine);
        if (std::find(buttons.begin(), buttons.end(), o) == buttons.end()) focused_.Reset();
    }
    PlaceRing(engine);
}

void KeyboardFocus::PlaceRing(platform::Engine& engine) {
    ViewObject* o = focused_.Get();
    if (!o) {
        if (ring_) ring_->SetActive(false);
        return;
    }
    auto& scene = engine.GetScene();
    // On top of everything, overlays opened after it included: made again when one was.
    if (ring_) {
        const auto& roots = scene.Root().Children();
        if (roots.empty() || roots.back().get() != ring_.Get()) {
            ring_->Destroy();
            ring_.Reset();
        }
    }
    if (!ring_) {
        auto ring = ViewObject::Create(kRingName);
        auto& image = ring->AddComponent<platform::Image>();
        image.sprite = Art::PanelOutline;
        image.color = Theme::FocusRing;
        image.sliceBorder = 40;
        ring_ = platform::Ref<ViewObject>(&scene.AddRoot(std::move(ring)));
    }
    ViewObject& ring = *ring_;
    ring.SetActive(true);

    // The focused button's bounds on screen, with a margin.
    const auto r = o->Resolve();
    platform::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (platform::Vec2 c :
         {r.min, r.min + platform::Vec2{r.size.x, 0}, r.min + platform::Vec2{0, r.size.y}, r.min + r.size}) {
        const platform::Vec2 p = r.toScreen.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float m = Theme::FocusRingMargin;
    auto& rect = ring.Rect();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.sizeDelta = hi - lo + platform::Vec2{2 * m, 2 * m};
    rect.anchoredPosition = {0, 0};
    // Wherever the scene's root puts its children's origin, the ring's corner lands on the bounds.
    const auto placed = ring.Resolve();
    rect.anchoredPosition = lo - platform::Vec2{m, m} - placed.toScreen.Apply(placed.min);
}
