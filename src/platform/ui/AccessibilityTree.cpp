#include "platform/ui/AccessibilityTree.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Look.h"

namespace platform {

namespace {

using Item = AccessibilityTree::Item;

// A piece of a button's name: a label's words where it is drawn.
struct Part {
    std::string text;
    Vec2 min, max;
};

// A stable insertion sort: a screen holds a few dozen items, and std::stable_sort's code would
// weigh more in the page's download than this whole file.
template <class T, class Before>
void StableSort(std::vector<T>& items, size_t from, size_t to, Before before) {
    for (size_t i = from + 1; i < to; ++i)
        for (size_t j = i; j > from && before(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
}

// Reading order: by the top edge, then rows (items whose middles are within half the lower one's
// height of the row's first) left to right.
template <class T> void SortForReading(std::vector<T>& items) {
    StableSort(items, 0, items.size(), [](const T& a, const T& b) { return a.max.y > b.max.y; });
    for (size_t i = 0; i < items.size();) {
        const float middle = (items[i].min.y + items[i].max.y) / 2;
        size_t j = i + 1;
        while (j < items.size()) {
            const float m = (items[j].min.y + items[j].max.y) / 2;
            const float h = std::min(items[i].max.y - items[i].min.y, items[j].max.y - items[j].min.y);
            if (std::fabs(m - middle) > h / 2) break;
            ++j;
        }
        StableSort(items, i, j, [](const T& a, const T& b) { return a.min.x < b.min.x; });
        i = j;
    }
}

struct Frame {
    Affine2 toScreen;
    Vec2 min, size;
};

void Bounds(const Frame& f, Vec2& lo, Vec2& hi) {
    lo = {1e9f, 1e9f}, hi = {-1e9f, -1e9f};
    for (Vec2 c : {f.min, f.min + Vec2{f.size.x, 0}, f.min + Vec2{0, f.size.y}, f.min + f.size}) {
        const Vec2 p = f.toScreen.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

std::string Spoken(const Label& l) {
    const std::string text = OneLine(l.text);
    if (l.spokenAs.empty()) return text;
    std::string out = l.spokenAs;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, text);
    return out;
}

bool IsAncestorOrSelf(const ViewObject* a, const ViewObject* o) {
    for (; o; o = o->Parent())
        if (o == a) return true;
    return false;
}

class Walk {
  public:
    explicit Walk(const InputRouter& input) : input_(input) {}

    // `inButton`: the pressable button above, which its labels name; `unreachable`: below a button
    // that cannot be pressed now, whose words are not read either.
    void Object(const ViewObject& o, const Frame& parent, float alpha, float shade, Item* inButton,
                bool unreachable) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        Look::Apply(o, alpha, shade);
        if (alpha < Look::kInvisible) return; // nothing below can be seen
        const auto r = o.Rect().Resolve(parent.min, parent.size);
        const Frame f{parent.toScreen * r.toParent, r.min, r.size};
        Item* holder = inButton;
        auto* b = o.GetComponent<Button>();
        if (b && !inButton && !unreachable && !Pressable(o)) unreachable = true;
        if (b && !inButton && !unreachable) {
            Item item;
            item.kind = Item::Kind::Button;
            item.object = Ref<ViewObject>(const_cast<ViewObject*>(&o));
            item.button = Ref<Button>(b);
            item.name = b->accessibleName;
            item.disabled = !b->interactable;
            item.toggle = b->toggle;
            Bounds(f, item.min, item.max);
            items.push_back(std::move(item));
            parts.emplace_back();
            holder = &items.back();
        }
        if (const auto* l = o.GetComponent<Label>();
            l && !unreachable && !l->text.empty() && l->color.a * alpha >= Look::kInvisible) {
            if (holder) {
                // A button's labels name it, unless it was given a name of its own.
                if (holder->button && holder->button->accessibleName.empty()) {
                    Part part{Spoken(*l), {}, {}};
                    Bounds(f, part.min, part.max);
                    parts[static_cast<size_t>(holder - items.data())].push_back(std::move(part));
                }
            } else if (Readable(o, f)) {
                Item item;
                item.object = Ref<ViewObject>(const_cast<ViewObject*>(&o));
                item.name = Spoken(*l);
                item.text = l->text;
                Bounds(f, item.min, item.max);
                items.push_back(std::move(item));
                parts.emplace_back();
            }
        }
        // Nothing is added to `items` inside a button's subtree, so `holder` stays valid there.
        for (const auto& child : o.Children())
            Object(*child, f, alpha, shade, holder, unreachable);
    }

    std::vector<Item> items;
    std::vector<std::vector<Part>> parts; // of each item's name, for a button named by its labels

  private:
    // A finger at its centre would press it: nothing covers it there.
    bool Pressable(const ViewObject& o) const {
        const Vec2 c = AccessibilityTree::Centre(o);
        const ViewObject* hit = input_.HitTest(c);
        for (; hit; hit = hit->Parent())
            if (hit->GetComponent<Button>()) return hit == &o;
        return false;
    }
    // Not under a cover: what takes a touch at its centre, if anything, holds it.
    bool Readable(const ViewObject& o, const Frame& f) const {
        const ViewObject* hit = input_.HitTest(f.toScreen.Apply(f.min + f.size * 0.5f));
        return hit == nullptr || IsAncestorOrSelf(hit, &o);
    }

    const InputRouter& input_;
};

} // namespace

Vec2 AccessibilityTree::Centre(const ViewObject& o) {
    const auto r = o.Resolve();
    return r.toScreen.Apply(r.min + r.size * 0.5f);
}

std::vector<AccessibilityTree::Item> AccessibilityTree::Collect(const Scene& scene,
                                                                const InputRouter& input) {
    Walk walk(input);
    if (const ViewObject* root = scene.Find("")) {
        const auto r = root->Resolve();
        const Frame frame{r.toScreen, r.min, r.size};
        for (const auto& child : root->Children())
            walk.Object(*child, frame, 1, 1, nullptr, false);
    }
    std::vector<Item>& items = walk.items;
    // A button's labels name it in reading order ("A", then the choice); one nothing names is
    // still reachable, called by its object's name.
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.kind != Item::Kind::Button || !item.name.empty()) continue;
        SortForReading(walk.parts[i]);
        for (const Part& part : walk.parts[i]) {
            if (part.text.empty()) continue;
            if (!item.name.empty()) item.name += ' ';
            item.name += part.text;
        }
        if (item.name.empty()) item.name = item.object->Name();
    }
    // A text drawn twice over itself (a shadow beneath a word) is read once.
    auto overlaps = [](const Item& a, const Item& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == Item::Kind::Text)
            for (size_t j = 0; j < i; ++j)
                if (items[j].kind == Item::Kind::Text && items[j].name == items[i].name &&
                    overlaps(items[i], items[j])) {
                    items.erase(items.begin() + static_cast<long>(i--));
                    break;
                }
    SortForReading(items);
    return items;
}

} // namespace platform
