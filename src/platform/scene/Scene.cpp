#include "platform/scene/Scene.h"

namespace platform {

Scene::Scene(Vec2 referenceSize) : baseSize_(referenceSize), root_(ViewObject::Create("")) {
    screen_.size = referenceSize;
    root_->rect_.Stretch();
    root_->scene_ = this;
    tickList_.reserve(256);
}

Scene::~Scene() {
    // Destroy steps run for everything still alive, so components can release what they hold.
    auto roots = root_->Children();
    for (auto& r : roots)
        r->Destroy();
    graveyard_.clear();
}

ViewObject* Scene::Find(std::string_view path) const {
    return root_->Find(path);
}

void Scene::VisitShown(const std::function<bool(ViewObject&)>& visit) const {
    // Iterative so that a visitor that stops early costs nothing more.
    std::vector<ViewObject*> stack;
    stack.push_back(root_.get());
    while (!stack.empty()) {
        ViewObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() || o->IsDestroyed()) continue;
        if (o != root_.get() && !visit(*o)) return;
        const auto& kids = o->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(it->get());
    }
}

void Scene::ScheduleStart(Component& c) {
    pendingStarts_.push_back(c.weak_from_this());
}

void Scene::RunStarts() {
    // Starts scheduled by a Start run in the same pass (objects created in a Start).
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        auto c = pendingStarts_[i].lock();
        if (!c || c->started_ || c->IsDestroyed() || !c->enabledState_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

namespace {
template <class Tick> void CollectTicks(ViewObject& o, bool runs, std::vector<Tick>& out) {
    if (!o.ActiveSelf()) return;
    runs = runs || o.RunsWhilePausedSelf();
    for (auto& c : o.Components())
        out.push_back({c.get(), runs});
    for (auto& ch : o.Children())
        CollectTicks(*ch, runs, out);
}
} // namespace

void Scene::RunUpdates(float dt, bool paused) {
    // The list is taken before the first tick: objects created during the ticks start ticking
    // next frame; objects hidden or destroyed during the ticks are skipped. Memory of destroyed
    // objects lives until Sweep, so the raw pointers stay valid for the whole pass.
    tickList_.clear();
    CollectTicks(*root_, false, tickList_);
    for (const Tick& t : tickList_) {
        Component* c = t.component;
        if (!c->started_ || !c->enabledState_ || c->IsDestroyed()) continue;
        c->Update(paused && !t.runs ? 0.f : dt);
    }
    tickList_.clear();
}

void Scene::Bury(std::shared_ptr<ViewObject> dead) {
    graveyard_.push_back(std::move(dead));
}

void Scene::Sweep() {
    graveyard_.clear();
}

} // namespace platform
