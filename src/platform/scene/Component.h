#pragma once
#include <memory>
#include <string>

namespace platform {

class ViewObject;
class Scene;

// A behaviour attached to a view object. The scene runs the lifecycle steps:
//   Awake     once, the first time the object is shown in the scene
//   OnEnable  each time the object becomes shown
//   Start     once, before the first Update
//   Update    once per frame while shown
//   OnDisable each time the object stops being shown (also when destroyed while shown)
//   OnDestroy once, when the object is destroyed (only if Awake ran)
class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    ViewObject& Owner() const { return *owner_; }
    bool IsDestroyed() const;
    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }

    // Class name without namespaces, for the driver and the log.
    std::string TypeName() const;
    // True for the engine's own components (layout, images, buttons ...), false for the game's.
    virtual bool IsEngineComponent() const { return false; }

    template <class T> std::shared_ptr<T> SharedFromThisAs(T*) {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class ViewObject;
    friend class Scene;
    ViewObject* owner_ = nullptr;
    bool awake_ = false;
    bool started_ = false;
    bool enabledState_ = false; // OnEnable ran without a matching OnDisable
};

} // namespace platform
