// The preferences file reader over any file content: it loads (or moves the file aside), reads and
// writes, and a fresh store then reads back exactly what the first one holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/prefs/JsonFilePreferences.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process for the file, removed at exit. Memory-backed where there is one: every
// save syncs the file to disk.
struct TempFolder {
    TempFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& Folder() {
    static const TempFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path path = Folder() / "prefs.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, platform::PreferencesStore::Value> expected;
    std::string aside;
    {
        platform::JsonFilePreferences prefs(path.string());
        for (const auto& [key, value] : prefs.All()) {
            (void)prefs.HasKey(key);
            (void)prefs.GetInt(key, -1);
            (void)prefs.GetString(key, "none");
        }
        (void)prefs.GetInt("CURRENT_STAGE_INDEX", 0);
        (void)prefs.GetString("LastChargeTime", "");
        prefs.SetInt("CURRENT_HEART_AMOUNT", static_cast<int>(size));
        prefs.SetString("LastChargeTime",
                        std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
        prefs.Flush();
        if (!prefs.CanKeepProgress()) __builtin_trap();

        // The second string may have held bytes that are not UTF-8: those are saved as replacement
        // characters, so only the rest is compared.
        expected = prefs.All();
        expected.erase("LastChargeTime");
        aside = prefs.AsideName();
    } // the next store may own the file once this one has let it go
    auto reread = platform::JsonFilePreferences(path.string()).All();
    reread.erase("LastChargeTime");
    if (reread != expected) __builtin_trap();
    // Set-aside files are never replaced: one a run would pile up.
    std::error_code ec;
    if (!aside.empty()) fs::remove(aside, ec);
    return 0;
}
