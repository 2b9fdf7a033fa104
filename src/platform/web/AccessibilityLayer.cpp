#include "platform/web/AccessibilityLayer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Button.h"

// The layer as lines: "b" (button) or "t" (text), id, disabled (0/1), switch state (-1 none, 0 off,
// 1 on), x y w h in CSS px, then the name; fields split by tabs (names carry none: they are made
// one line without tabs here).
EM_JS(void, a11y_update, (const char* layer), { Module.quizA11y.update(UTF8ToString(layer)); });
EM_JS(void, a11y_announce, (const char* text), { Module.quizA11y.announce(UTF8ToString(text)); });

namespace platform {

namespace {

void AppendName(std::string& out, const std::string& name) {
    for (char c : name)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

} // namespace

AccessibilityLayer::AccessibilityLayer(CssToLayout cssToLayout) : cssToLayout_(std::move(cssToLayout)) {}

int AccessibilityLayer::IdOf(const ViewObject& o) {
    for (const auto& [object, id] : ids_)
        if (object == &o) return id;
    ids_.emplace_back(Ref<ViewObject>(const_cast<ViewObject*>(&o)), nextId_);
    return nextId_++;
}

void AccessibilityLayer::Update(Engine& engine) {
    if (frame_++ % kEveryFrames != 0) return;
    const auto items = AccessibilityTree::Collect(engine.GetScene(), engine.Input());
    std::erase_if(ids_, [](const auto& entry) { return !entry.first; });

    // The inverse of the canvas's own mapping (an axis-aligned scale and offset), read off it.
    const Vec2 o = cssToLayout_(0, 0), ex = cssToLayout_(1, 0) - o, ey = cssToLayout_(0, 1) - o;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return;
    auto toCss = [&](Vec2 p) {
        const Vec2 d = p - o;
        return Vec2{(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    };

    description_.clear();
    for (const auto& item : items) {
        const ViewObject* object = item.object.Get();
        if (!object) continue;
        const Vec2 a = toCss(item.min), b = toCss(item.max);
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        const float w = std::fabs(a.x - b.x), h = std::fabs(a.y - b.y);
        const bool button = item.kind == AccessibilityTree::Item::Kind::Button;
        description_ += button ? 'b' : 't';
        const long state = item.toggle == Button::Toggle::None ? -1L
                           : item.toggle == Button::Toggle::On ? 1L
                                                               : 0L;
        for (const long v : {static_cast<long>(IdOf(*object)), item.disabled ? 1L : 0L, state, std::lround(x),
                             std::lround(y), std::lround(w), std::lround(h)}) {
            description_ += '\t';
            description_ += std::to_string(v);
        }
        description_ += '\t';
        AppendName(description_, item.name);
        description_ += '\n';
    }
    if (description_ != sent_) {
        a11y_update(description_.c_str());
        sent_.swap(description_);
    }
    if (const std::string said = announcer_.Changes(items, engine.Time()); !said.empty())
        a11y_announce(said.c_str());
}

void AccessibilityLayer::Clear() {
    if (sent_.empty()) return;
    sent_.clear();
    a11y_update("");
}

bool AccessibilityLayer::Press(Engine& engine, int id) {
    for (const auto& [object, known] : ids_) {
        if (known != id) continue;
        ViewObject* o = object.Get();
        if (!o || !o->IsShown()) return false;
        return engine.Input().Tap(AccessibilityTree::Centre(*o), engine.Time());
    }
    return false;
}

} // namespace platform
