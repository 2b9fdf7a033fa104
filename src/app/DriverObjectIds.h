#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/scene/ViewObject.h"

// Numbers the view objects the driver has reported. An object keeps its id for as long as it
// exists (also when it moves to another parent); ids are never reused, so a stale id finds nothing.
class DriverObjectIds {
  public:
    std::int64_t IdOf(platform::ViewObject& o);
    // The live object with that id, or null when it was destroyed or never numbered.
    platform::ViewObject* Find(std::int64_t id) const;
    // Forgets objects that no longer exist.
    void Prune();
    std::size_t Size() const { return byId_.size(); }

  private:
    struct Entry {
        std::weak_ptr<platform::ViewObject> object;
        std::int64_t id;
    };
    std::unordered_map<const platform::ViewObject*, Entry> byObject_;
    std::unordered_map<std::int64_t, std::weak_ptr<platform::ViewObject>> byId_;
    std::int64_t lastId_ = 0;
};
