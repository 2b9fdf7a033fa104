#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/scene/ViewObject.h"

namespace platform {

bool Component::IsDestroyed() const {
    return owner_ == nullptr || owner_->IsDestroyed();
}

std::string Component::TypeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && dem) ? dem.get() : raw;
    const auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

} // namespace platform
