#include "platform/scene/Component.h"

#include <typeinfo>

#include "platform/scene/TypeNames.h"
#include "platform/scene/ViewObject.h"

namespace platform {

bool Component::IsDestroyed() const {
    return owner_ == nullptr || owner_->IsDestroyed();
}

std::string Component::TypeName() const {
    const std::string name = QualifiedTypeName(typeid(*this));
    const auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

} // namespace platform
