#include "platform/web/IcuData.h"

#include <unicode/udata.h>

namespace platform {

bool IcuData::AddPackage(const void* bytes, std::size_t size) {
    // Less than a package header is no package; ICU checks the header itself.
    constexpr std::size_t kHeader = 32;
    if (bytes == nullptr || size < kHeader) return false;
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(bytes, &status);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

} // namespace platform
