#include "platform/scene/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "platform/scene/TypeNames.h"

namespace platform {

void FailEmptyRef(const std::type_info& type) {
    std::fprintf(stderr, "Ref<%s> dereferenced while empty (its target is missing or destroyed)\n",
                 QualifiedTypeName(type).c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace platform
