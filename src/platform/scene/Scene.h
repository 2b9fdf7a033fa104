#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ScreenArea.h"
#include "platform/scene/ViewObject.h"

namespace platform {

// The tree of view objects and the lifecycle steps of their components.
class Scene {
  public:
    explicit Scene(Vec2 referenceSize = {1080, 1920});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The layout's size on the current screen; the reference size (the shape the screens are
    // composed for) until a backend tells the screen.
    Vec2 ReferenceSize() const { return screen_.size; }
    Vec2 BaseSize() const { return baseSize_; }
    const ScreenArea& Screen() const { return screen_; }
    void SetScreen(const ScreenArea& screen) { screen_ = screen; }
    // The language the interface is shown in (a language code, "ko"); empty until one is chosen.
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string language) { language_ = std::move(language); }
    // The invisible top of the tree; its children are the root objects ("/Game Canvas" ...).
    ViewObject& Root() { return *root_; }
    ViewObject& AddRoot(std::shared_ptr<ViewObject> subtree) { return root_->Adopt(std::move(subtree)); }
    // Absolute lookup: "/Canvas Manager" or "/Main Canvas/levelsPopup".
    ViewObject* Find(std::string_view path) const;

    // First component of class T on a shown object, in tree order.
    template <class T> T* FindFirstShown() const {
        T* found = nullptr;
        VisitShown([&](ViewObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Depth-first over shown objects in draw order; the visitor returns false to stop.
    void VisitShown(const std::function<bool(ViewObject&)>& visit) const;

    void RunStarts();
    // paused: the game's time is held, so only objects that run while paused see dt (the others
    // tick with 0).
    void RunUpdates(float dt, bool paused = false);
    void Sweep(); // releases the memory of objects destroyed this frame

    // Called by ViewObject.
    void ScheduleStart(Component& c);
    void Bury(std::shared_ptr<ViewObject> dead);

  private:
    Vec2 baseSize_;
    ScreenArea screen_;
    std::string language_;
    std::shared_ptr<ViewObject> root_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    struct Tick {
        Component* component;
        bool runs; // sees the frame's time while the game's time is held
    };
    std::vector<Tick> tickList_;
    std::vector<std::shared_ptr<ViewObject>> graveyard_;
};

} // namespace platform
