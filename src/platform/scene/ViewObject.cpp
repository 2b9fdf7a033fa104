#include "platform/scene/ViewObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

std::shared_ptr<ViewObject> ViewObject::Create(std::string name) {
    return std::make_shared<ViewObject>(std::move(name));
}

ViewObject::~ViewObject() {
    for (auto& c : components_)
        c->owner_ = nullptr;
    for (auto& ch : children_)
        ch->parent_ = nullptr;
}

std::string ViewObject::Path() const {
    if (!parent_) return scene_ ? "" : name_;
    const std::string up = parent_->Path();
    return up + "/" + name_;
}

ViewObject& ViewObject::AddChild(std::string name) {
    return Adopt(Create(std::move(name)));
}

ViewObject& ViewObject::Adopt(std::shared_ptr<ViewObject> subtree) {
    if (!subtree) throw std::invalid_argument("Adopt: empty subtree");
    if (subtree->IsAncestorOf(*this))
        throw std::invalid_argument("Adopt: an object cannot hold its own ancestor");
    if (subtree->parent_) {
        // Already in a tree: a move, with the disable or enable steps that it implies.
        subtree->SetParent(*this);
        return *subtree;
    }
    ViewObject& child = *subtree;
    child.parent_ = this;
    children_.push_back(std::move(subtree));
    child.SetSceneRecursive(scene_);
    if (child.IsShown()) child.SetShown(true);
    return child;
}

bool ViewObject::IsAncestorOf(const ViewObject& o) const {
    for (const ViewObject* p = &o; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void ViewObject::SetParent(ViewObject& newParent) {
    if (destroyed_ || IsAncestorOf(newParent)) return;
    const bool wasShown = IsShown();
    auto self = DetachFromParent();
    parent_ = &newParent;
    newParent.children_.push_back(self);
    SetSceneRecursive(newParent.scene_);
    const bool nowShown = IsShown();
    if (wasShown != nowShown) SetShown(nowShown);
}

std::shared_ptr<ViewObject> ViewObject::DetachFromParent() {
    std::shared_ptr<ViewObject> self = shared_from_this();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
        parent_ = nullptr;
    }
    return self;
}

int ViewObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void ViewObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = SiblingIndex();
    auto self = sib[static_cast<size_t>(from)];
    sib.erase(sib.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(self));
}

void ViewObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool ViewObject::RunsWhilePaused() const {
    for (const ViewObject* o = this; o; o = o->parent_)
        if (o->runsWhilePaused_) return true;
    return false;
}

bool ViewObject::IsShown() const {
    if (destroyed_ || !scene_) return false;
    for (const ViewObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void ViewObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    const bool wasShown = IsShown();
    active_ = active;
    const bool nowShown = IsShown();
    if (wasShown != nowShown) SetShown(nowShown);
}

// Runs the enable (and, the first time, creation) steps down a subtree that just became shown,
// or the disable steps down one that just stopped being shown. Steps may change the tree; every
// step re-checks that its object is still shown.
void ViewObject::SetShown(bool shown) {
    Engine::AssertOnMainThread("a component's enable or disable step");
    if (shown) {
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!IsShown()) return;
            auto c = components_[i];
            if (!c->awake_) {
                c->awake_ = true;
                c->Awake();
                if (!IsShown()) return;
            }
            if (!c->enabledState_) {
                c->enabledState_ = true;
                if (!c->started_ && scene_) scene_->ScheduleStart(*c);
                c->OnEnable();
            }
        }
        auto kids = children_;
        for (auto& ch : kids)
            if (ch->parent_ == this && ch->active_ && IsShown()) ch->SetShown(true);
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto c = components_[i];
            if (c->enabledState_) {
                c->enabledState_ = false;
                c->OnDisable();
            }
        }
        auto kids = children_;
        for (auto& ch : kids)
            if (ch->parent_ == this && ch->active_) ch->SetShown(false);
    }
}

void ViewObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_)
        ch->SetSceneRecursive(s);
}

void ViewObject::AttachComponent(std::shared_ptr<Component> c) {
    Engine::AssertOnMainThread("ViewObject::AddComponent");
    c->owner_ = this;
    components_.push_back(c);
    if (!IsShown()) return;
    c->awake_ = true;
    c->Awake();
    if (IsShown() && !c->enabledState_) {
        c->enabledState_ = true;
        if (scene_) scene_->ScheduleStart(*c);
        c->OnEnable();
    }
}

void ViewObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& ch : children_)
        ch->MarkDestroyed();
}

void ViewObject::RunDestroySteps() {
    Engine::AssertOnMainThread("a component's destroy step");
    // Indexes and a copy: a destroy step may add components or children to the dying objects.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        if (c->awake_) c->OnDestroy();
    }
    auto kids = children_;
    for (auto& ch : kids)
        ch->RunDestroySteps();
}

void ViewObject::Destroy() {
    if (destroyed_) return;
    const bool wasShown = IsShown();
    Scene* scene = scene_;
    // The flag goes up first: Refs to the dying objects read as empty inside their own disable and
    // destroy steps, and a Destroy or SetActive from those steps does nothing.
    MarkDestroyed();
    if (wasShown) SetShown(false);
    RunDestroySteps();
    auto self = DetachFromParent();
    if (scene) scene->Bury(std::move(self));
}

ViewObject::ScreenRect ViewObject::Resolve() const {
    if (!parent_) {
        const Vec2 ref = scene_ ? scene_->ReferenceSize() : Vec2{1080, 1920};
        const auto r = rect_.Resolve({0, 0}, ref);
        return {r.toParent, r.min, r.size};
    }
    const ScreenRect p = parent_->Resolve();
    const auto r = ResolveIn(p.min, p.size);
    return {p.toScreen * r.toParent, r.min, r.size};
}

RectTransform::Resolved ViewObject::ResolveIn(Vec2 parentMin, Vec2 parentSize) const {
    if (rect_.area == RectTransform::Area::Parent || !scene_) return rect_.Resolve(parentMin, parentSize);
    scene_->Screen().Place(rect_.area, scene_->BaseSize(), parentMin, parentSize);
    return rect_.Resolve(parentMin, parentSize);
}

void ViewObject::ParentFrame(Vec2& min, Vec2& size) const {
    if (!parent_) {
        min = {0, 0};
        size = scene_ ? scene_->ReferenceSize() : Vec2{1080, 1920};
        return;
    }
    const ScreenRect p = parent_->Resolve();
    min = p.min;
    size = p.size;
    if (rect_.area != RectTransform::Area::Parent && scene_)
        scene_->Screen().Place(rect_.area, scene_->BaseSize(), min, size);
}

Vec2 ViewObject::LocalPosition() const {
    Vec2 min, size;
    ParentFrame(min, size);
    return rect_.LocalPosition(min, size);
}

void ViewObject::SetLocalPosition(Vec2 p) {
    Vec2 min, size;
    ParentFrame(min, size);
    rect_.SetLocalPosition(p, min, size);
}

ViewObject* ViewObject::Find(std::string_view path) const {
    const ViewObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const ViewObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroyed_) { // dying objects are out of reach at once
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<ViewObject*>(cur);
}

} // namespace platform
