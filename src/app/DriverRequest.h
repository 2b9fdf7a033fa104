#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One request of the test driver, read from one JSON line. Parsing checks everything a request
// carries (command, field names, types and ranges) so that the session only acts on sound requests.
class DriverRequest {
  public:
    enum class Command {
        Tree,
        Click,
        Tap,
        Key,
        Step,
        Wallclock,
        Prefs,
        Log,
        Sounds,
        Links,
        Ads,
        Review,
        AppState,
        Screen,
        Screenshot,
        Quit
    };

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMaxFrames = 60 * 60 * 60;                  // one step runs at most an hour
    static constexpr double kMaxWallclockJump = 100.0 * 366 * 86400; // seconds, either way
    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    Command command = Command::Tree;
    std::optional<std::int64_t> id;                           // click: the object's id ...
    std::optional<std::string> path;                          // ... or its path
    double x = 0, y = 0;                                      // tap: reference pixels, origin top left
    int frames = 0;                                           // step: whole frames of 1/60 s
    double advance = 0;                                       // wallclock: seconds, may be negative
    std::optional<int> zone;                                  // wallclock: the local zone's offset, seconds
    std::optional<bool> rewardedFill, appOpenFill, openFails; // ads: only the given ones change
    std::optional<bool> reviewRequestOk, reviewLaunchOk;      // review: likewise
    bool background = false;                                  // appstate
    double screen[6] = {1080, 1920, 0, 0, 0, 0};              // screen: width, height, insets t r b l
    bool sideways = false;                                    // screen: a phone on its side
    std::string file;                                         // screenshot
    std::string key = "back";                                 // key: back, 1, 2, 3, o, x, enter
    std::optional<std::string> under;                         // tree: only this object and below ...
    bool shownOnly = false;                                   // ... only shown objects ...
    std::optional<std::string> name;                          // ... only objects of this name

    // Reads one line. On failure returns nothing and sets `error` to a short reason.
    static std::optional<DriverRequest> Parse(std::string_view line, std::string& error);
};
