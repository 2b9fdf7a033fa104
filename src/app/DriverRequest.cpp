/*
 * Turns one line of JSON into a typed request or a short reason for refusing it. Parse checks the
 * outer shape, looks the command up in a table that also lists its permitted fields, and then has
 * ReadFields fetch and range-check the values. The reads go through one Fields object, which
 * remembers the first problem and makes later reads come back empty. A request with a problem is
 * dropped whole, so callers do not see half-filled ones.
 */
#include "app/DriverRequest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;
using Command = DriverRequest::Command;

// Lists which fields are accepted, not which are required; that is decided in ReadFields.
struct CommandInfo {
    Command command;
    std::vector<std::string_view> fields; // besides "cmd"
};

// Built on the first call and shared afterwards. A new field has to be added here as well as in
// ReadFields, or Parse refuses it as unknown before it is read.
const std::map<std::string, CommandInfo, std::less<>>& Commands() {
    static const std::map<std::string, CommandInfo, std::less<>> table = {
        {"tree", {Command::Tree, {"under", "shown", "name"}}},
        {"click", {Command::Click, {"id", "path"}}},
        {"tap", {Command::Tap, {"x", "y"}}},
        {"key", {Command::Key, {"key"}}},
        {"step", {Command::Step, {"seconds", "frames"}}},
        {"wallclock", {Command::Wallclock, {"advance", "zone"}}},
        {"prefs", {Command::Prefs, {}}},
        {"log", {Command::Log, {}}},
        {"sounds", {Command::Sounds, {}}},
        {"links", {Command::Links, {}}},
        {"ads", {Command::Ads, {"rewarded", "appopen", "openfails"}}},
        {"review", {Command::Review, {"request", "launch"}}},
        {"appstate", {Command::AppState, {"state"}}},
        {"screen", {Command::Screen, {"width", "height", "top", "right", "bottom", "left", "sideways"}}},
        {"screenshot", {Command::Screenshot, {"file"}}},
        {"quit", {Command::Quit, {}}},
    };
    return table;
}

// Reads the fields of one request object; the first problem found is kept.
class Fields {
  public:
    // Only a reference to the object is kept, so the parsed JSON must outlive the reader.
    explicit Fields(const json& o) : o_(o) {}
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }
    bool Has(const char* name) const { return o_.contains(name); }

    // Whole numbers pass too: 5 and 5.5 are both accepted. An empty result means either an absent
    // optional field or a failure, and Ok() tells them apart.
    std::optional<double> Number(const char* name, bool required) {
        if (!Present(name, required)) return std::nullopt;
        const json& v = o_.at(name);
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            Fail(std::string("\"") + name + "\" must be a finite number");
            return std::nullopt;
        }
        return v.get<double>();
    }
    std::optional<std::int64_t> Integer(const char* name, bool required) {
        if (!Present(name, required)) return std::nullopt;
        const json& v = o_.at(name);
        // Tested first because the library counts unsigned values as integers too:
        // 9223372036854775808 would pass the next check and then not fit the signed result. A
        // value written as 5.0 is a floating-point number and is refused below.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            Fail(std::string("\"") + name + "\" is out of range");
            return std::nullopt;
        }
        if (!v.is_number_integer()) {
            Fail(std::string("\"") + name + "\" must be an integer");
            return std::nullopt;
        }
        return v.get<std::int64_t>();
    }
    std::optional<std::string> String(const char* name, bool required) {
        if (!Present(name, required)) return std::nullopt;
        const json& v = o_.at(name);
        if (!v.is_string()) {
            Fail(std::string("\"") + name + "\" must be a string");
            return std::nullopt;
        }
        return v.get<std::string>();
    }
    std::optional<bool> Bool(const char* name, bool required) {
        if (!Present(name, required)) return std::nullopt;
        const json& v = o_.at(name);
        if (!v.is_boolean()) {
            Fail(std::string("\"") + name + "\" must be true or false");
            return std::nullopt;
        }
        return v.get<bool>();
    }
    // A string that must be one of two words; true for the first.
    std::optional<bool> Choice(const char* name, const char* yes, const char* no, bool required) {
        // String has already recorded a missing or mistyped field, so an empty result needs no
        // message here.
        const auto s = String(name, required);
        if (!s) return std::nullopt;
        if (*s == yes) return true;
        if (*s == no) return false;
        Fail(std::string("\"") + name + "\" must be \"" + yes + "\" or \"" + no + "\"");
        return std::nullopt;
    }

  private:
    // The gate for all typed reads. After a failure it reports the field as absent, which stops
    // further reads. A field given as null counts as present and then fails its type check.
    bool Present(const char* name, bool required) {
        if (!Ok()) return false;
        if (o_.contains(name)) return true;
        if (required) Fail(std::string("missing \"") + name + "\"");
        return false;
    }

    const json& o_;
    std::string error_;
};

// Fills only the members that belong to the command; the rest keep their defaults. A value is
// stored after its range check, and Parse discards the request if a check failed.
void ReadFields(DriverRequest& r, Fields& f) {
    switch (r.command) {
    case Command::Click:
        r.id = f.Integer("id", false);
        r.path = f.String("path", false);
        // Equal answers mean that both fields were given or neither was; DriverSession::Target
        // relies on there being exactly one.
        if (f.Ok() && f.Has("id") == f.Has("path")) f.Fail("click needs either \"id\" or \"path\"");
        break;
    case Command::Tap:
        // Tests whether a number was read, not its value, so a coordinate of 0 is accepted.
        if (auto x = f.Number("x", true)) r.x = *x;
        if (auto y = f.Number("y", true)) r.y = *y;
        break;
    case Command::Key:
        if (auto k = f.String("key", true)) {
            // Must match the words handled in DriverSession::Dispatch, whose last branch takes
            // whatever is left as Enter: a word added only here would press Enter.
            static const char* const keys[] = {"back", "1", "2", "3", "o", "x", "enter", "tab", "shift+tab"};
            if (std::find(std::begin(keys), std::end(keys), *k) == std::end(keys))
                f.Fail("unknown key \"" + *k + "\"");
            else
                r.key = *k;
        }
        break;
    case Command::Step:
        if (f.Has("seconds") == f.Has("frames")) {
            f.Fail("step needs either \"seconds\" or \"frames\"");
        } else if (auto s = f.Number("seconds", false)) {
            // The limit is 216000 frames of 1/60 s, which is 3600 s. Seconds go to the nearest
            // whole frame: 0.5 gives 30, 0.01 (0.6 of a frame) gives 1, and 0.005 (0.3 of a frame)
            // gives 0.
            if (*s < 0 || *s > DriverRequest::kMaxFrames * DriverRequest::kFrame)
                f.Fail("\"seconds\" must be between 0 and 3600");
            else
                r.frames = static_cast<int>(std::lround(*s / DriverRequest::kFrame));
        } else if (auto n = f.Integer("frames", false)) {
            // Compared while still 64 bits wide, so the cast to int below cannot cut off a large
            // value.
            if (*n < 0 || *n > DriverRequest::kMaxFrames)
                f.Fail("\"frames\" must be between 0 and " + std::to_string(DriverRequest::kMaxFrames));
            else
                r.frames = static_cast<int>(*n);
        }
        break;
    case Command::Wallclock:
        // Required even when only the zone is to change; such a request passes 0.
        if (auto a = f.Number("advance", true)) {
            if (std::fabs(*a) > DriverRequest::kMaxWallclockJump)
                f.Fail("\"advance\" must stay within 100 years");
            else
                r.advance = *a;
        }
        if (auto z = f.Number("zone", false)) {
            // At most 50400 seconds either way, rounded to a whole second: 3600.4 becomes 3600.
            if (std::fabs(*z) > 14 * 3600)
                f.Fail("\"zone\" must be an offset from UTC of at most 14 hours");
            else
                r.zone = static_cast<int>(std::lround(*z));
        }
        break;
    case Command::Ads:
        r.rewardedFill = f.Choice("rewarded", "fill", "nofill", false);
        r.appOpenFill = f.Choice("appopen", "fill", "nofill", false);
        r.openFails = f.Bool("openfails", false);
        break;
    case Command::Review:
        r.reviewRequestOk = f.Choice("request", "ok", "error", false);
        r.reviewLaunchOk = f.Choice("launch", "ok", "error", false);
        break;
    case Command::AppState:
        if (auto b = f.Choice("state", "background", "foreground", true)) r.background = *b;
        break;
    case Command::Screen: {
        // The order is the index order of r.screen, which the session reads by number.
        const char* names[] = {"width", "height", "top", "right", "bottom", "left"};
        for (int i = 0; i < 6; ++i)
            if (auto v = f.Number(names[i], i < 2)) {
                // Width and height (i below 2) are required and must be at least 1; the insets may
                // be left out or be 0.
                if (*v < 0 || *v > 1e5 || (i < 2 && *v < 1))
                    f.Fail(std::string("\"") + names[i] + "\" is out of range");
                else
                    r.screen[i] = *v;
            }
        if (auto b = f.Bool("sideways", false)) r.sideways = *b;
        break;
    }
    case Command::Screenshot:
        if (auto file = f.String("file", true)) {
            // A zero byte would end the name early in C file functions, so "a\0b" is refused
            // rather than cut to "a".
            if (file->empty() || file->find('\0') != std::string::npos)
                f.Fail("\"file\" must be a file name");
            else
                r.file = *file;
        }
        break;
    case Command::Tree:
        r.under = f.String("under", false);
        if (auto shown = f.Bool("shown", false)) r.shownOnly = *shown;
        r.name = f.String("name", false);
        break;
    // Nothing to read: their field lists are empty, so Parse has already refused any extra field.
    case Command::Prefs:
    case Command::Log:
    case Command::Sounds:
    case Command::Links:
    case Command::Quit:
        break;
    }
}

} // namespace

std::optional<DriverRequest> DriverRequest::Parse(std::string_view line, std::string& error) {
    // Checked before parsing, so an oversized line costs no parsing work. A line of exactly
    // 1048576 bytes still passes.
    if (line.size() > kMaxLineBytes) {
        error = "request too long";
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const json o = json::parse(line, nullptr, false);
    if (o.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!o.is_object()) {
        error = "a request must be a JSON object";
        return std::nullopt;
    }
    const auto cmd = o.find("cmd");
    if (cmd == o.end() || !cmd->is_string()) {
        error = "missing \"cmd\"";
        return std::nullopt;
    }
    // Refers to the string inside `o` without copying it, and is used for the messages below while
    // `o` is alive.
    const auto& name = cmd->get_ref<const std::string&>();
    const auto info = Commands().find(name);
    if (info == Commands().end()) {
        error = "unknown cmd \"" + name + "\"";
        return std::nullopt;
    }
    // Unknown fields are refused: a misspelt field must not silently fall back to a default.
    for (const auto& [key, value] : o.items()) {
        if (key == "cmd") continue;
        bool known = false;
        for (const auto f : info->second.fields)
            known = known || key == f;
        if (!known) {
            error = "unknown field \"" + key + "\" for " + name;
            return std::nullopt;
        }
    }
    DriverRequest r;
    r.command = info->second.command;
    Fields fields(o);
    ReadFields(r, fields);
    if (!fields.Ok()) {
        error = fields.Error();
        return std::nullopt;
    }
    return r;
}
