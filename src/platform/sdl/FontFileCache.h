#pragma once
#include <string>

namespace platform {

// A compressed (WOFF2) font takes FreeType tens of milliseconds to unpack each time it is opened.
// Unpacked once, the plain font is kept in a cache folder and opened from there in later runs.
class FontFileCache {
  public:
    // The file to open for `font`: its unpacked copy in `cacheDir` (made now when missing), or
    // `font` itself when it is not compressed, there is no folder or the copy cannot be made
    // (then said in *note, for the log). Safe on any thread.
    static std::string PlainFile(const std::string& font, const std::string& cacheDir, std::string* note);
    // A WOFF2 (or any font FreeType reads) as an sfnt (TrueType/OpenType) file; empty on failure.
    static std::string Unpack(const std::string& bytes);
};

} // namespace platform
