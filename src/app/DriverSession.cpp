/*
 * Runs the composed game without a window and answers requests about it. Handle parses a line,
 * lets Dispatch act on the platform and gathers the outcome in a Reply that becomes one JSON
 * object. Time moves only through requests that run frames or shift the wall clock. Some state
 * lasts between requests: the ids given out by Tree and used by Target, the keyboard focus, the ad
 * and review script, and the finished flag that ends the session.
 */
#include "app/DriverSession.h"

#include "app/KeyboardShortcuts.h"
#include "app/LanguageChoice.h"
#include "data/CSVReader.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/AdOverlay.h"
#include "scene/GameScene.h"

#if QUIZ_HAS_SDL
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlScreenshot.h"
// Selects both the font measurements in Metrics and the built-in way of saving a picture in
// Screenshot.
#define QUIZ_DRIVER_SCREENSHOTS 1
#else
#include "platform/text/ApproxFontMetrics.h"
#endif

using nlohmann::ordered_json;
using platform::ViewObject;

// Collects one answer. Handle uses the body only when the error is empty, so a command may fill
// fields first and still fail afterwards; the first reason given is kept.
struct DriverSession::Reply {
    ordered_json body = ordered_json::object();
    std::string error;
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }
};

namespace {

// Rounds to a multiple of `unit`, which keeps floating-point noise out of replies: 12.3456 with
// unit 0.01 gives 12.35.
double Round(double v, double unit) {
    return std::round(v / unit) * unit;
}

// Out-of-range values are clamped first, so 1.2 gives 255. A value of 0.5 makes 127.5 and rounds
// up to 128.
int Channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
}

ordered_json ColorJson(const platform::Color& c) {
    return ordered_json::array({Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)});
}

// Axis-aligned bounds of a rectangle of the object's own space once transformed, origin top left.
ordered_json RectJson(const ViewObject& o, float referenceHeight, platform::Vec2 min, platform::Vec2 size) {
    const auto r = o.Resolve();
    // All four corners are transformed, because under a rotation any of them can become the
    // outermost one.
    const platform::Vec2 corners[] = {min, min + platform::Vec2{size.x, 0}, min + platform::Vec2{0, size.y},
                                      min + size};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& c : corners) {
        const auto p = r.toScreen.Apply(c);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Scene y grows upwards while replies count from the top, so the upper edge y1 gives the
    // reported y. With a height of 1920, a box from 100 to 300 is reported at 1620 with height
    // 200.
    return ordered_json::array(
        {Round(x0, 0.01), Round(referenceHeight - y1, 0.01), Round(x1 - x0, 0.01), Round(y1 - y0, 0.01)});
}

ordered_json RectJson(const ViewObject& o, float referenceHeight) {
    const auto r = o.Resolve();
    return RectJson(o, referenceHeight, r.min, r.size);
}

// The value already holds local time, so it is formatted with gmtime_r, which adds no zone of the
// machine. Fractions are floored, so half a second before the epoch counts as the second before
// it, not as the epoch.
std::string FormatLocalTime(platform::LocalTime t) {
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
    std::tm tm{};
    if (!gmtime_r(&tt, &tm)) return "";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

} // namespace

// The overlays, language, motion setting and quiz file are put in place before the scene is built,
// so that building already finds them. Keep new settings above the build step.
DriverSession::DriverSession(Setup setup)
    : platform_(std::make_unique<platform::HeadlessPlatform>(std::move(setup.prefs), setup.resourcesDir)),
      backendMetrics_(std::move(setup.metrics)), screenshotPng_(std::move(setup.screenshotPng)) {
    // The simulated ads SDK and review service, scripted by "ads" and "review", shown as overlays.
    AdOverlay::Install(platform_->GetEngine(), script_);
    platform_->GetScene().SetLanguage(setup.language);
    platform_->GetEngine().Tweens().SetReducedMotion(setup.reducedMotion);
    // The quiz file of the language when there is one (the default one is read on first use).
    if (const std::string quizFile =
            LanguageChoice::QuizFile(platform_->GetEngine().Resources(), setup.language);
        quizFile != CSVReader::QuizFile) {
        // The reader is constructed before Adopt is called, so a file that makes the constructor
        // throw leaves the current reader untouched.
        try {
            CSVReader::Adopt(std::make_unique<CSVReader>(quizFile));
        } catch (const std::exception&) {
            // unreadable: the default file serves, as the game's own first use finds it
        }
    }
    // A caller can supply its own scene in place of the game's.
    if (setup.build)
        setup.build(platform_->GetScene());
    else
        GameScene::Build(platform_->GetScene());
}

DriverSession::~DriverSession() = default;

// Gives one reply for each line, also for bad requests and after the game has quit, so a client
// can pair them by order. A line that fails to parse changes nothing in the game.
std::string DriverSession::Handle(const std::string& line) {
    Reply reply;
    std::string_view text = line;
    // std::getline removes only the line feed, so a line ending in CR LF still carries the CR.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (finished_) {
        reply.Fail("the game has quit");
    } else if (auto request = DriverRequest::Parse(text, reply.error)) {
        // An exception becomes an error reply and the session goes on. Whatever the command
        // changed before the throw stays changed.
        try {
            Dispatch(*request, reply);
        } catch (const std::exception& e) {
            reply.Fail(std::string("failed: ") + e.what());
        }
        // The game can ask to quit during any command, not just "quit". This is checked after a
        // failed command too, although "quit" is added only to a successful reply.
        if (platform_->GetEngine().QuitRequested()) finished_ = true;
        if (finished_ && reply.error.empty()) reply.body["quit"] = true;
    }
    ordered_json out;
    out["ok"] = reply.error.empty();
    if (reply.error.empty())
        out.update(reply.body);
    else
        out["error"] = reply.error;
    // Game texts are not trusted to be valid UTF-8: a bad byte must not cost the reply.
    return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Assumes a request that Parse has accepted, so ranges and words are not checked again here.
void DriverSession::Dispatch(const DriverRequest& r, Reply& reply) {
    using Command = DriverRequest::Command;
    auto& engine = platform_->GetEngine();
    const float height = platform_->GetScene().ReferenceSize().y;
    switch (r.command) {
    case Command::Tree:
        Tree(r, reply);
        break;
    case Command::Click:
        // The object only supplies the point. The tap goes through the normal hit test there, so
        // "hit" may name a different object from the one asked for.
        if (ViewObject* o = Target(r, reply)) TapAt(platform::HeadlessPlatform::CentreOf(*o), reply);
        break;
    case Command::Tap:
        // Requests measure y from the top and the scene from the bottom: with a height of 1920, y
        // = 100 becomes 1820.
        TapAt({static_cast<float>(r.x), static_cast<float>(height - r.y)}, reply);
        break;
    case Command::Key:
        if (r.key == "back") {
            BackKey(reply);
        } else if (r.key == "tab" || r.key == "shift+tab") {
            focus_.Move(engine, r.key == "shift+tab");
            const platform::ViewObject* focused = focus_.Focused();
            reply.body["focused"] = focused ? ordered_json(focused->Path()) : ordered_json(nullptr);
        } else if (r.key == "enter" && focus_.Press(engine)) {
            // Enter goes to the focused control first; only if Press returns false does it reach
            // the shortcuts below.
            reply.body["clicked"] = true;
        } else {
            using Key = KeyboardShortcuts::Key;
            // The parser limits the words, so only "enter" can reach the last branch.
            const Key key = r.key == "1"   ? Key::One
                            : r.key == "2" ? Key::Two
                            : r.key == "3" ? Key::Three
                            : r.key == "o" ? Key::O
                            : r.key == "x" ? Key::X
                                           : Key::Enter;
            reply.body["clicked"] = KeyboardShortcuts::Press(engine, key);
        }
        break;
    case Command::Step: {
        // Taken beforehand so that the reply tells how many frames the engine really counted, not
        // how many were asked for.
        const auto before = engine.Frame();
        platform_->RunFrames(r.frames);
        // Done after the frames, since they may have changed the scene that the focus refers to.
        focus_.Update(engine);
        reply.body["frames"] = engine.Frame() - before;
        reply.body["time"] = Round(engine.Time(), 1e-6);
        break;
    }
    case Command::Wallclock:
        // Comes before the zone change, and the reply is made after both, so "now" shows their
        // combined effect.
        platform_->MoveWallClock(r.advance);
        // A daylight-saving change or a trip: the local time moves, the universal time does not.
        if (r.zone) platform_->Clock().SetZoneOffset(std::chrono::seconds(*r.zone));
        reply.body["now"] = FormatLocalTime(engine.Now());
        break;
    case Command::Prefs: {
        ordered_json prefs = ordered_json::object();
        // Visiting the variant stores each value in its own JSON type. The capture `k` is a plain
        // reference to `key`, because some compilers do not let a lambda capture a structured
        // binding directly.
        for (const auto& [key, value] : engine.Prefs().All())
            std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
        reply.body["prefs"] = std::move(prefs);
        break;
    }
    case Command::Log: {
        auto& lines = platform_->Logs().lines;
        ordered_json out = ordered_json::array();
        for (const auto& l : lines)
            out.push_back(
                {{"level", l.level == platform::LogSink::Level::Error ? "error" : "info"}, {"text", l.text}});
        // Reading empties the log, so the next "log" request returns only lines written since this
        // one.
        lines.clear();
        reply.body["lines"] = std::move(out);
        break;
    }
    case Command::Sounds: {
        auto& events = platform_->Sounds().events;
        ordered_json out = ordered_json::array();
        for (const auto& e : events)
            out.push_back({{"source", e.source}, {"clip", e.clip}, {"kind", e.kind}});
        // The events are drained like the log lines, whereas "paused" is a current state and is
        // reported each time.
        events.clear();
        reply.body["events"] = std::move(out);
        reply.body["paused"] = platform_->Sounds().paused;
        break;
    }
    case Command::Links: {
        auto& opened = platform_->Links().opened;
        reply.body["links"] = opened;
        // Cleared only after the links have been copied into the reply.
        opened.clear();
        break;
    }
    case Command::Ads:
        // The overlays were given this same script, so a change affects them from here on and
        // lasts until another request changes it. The reply lists all settings, so "ads" without
        // fields serves as a query.
        if (r.rewardedFill) script_.rewardedFill = *r.rewardedFill;
        if (r.appOpenFill) script_.appOpenFill = *r.appOpenFill;
        if (r.openFails) script_.openFails = *r.openFails;
        reply.body["rewarded"] = script_.rewardedFill ? "fill" : "nofill";
        reply.body["appopen"] = script_.appOpenFill ? "fill" : "nofill";
        reply.body["openfails"] = script_.openFails;
        break;
    case Command::Review:
        // Follows the pattern of "ads": absent fields leave the script alone, and the reply shows
        // the full state.
        if (r.reviewRequestOk) script_.reviewRequestOk = *r.reviewRequestOk;
        if (r.reviewLaunchOk) script_.reviewLaunchOk = *r.reviewLaunchOk;
        reply.body["request"] = script_.reviewRequestOk ? "ok" : "error";
        reply.body["launch"] = script_.reviewLaunchOk ? "ok" : "error";
        break;
    case Command::AppState:
        engine.AppState().Raise(r.background ? platform::AppStateNotifier::State::Background
                                             : platform::AppStateNotifier::State::Foreground);
        reply.body["paused"] = engine.GameTimeHeld();
        break;
    case Command::Screen: {
        // The layout on a screen of this shape (until then the reference view, 1080 x 1920).
        auto f = [&r](int i) { return static_cast<float>(r.screen[i]); };
        platform::Scene& scene = platform_->GetScene();
        // Insets and the sideways flag are not carried over from an earlier "screen" request:
        // fields left out are back at 0 and false.
        scene.SetScreen(
            platform::ScreenArea::Fit(f(0), f(1), scene.BaseSize(), {f(2), f(3), f(4), f(5)}, r.sideways));
        // Read back after the change, so the reply shows the fitted layout rather than the numbers
        // sent.
        const platform::ScreenArea& s = scene.Screen();
        reply.body["size"] = {s.size.x, s.size.y};
        reply.body["safe"] = {s.safe.top, s.safe.right, s.safe.bottom, s.safe.left};
        break;
    }
    case Command::Screenshot:
        Screenshot(r.file, reply);
        break;
    case Command::Quit:
        finished_ = true;
        break;
    }
}

// A supplied source comes first and is asked on each call. Otherwise the metrics are created when
// first needed and kept for the session, so a session that lays out no text does not open fonts
// for it.
platform::FontMetrics& DriverSession::Metrics() {
    if (backendMetrics_) return backendMetrics_();
    if (!metrics_) {
#ifdef QUIZ_DRIVER_SCREENSHOTS
        // Unpacked fonts are kept between runs: each opening of a compressed one unpacks it again.
        std::error_code ec;
        // The user id in the name keeps users who share a temporary directory apart. Failure to
        // find that directory is reported through `ec` instead of an exception.
        const auto cache =
            std::filesystem::temp_directory_path(ec) / ("quizgame-font-cache-" + std::to_string(getuid()));
        metrics_ = std::make_unique<platform::SdlFontMetrics>(platform_->GetEngine().Resources(),
                                                              ec ? std::string() : cache.string());
#else
        metrics_ = std::make_unique<platform::ApproxFontMetrics>();
#endif
    }
    return *metrics_;
}

// Walks the scene depth first and lists each parent before its children. The filters differ: a
// hidden object or an unrelated path ends the descent, while a name that does not match only
// leaves that object out.
void DriverSession::Tree(const DriverRequest& r, Reply& reply) {
    // Drops dead objects first, so the id tables do not grow with each screen the game has left.
    ids_.Prune();
    const float height = platform_->GetScene().ReferenceSize().y;
    ordered_json nodes = ordered_json::array();
    std::function<void(ViewObject&)> visit = [&](ViewObject& o) {
        // Nothing under a hidden object is shown either.
        if (r.shownOnly && !o.IsShown()) return;
        // Paths repeat (both cards of a stage share theirs): every object at `under` counts.
        bool inside = true;
        if (r.under) {
            const std::string path = o.Path();
            const std::string& u = *r.under;
            // The match must end at a path separator: "A/Card" covers "A/Card" and "A/Card/Title"
            // but not "A/Card2".
            inside = path.size() >= u.size() && path.compare(0, u.size(), u) == 0 &&
                     (path.size() == u.size() || path[u.size()] == '/');
            // Ancestors of `under` are not listed but must be walked to reach it: for "A/Card"
            // that is "A".
            const bool above =
                u.size() > path.size() && u.compare(0, path.size(), path) == 0 && u[path.size()] == '/';
            if (!inside && !above) return;
        }
        if (inside && (!r.name || o.Name() == *r.name)) {
            ordered_json n;
            // Ids are given out only here, so a click by id needs an earlier "tree" reply that
            // listed the object.
            n["id"] = ids_.IdOf(o);
            n["path"] = o.Path();
            n["name"] = o.Name();
            n["active"] = o.ActiveSelf();
            n["shown"] = o.IsShown();
            n["rect"] = RectJson(o, height);
            n["alpha"] = Round(platform::FadeGroup::EffectiveAlpha(o), 1e-4);
            ordered_json components = ordered_json::array();
            for (const auto& c : o.Components())
                if (!c->IsEngineComponent()) components.push_back(c->TypeName());
            n["components"] = std::move(components);
            const auto* label = o.GetComponent<platform::Label>();
            const auto* image = o.GetComponent<platform::Image>();
            if (label) {
                n["text"] = label->text;
                // Where the lines are drawn, laid out as a renderer lays them out.
                const auto box = o.Resolve();
                const platform::TextBlock& block = label->Layout(box.size, Metrics());
                // The block is placed downwards from the top of the box, while the object's own y
                // grows upwards, so its lower edge has to be worked out. With a box from 0 to 100,
                // rectY 10 and rectH 30, it is 100 - 10 - 30 = 60.
                const platform::Vec2 min{box.min.x + block.rectX,
                                         box.min.y + box.size.y - block.rectY - block.rectH};
                n["textRect"] = RectJson(o, height, min, {block.rectW, block.rectH});
                n["fontSize"] = Round(block.fontSize, 0.01);
                n["cut"] = block.cut;
                n["missingGlyphs"] = block.missingGlyphs;
                ordered_json lines = ordered_json::array();
                for (const auto& line : block.lines)
                    lines.push_back(line.text); // in the string's order, as laid out (bidi is the drawing's)
                n["lines"] = std::move(lines);
            }
            // On an object with both, the image's colour is reported and the label's is not.
            if (image)
                n["color"] = ColorJson(image->color);
            else if (label)
                n["color"] = ColorJson(label->color);
            if (image) n["fill"] = Round(image->fillAmount, 1e-4);
            if (const auto* button = o.GetComponent<platform::Button>()) {
                n["interactable"] = button->interactable;
                ordered_json handlers = ordered_json::array();
                for (const auto& h : button->Handlers())
                    handlers.push_back(h.name);
                n["onClick"] = std::move(handlers);
            }
            nodes.push_back(std::move(n));
        }
        for (const auto& ch : o.Children())
            visit(*ch);
    };
    // Starts below the root, so the root itself is not listed; Target refuses it as well.
    for (const auto& root : platform_->GetScene().Root().Children())
        visit(*root);
    reply.body["nodes"] = std::move(nodes);
}

// Returns null only after recording a reason, so callers just skip their action. Without an id the
// path is dereferenced unchecked, which is sound because the parser demands exactly one of the
// two.
ViewObject* DriverSession::Target(const DriverRequest& r, Reply& reply) {
    if (r.id) {
        ViewObject* o = ids_.Find(*r.id);
        if (!o) reply.Fail("unknown id " + std::to_string(*r.id));
        return o;
    }
    ViewObject* o = r.path->empty() ? nullptr : platform_->GetScene().Find(*r.path);
    if (o == &platform_->GetScene().Root()) o = nullptr;
    if (!o) reply.Fail("no object at \"" + *r.path + "\"");
    return o;
}

// Takes scene coordinates with y growing upwards. The object is looked up and its path stored
// before the tap, because the tap may move or remove it.
void DriverSession::TapAt(platform::Vec2 p, Reply& reply) {
    const ViewObject* hit = platform_->GetEngine().Input().HitTest(p);
    reply.body["hit"] = hit ? ordered_json(hit->Path()) : ordered_json(nullptr);
    reply.body["clicked"] = platform_->Tap(p);
}

void DriverSession::BackKey(Reply& reply) {
    // A back key that nothing in the scene took ends the driver, as it ends the game.
    platform_->GetEngine().PressBackKey();
    // The press is given one frame to be handled before the next line asks whether anything took
    // it. A back key therefore also advances the game by one frame.
    platform_->RunFrames(1);
    if (platform_->GetEngine().BackKeyUnhandled()) finished_ = true;
    reply.body["quit"] = finished_ || platform_->GetEngine().QuitRequested();
}

void DriverSession::Screenshot(const std::string& file, Reply& reply) {
    // A supplied picture source comes before the built-in one and puts its result into the reply
    // as "png"; the file name is not used then.
    if (screenshotPng_) {
        std::string png = screenshotPng_(platform_->GetScene());
        if (png.empty())
            reply.Fail("screenshot failed");
        else
            reply.body["png"] = std::move(png);
        return;
    }
#ifdef QUIZ_DRIVER_SCREENSHOTS
    std::string error;
    // The backend's own message is passed on when there is one, with a general text as fallback.
    if (!platform::SdlScreenshot::SavePng(platform_->GetScene(), platform_->GetEngine().Resources(), file,
                                          &error))
        reply.Fail(error.empty() ? "screenshot failed" : error);
    else
        reply.body["file"] = file;
#else
    (void)file;
    reply.Fail("screenshots need the desktop backend, which this build leaves out");
#endif
}
