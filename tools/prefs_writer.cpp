// Writes preferences without end, for the kill test: prefs_writer PATH
//
// Carries on from the file it finds: round n stores the text of n (see Text below), then n as
// "counter", each a whole-file save of its own. After loading it prints "ready" on standard
// output, so the test knows the next instant falls inside the write loop. It stops only when killed.
#include <cstdio>
#include <string>

#include "platform/prefs/JsonFilePreferences.h"

namespace {

// The string stored with counter n; long enough that a save takes more than one small write.
std::string Text(int n) {
    return "round " + std::to_string(n) + " " + std::string(static_cast<std::size_t>(200 + n % 50), 'x');
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer PATH\n");
        return 2;
    }
    platform::JsonFilePreferences prefs(argv[1]);
    std::puts("ready");
    std::fflush(stdout);
    for (int n = prefs.GetInt("counter", 0) + 1;; ++n) {
        prefs.SetString("text", Text(n));
        prefs.SetInt("counter", n);
    }
}
