#pragma once
#include <cstddef>

namespace platform {

// ICU data packages the page fetches after the start (the line-break dictionaries of Thai, Lao,
// Khmer and Myanmar, cut from ICU's own data by the build). ICU reads a package in place for the
// rest of the program's life, so the bytes handed over must stay where they are and are never freed.
class IcuData {
  public:
    // Adds the package at `bytes` to the ones ICU looks its items up in; false when it is none.
    static bool AddPackage(const void* bytes, std::size_t size);
};

} // namespace platform
