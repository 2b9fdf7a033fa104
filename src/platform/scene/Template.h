#pragma once
#include <functional>
#include <memory>

#include "platform/scene/ViewObject.h"

namespace platform {

// A template builds a detached subtree (with its components wired); instantiating it attaches a
// fresh copy under a parent, which runs the creation steps of what is shown, in tree order.
class Template {
  public:
    using Builder = std::function<std::shared_ptr<ViewObject>()>;
    Template() = default;
    explicit Template(Builder b) : build_(std::move(b)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    ViewObject& Instantiate(ViewObject& parent) const { return parent.Adopt(build_()); }
    // The component of class T on the root of a new instance (null when it has none).
    template <class T> T* InstantiateWith(ViewObject& parent) const {
        return Instantiate(parent).template GetComponent<T>();
    }

  private:
    Builder build_;
};

} // namespace platform
