#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, Landscape };

} // namespace platform
