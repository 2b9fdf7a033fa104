#pragma once

namespace platform {

// An ad request. The game only ever sends the default one: no targeting, no extras.
struct AdRequest {};

} // namespace platform
