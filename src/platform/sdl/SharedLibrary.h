#pragma once
#include <initializer_list>

#include <SDL.h>

namespace platform {

// A system library opened while the game runs rather than linked with it: by the first of its
// names the system finds, closed with its owner; its functions looked up by name.
class SharedLibrary {
  public:
    SharedLibrary() = default;
    ~SharedLibrary() { Close(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when none of the names opens (SDL_GetError says why).
    bool Open(std::initializer_list<const char*> names) {
        for (const char* name : names)
            if ((handle_ = SDL_LoadObject(name))) return true;
        return false;
    }
    bool IsOpen() const { return handle_ != nullptr; }
    void Close() {
        if (handle_) SDL_UnloadObject(handle_);
        handle_ = nullptr;
    }
    // Sets *to to the function `name`; false (and null) when the library lacks it.
    template <class F> bool Find(const char* name, F** to) const {
        *to = handle_ ? reinterpret_cast<F*>(SDL_LoadFunction(handle_, name)) : nullptr;
        return *to != nullptr;
    }

  private:
    void* handle_ = nullptr;
};

} // namespace platform
