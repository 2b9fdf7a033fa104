#pragma once
#include <memory>

namespace platform {

// A non-owning reference to a view object or component. It reads as empty from the moment its
// target is destroyed, even though the memory is only released at the end of the frame.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : ptr_(std::move(p)) {}
    template <class U> Ref(const Ref<U>& other) : ptr_(other.Weak()) {}
    Ref(T* target) {
        if (target) ptr_ = std::weak_ptr<T>(target->SharedFromThisAs(target));
    }
    Ref(T& target) : Ref(&target) {}

    T* Get() const {
        T* p = ptr_.lock().get(); // lock().get(): the owner keeps it alive until the end of the frame
        return (p && !p->IsDestroyed()) ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

  private:
    std::weak_ptr<T> ptr_;
};

} // namespace platform
