#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Scene;

// A node of the scene: a name, a layout rectangle, ordered children (order = draw order, last on
// top), an active flag and any number of components. "Shown" means active itself and all its
// ancestors, inside a scene.
class ViewObject : public std::enable_shared_from_this<ViewObject> {
  public:
    // Creates a detached object (not in any scene, so never shown) - the start of a template.
    static std::shared_ptr<ViewObject> Create(std::string name);
    explicit ViewObject(std::string name) : name_(std::move(name)) {}
    ~ViewObject();
    ViewObject(const ViewObject&) = delete;
    ViewObject& operator=(const ViewObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const; // "/Game Canvas/gamePanel"
    ViewObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    const std::vector<std::shared_ptr<ViewObject>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    ViewObject* Child(int i) const { return children_.at(static_cast<size_t>(i)).get(); }

    // Creates a new child at the end (drawn on top).
    ViewObject& AddChild(std::string name);
    // Attaches a detached subtree (a built template) as the last child and runs the creation steps
    // of what is shown, in tree order. Returns the attached root.
    ViewObject& Adopt(std::shared_ptr<ViewObject> subtree);
    // Moves this object under another parent (as its last child), keeping it alive. Moving an object
    // under itself or its own descendant does nothing.
    void SetParent(ViewObject& newParent);
    // True when `o` is this object or lies below it.
    bool IsAncestorOf(const ViewObject& o) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    bool ActiveSelf() const { return active_; }
    bool IsShown() const;
    void SetActive(bool active);

    // An object that is not part of the game's time (an ad or a store sheet over the game): its
    // ticks, tweens and delayed calls, and its children's, run on while the game's time is held.
    void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
    bool RunsWhilePausedSelf() const { return runsWhilePaused_; }
    bool RunsWhilePaused() const; // itself or an ancestor

    // Leaves the tree at once; every Ref to it (or its components, or its descendants) reads as
    // empty from now on; memory is released at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }
    // Resolved geometry in screen space (reference layout units, origin bottom left).
    struct ScreenRect {
        Affine2 toScreen;
        Vec2 min;
        Vec2 size;
    };
    ScreenRect Resolve() const;
    // This view resolved against its parent's rectangle (min, size in the parent's space): the
    // parent's rectangle itself, or the area of the screen its RectTransform names. Every walk of
    // the tree (drawing, hit tests) resolves through here.
    RectTransform::Resolved ResolveIn(Vec2 parentMin, Vec2 parentSize) const;
    // The rectangle this view's anchors are fractions of, in the parent's local space (for local
    // position conversions).
    void ParentFrame(Vec2& min, Vec2& size) const;
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First component of class T on this object or below (in tree order), shown or not.
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Relative lookup by names separated by '/'.
    ViewObject* Find(std::string_view path) const;

    std::shared_ptr<ViewObject> SharedFromThisAs(ViewObject*) { return shared_from_this(); }

  private:
    friend class Scene;
    void AttachComponent(std::shared_ptr<Component> c);
    void SetShown(bool shown);
    void SetSceneRecursive(Scene* s);
    void MarkDestroyed();
    void RunDestroySteps();
    std::shared_ptr<ViewObject> DetachFromParent();

    std::string name_;
    ViewObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<ViewObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform rect_;
    bool active_ = true;
    bool destroyed_ = false;
    bool runsWhilePaused_ = false;
};

} // namespace platform
