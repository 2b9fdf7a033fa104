/*
 * Keeps two maps in step, address to id and id to object, both through weak references, so
 * numbering an object does not keep it alive.
 */
#include "app/DriverObjectIds.h"

#include <iterator>

using platform::ViewObject;

namespace {
bool Alive(const ViewObject* o) {
    return o && !o->IsDestroyed() && o->GetScene();
}
} // namespace

std::int64_t DriverObjectIds::IdOf(ViewObject& o) {
    auto it = byObject_.find(&o);
    // The address may have been freed and reused by a new object: the old entry's weak
    // reference has expired then.
    if (it != byObject_.end() && it->second.object.lock().get() == &o) return it->second.id;
    const std::int64_t id = ++lastId_;
    byObject_[&o] = {o.weak_from_this(), id};
    byId_[id] = o.weak_from_this();
    return id;
}

// The result is borrowed: the lock ends inside this function, so the scene's ownership must keep
// the object alive.
ViewObject* DriverObjectIds::Find(std::int64_t id) const {
    const auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    ViewObject* o = it->second.lock().get();
    return Alive(o) ? o : nullptr;
}

void DriverObjectIds::Prune() {
    for (auto it = byId_.begin(); it != byId_.end();) {
        const auto o = it->second.lock();
        if (!Alive(o.get())) {
            if (o) byObject_.erase(o.get());
            it = byId_.erase(it);
        } else {
            ++it;
        }
    }
    // An expired reference no longer yields the address, so the loop above cannot erase these
    // entries by key.
    std::erase_if(byObject_, [](const auto& e) { return e.second.object.expired(); });
}
