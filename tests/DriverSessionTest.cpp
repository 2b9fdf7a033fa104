#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DriverSession.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "scene/Ui.h"

using nlohmann::json;
using platform::Engine;
using platform::ViewObject;

namespace {

// Takes the back key, and quits on it (as the game's ad controller does) or not.
class BackTaker : public platform::Component {
  public:
    bool quits = true;

  protected:
    void Update(float) override {
        if (Engine::Current().TakeBackKey() && quits) Engine::Current().Quit();
    }
};

class Ticker : public platform::Component {};

// A small screen: a button with a caption, nested fades, a rotated bar, a cover (hidden) and a
// delayed call at 2 s.
class DriverSessionTest : public ::testing::Test {
  protected:
    struct Counts {
        int presses = 0;
        int fired = 0;
    };

    std::unique_ptr<DriverSession> Make(bool backHandler = false, bool backQuits = true) {
        DriverSession::Setup setup;
        setup.build = [this, backHandler, backQuits](platform::Scene& scene) {
            auto panel = ViewObject::Create("Panel");
            panel->Rect().Stretch();
            Ui::AddImage(*panel, "", {1, 1, 1, 1});
            auto& button = Ui::Node(*panel, "button", {0.5f, 0.5f}, {0, 0}, {200, 100});
            Ui::AddImage(button, "", platform::Color::Rgba8(242, 68, 149)).raycastTarget = true;
            auto& sound = button.AddComponent<platform::SoundSource>();
            Ui::AddButton(button, "Fixture.OnPress(1)", [this, &sound] {
                ++counts.presses;
                sound.PlayOneShot("sfx/tap");
                platform::Log::Info("pressed");
                platform::Log::Error("pressed hard");
                Engine::Current().Prefs().SetInt("PRESSES", counts.presses);
                Engine::Current().Prefs().SetString("LAST", "button");
                Engine::Current().OpenLink("https://example.com/a");
            });
            Ui::AddCaption(button, "Go", 40, platform::Color::Rgba8(44, 55, 89));
            auto& faded = Ui::Node(*panel, "faded", {0, 1}, {150, -100}, {200, 100});
            Ui::AddFade(faded, 0.5f);
            auto& inner = Ui::Node(faded, "inner", {0.5f, 0.5f}, {0, 0}, {200, 100});
            Ui::AddFade(inner, 0.5f);
            Ui::AddImage(inner, "", {1, 1, 1, 1}).fillAmount = 0.25f;
            inner.Rect().rotation = 90;
            inner.AddComponent<Ticker>();
            auto& cover = Ui::Stretch(*panel, "cover");
            Ui::AddImage(cover, "", {0, 0, 0, 0.5f}).raycastTarget = true;
            cover.SetActive(false);
            if (backHandler) panel->AddChild("backHandler").AddComponent<BackTaker>().quits = backQuits;
            ViewObject& root = scene.AddRoot(std::move(panel));
            platform::Tweens::DelayedCall(root, 2.0, [this] { ++counts.fired; });
        };
        return std::make_unique<DriverSession>(std::move(setup));
    }

    static json Ask(DriverSession& s, const std::string& line) {
        const std::string reply = s.Handle(line);
        EXPECT_EQ(reply.find('\n'), std::string::npos);
        return json::parse(reply);
    }
    static json Node(DriverSession& s, const std::string& path) {
        const json tree = Ask(s, R"({"cmd":"tree"})");
        for (const auto& n : tree["nodes"])
            if (n["path"] == path) return n;
        ADD_FAILURE() << "no node " << path;
        return {};
    }

    Counts counts;
};

TEST_F(DriverSessionTest, TreeListsEveryObjectInTreeOrder) {
    auto s = Make();
    const json tree = Ask(*s, R"({"cmd":"tree"})");
    ASSERT_TRUE(tree["ok"]);
    std::vector<std::string> paths;
    for (const auto& n : tree["nodes"])
        paths.push_back(n["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Panel", "/Panel/button", "/Panel/button/text",
                                               "/Panel/faded", "/Panel/faded/inner", "/Panel/cover"}));

    const json button = tree["nodes"][1];
    EXPECT_EQ(button["name"], "button");
    EXPECT_EQ(button["rect"], json({440, 910, 200, 100}));
    EXPECT_EQ(button["color"], json({242, 68, 149, 255}));
    EXPECT_EQ(button["fill"], 1.0);
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(button["onClick"], json({"Fixture.OnPress(1)"}));
    EXPECT_EQ(button["components"], json::array());
    EXPECT_FALSE(button.contains("text"));

    const json caption = tree["nodes"][2];
    EXPECT_EQ(caption["text"], "Go");
    EXPECT_EQ(caption["color"], json({44, 55, 89, 255}));
    EXPECT_FALSE(caption.contains("fill"));
    EXPECT_FALSE(caption.contains("interactable"));

    // Rotated a quarter turn: the bounds stand upright. Fades multiply down the tree.
    const json inner = tree["nodes"][4];
    EXPECT_EQ(inner["rect"], json({100, 0, 100, 200}));
    EXPECT_EQ(inner["alpha"], 0.25);
    EXPECT_EQ(inner["fill"], 0.25);
    EXPECT_EQ(inner["components"], json({"Ticker"}));
    EXPECT_EQ(tree["nodes"][3]["alpha"], 0.5);

    const json cover = tree["nodes"][5];
    EXPECT_EQ(cover["active"], false);
    EXPECT_EQ(cover["shown"], false);
    EXPECT_EQ(cover["rect"], json({0, 0, 1080, 1920}));
    EXPECT_EQ(Node(*s, "/Panel/button/text")["shown"], true);
}

TEST_F(DriverSessionTest, EachLabelsLinesAreReportedInTheStringsOrder) {
    DriverSession::Setup setup;
    setup.build = [](platform::Scene& scene) {
        auto note = ViewObject::Create("note");
        note->Rect().sizeDelta = {260, 400};
        Ui::AddCaption(
            *note, "one two three \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D\nfour",
            60, platform::Color::Rgba8(0, 0, 0));
        scene.AddRoot(std::move(note));
    };
    DriverSession s(std::move(setup));
    // Hebrew comes in the string's order, not the drawn one.
    EXPECT_EQ(Node(s, "/note/text")["lines"], json({"one two", "three", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                                    "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", "four"}));
}

TEST_F(DriverSessionTest, TreeFiltersAndWhereEachLabelDraws) {
    auto s = Make();
    auto paths = [&](const std::string& request) {
        std::vector<std::string> out;
        const json reply = Ask(*s, request);
        for (const auto& n : reply["nodes"])
            out.push_back(n["path"]);
        return out;
    };
    using Paths = std::vector<std::string>;
    EXPECT_EQ(paths(R"({"cmd":"tree","under":"/Panel/faded"})"),
              (Paths{"/Panel/faded", "/Panel/faded/inner"}));
    EXPECT_EQ(paths(R"({"cmd":"tree","shown":true})"),
              (Paths{"/Panel", "/Panel/button", "/Panel/button/text", "/Panel/faded", "/Panel/faded/inner"}));
    EXPECT_EQ(paths(R"({"cmd":"tree","name":"text"})"), (Paths{"/Panel/button/text"}));
    EXPECT_EQ(paths(R"({"cmd":"tree","under":"/Panel/fa"})"), Paths{});

    // "Go" at 40 in the middle of its 200 x 100 button.
    const json caption = Ask(*s, R"({"cmd":"tree","name":"text"})")["nodes"][0];
    EXPECT_EQ(caption["fontSize"], 40);
    EXPECT_EQ(caption["cut"], false);
    EXPECT_EQ(caption["missingGlyphs"], 0);
    EXPECT_EQ(caption["lines"], json({"Go"}));
    const json& t = caption["textRect"];
    EXPECT_GT(t[2].get<double>(), 20);
    EXPECT_LT(t[2].get<double>(), 100);
    EXPECT_NEAR(t[0].get<double>() + t[2].get<double>() / 2, 540, 1);
    EXPECT_NEAR(t[1].get<double>() + t[3].get<double>() / 2, 960, 1);
    EXPECT_NEAR(t[3].get<double>(), 40 * 1.16, 10); // one line
}

TEST_F(DriverSessionTest, IdsStayWhileTheObjectExistsAndAreNeverReused) {
    auto s = Make();
    const json first = Node(*s, "/Panel/cover");
    const int coverId = first["id"];
    const int fadedId = Node(*s, "/Panel/faded")["id"];
    ViewObject* panel = s->Platform().GetScene().Find("/Panel");
    panel->Find("faded")->Destroy();
    ViewObject& added = panel->AddChild("added");
    s->Platform().RunFrames(1); // frees the destroyed object

    EXPECT_EQ(Node(*s, "/Panel/cover")["id"], coverId);
    const int addedId = Node(*s, "/Panel/added")["id"];
    EXPECT_GT(addedId, coverId);
    EXPECT_NE(addedId, fadedId);
    // Moving an object keeps its id.
    added.SetParent(*panel->Find("button"));
    EXPECT_EQ(Node(*s, "/Panel/button/added")["id"], addedId);

    const json stale = Ask(*s, R"({"cmd":"click","id":)" + std::to_string(fadedId) + "}");
    EXPECT_EQ(stale, json::parse(R"({"ok":false,"error":"unknown id )" + std::to_string(fadedId) + R"("})"));
}

TEST_F(DriverSessionTest, ClicksGoThroughTheNormalInputPath) {
    auto s = Make();
    const int buttonId = Node(*s, "/Panel/button")["id"];
    const std::string byId = R"({"cmd":"click","id":)" + std::to_string(buttonId) + "}";
    // The caption lies on top of the button but takes no touches itself.
    EXPECT_EQ(Ask(*s, byId), json::parse(R"({"ok":true,"hit":"/Panel/button","clicked":true})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"click","path":"/Panel/button/text"})")["clicked"], true);
    EXPECT_EQ(Ask(*s, R"({"cmd":"tap","x":540,"y":960})")["clicked"], true);
    EXPECT_EQ(counts.presses, 3);

    // Top-left origin: y = 100 is near the top of the screen, where nothing takes touches but the panel.
    EXPECT_EQ(Ask(*s, R"({"cmd":"tap","x":540,"y":100})"),
              json::parse(R"({"ok":true,"hit":null,"clicked":false})"));

    // A shown cover takes the touch; a disabled button ignores it.
    s->Platform().GetScene().Find("/Panel/cover")->SetActive(true);
    EXPECT_EQ(Ask(*s, byId), json::parse(R"({"ok":true,"hit":"/Panel/cover","clicked":false})"));
    s->Platform().GetScene().Find("/Panel/cover")->SetActive(false);
    s->Platform().GetScene().Find("/Panel/button")->GetComponent<platform::Button>()->interactable = false;
    EXPECT_EQ(Ask(*s, byId)["clicked"], false);
    EXPECT_EQ(counts.presses, 3);

    EXPECT_EQ(Ask(*s, R"({"cmd":"click","path":"/Panel/nothing"})"),
              json::parse(R"({"ok":false,"error":"no object at \"/Panel/nothing\""})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"click","path":"/"})")["ok"], false);
    EXPECT_EQ(Ask(*s, R"({"cmd":"click","id":999})")["error"], "unknown id 999");
}

TEST_F(DriverSessionTest, StepRunsWholeFramesOfVirtualTime) {
    auto s = Make();
    // The delayed call of 2 s fires in the 120th frame, not before.
    EXPECT_EQ(Ask(*s, R"({"cmd":"step","seconds":1.99})"),
              json::parse(R"({"ok":true,"frames":119,"time":1.983333})"));
    EXPECT_EQ(counts.fired, 0);
    EXPECT_EQ(Ask(*s, R"({"cmd":"step","frames":1})")["frames"], 120 - 119);
    EXPECT_EQ(counts.fired, 1);
    EXPECT_EQ(Ask(*s, R"({"cmd":"step","seconds":0})")["time"], 2.0);
}

TEST_F(DriverSessionTest, WallclockMovesBothWays) {
    auto s = Make();
    EXPECT_EQ(Ask(*s, R"({"cmd":"wallclock","advance":300})"),
              json::parse(R"({"ok":true,"now":"2026-03-14 09:05:00"})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"wallclock","advance":-3600})")["now"], "2026-03-14 08:05:00");
    Ask(*s, R"({"cmd":"step","seconds":1})");
    EXPECT_EQ(Ask(*s, R"({"cmd":"wallclock","advance":0})")["now"], "2026-03-14 08:05:01");
}

TEST_F(DriverSessionTest, RecordsAreReportedOnceEach) {
    auto s = Make();
    EXPECT_EQ(Ask(*s, R"({"cmd":"prefs"})"), json::parse(R"({"ok":true,"prefs":{}})"));
    Ask(*s, R"({"cmd":"click","path":"/Panel/button"})");
    EXPECT_EQ(Ask(*s, R"({"cmd":"prefs"})"),
              json::parse(R"({"ok":true,"prefs":{"LAST":"button","PRESSES":1}})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"log"})"),
              json::parse(
                  R"({"ok":true,"lines":[{"level":"info","text":"sound clip \"sfx/tap\" not found, skipped"},
                                                 {"level":"info","text":"pressed"},
                                                 {"level":"error","text":"pressed hard"}]})"));
    EXPECT_EQ(
        Ask(*s, R"({"cmd":"sounds"})"),
        json::parse(
            R"({"ok":true,"events":[{"source":"/Panel/button","clip":"sfx/tap","kind":"once"}],"paused":false})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"links"})"), json::parse(R"({"ok":true,"links":["https://example.com/a"]})"));
    // Since the last call: nothing new.
    EXPECT_EQ(Ask(*s, R"({"cmd":"log"})")["lines"], json::array());
    EXPECT_EQ(Ask(*s, R"({"cmd":"sounds"})")["events"], json::array());
    EXPECT_EQ(Ask(*s, R"({"cmd":"links"})")["links"], json::array());
}

TEST_F(DriverSessionTest, ServiceSettingsAndAppStateReachTheGame) {
    auto s = Make();
    EXPECT_EQ(Ask(*s, R"({"cmd":"ads","rewarded":"nofill","openfails":true})"),
              json::parse(R"({"ok":true,"rewarded":"nofill","appopen":"fill","openfails":true})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"ads","appopen":"nofill"})")["rewarded"], "nofill");
    EXPECT_EQ(Ask(*s, R"({"cmd":"review","request":"error"})"),
              json::parse(R"({"ok":true,"request":"error","launch":"ok"})"));
    const auto& script = s->Script();
    EXPECT_FALSE(script.rewardedFill);
    EXPECT_FALSE(script.appOpenFill);
    EXPECT_TRUE(script.openFails);
    EXPECT_FALSE(script.reviewRequestOk);
    EXPECT_TRUE(script.reviewLaunchOk);

    std::vector<platform::AppStateNotifier::State> seen;
    s->Platform().GetEngine().AppState().Subscribe([&](auto state) { seen.push_back(state); });
    EXPECT_EQ(Ask(*s, R"({"cmd":"appstate","state":"background"})"),
              json::parse(R"({"ok":true,"paused":true})"));
    EXPECT_EQ(Ask(*s, R"({"cmd":"appstate","state":"foreground"})"),
              json::parse(R"({"ok":true,"paused":false})"));
    EXPECT_EQ(seen, (std::vector{platform::AppStateNotifier::State::Background,
                                 platform::AppStateNotifier::State::Foreground}));
}

TEST_F(DriverSessionTest, BackKeyQuitsWhenTheGameQuitsOrNothingHandlesIt) {
    const struct {
        bool handler, quits, expectQuit;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        auto s = Make(c.handler, c.quits);
        const json reply = Ask(*s, R"({"cmd":"key","key":"back"})");
        EXPECT_EQ(reply, json({{"ok", true}, {"quit", c.expectQuit}})) << c.handler << c.quits;
        EXPECT_EQ(s->Finished(), c.expectQuit);
        EXPECT_EQ(s->Platform().GetEngine().Frame(), 1u);
    }
}

TEST_F(DriverSessionTest, QuitEndsTheSession) {
    auto s = Make();
    EXPECT_FALSE(s->Finished());
    EXPECT_EQ(Ask(*s, R"({"cmd":"quit"})"), json::parse(R"({"ok":true,"quit":true})"));
    EXPECT_TRUE(s->Finished());
    EXPECT_EQ(Ask(*s, R"({"cmd":"tree"})"), json::parse(R"({"ok":false,"error":"the game has quit"})"));
}

TEST_F(DriverSessionTest, MalformedRequestsAreAnsweredAndTheSessionGoesOn) {
    auto s = Make();
    for (const char* line : {"", "nonsense", "{\"cmd\":\"tree\"", R"({"cmd":"fly"})", R"({"cmd":"step"})",
                             "\xff\xfe", R"({"cmd":"click","path":"/\u00e9"})"}) {
        const json reply = Ask(*s, line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_TRUE(reply["error"].is_string()) << line;
    }
    EXPECT_EQ(Ask(*s, "{\"cmd\":\"step\",\"frames\":1}\r")["frames"], 1);
    EXPECT_FALSE(s->Finished());
}

TEST_F(DriverSessionTest, ScreenshotNeedsTheDesktopBackend) {
    auto s = Make();
    const std::string file = ::testing::TempDir() + "driver-shot.png";
    const json reply = Ask(*s, R"({"cmd":"screenshot","file":")" + file + "\"}");
#if QUIZ_HAS_SDL && __has_include("platform/sdl/SdlScreenshot.h")
    ASSERT_EQ(reply["ok"], true) << reply;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    std::remove(file.c_str());
#else
    EXPECT_EQ(reply["ok"], false);
#endif
}

TEST_F(DriverSessionTest, RunsTheComposedGame) {
    DriverSession s(DriverSession::Setup{nullptr, QUIZ_BINARY_DIR "/assets", {}});
    const json tree = Ask(s, R"({"cmd":"tree"})");
    std::set<std::string> roots;
    for (const auto& n : tree["nodes"])
        if (std::string(n["path"]).rfind('/') == 0) roots.insert(n["path"]);
    for (const char* root : {"/Canvas Manager", "/Main Canvas", "/Game Canvas"})
        EXPECT_TRUE(roots.count(root)) << root;
    // The answer keys reach the game through the same shortcuts as on the desktop.
    EXPECT_EQ(Ask(s, R"({"cmd":"key","key":"1"})")["clicked"], false); // no quiz on screen
    EXPECT_EQ(Ask(s, R"({"cmd":"key","key":"f5"})")["ok"], false);
    EXPECT_EQ(Ask(s, R"({"cmd":"step","seconds":1})")["ok"], true);
}

TEST_F(DriverSessionTest, TabMovesTheFocusOverTheTitlesButtonsAndEnterPressesIt) {
    DriverSession s(DriverSession::Setup{nullptr, QUIZ_BINARY_DIR "/assets", {}});
    Ask(s, R"({"cmd":"step","seconds":3.5})"); // after the opening
    const struct {
        const char* key;
        const char* focused;
    } keys[] = {{"tab", "/Main Canvas/playButtonObject"},
                {"tab", "/Main Canvas/levelsButton"},
                {"tab", "/Main Canvas/settingsButton"},
                {"shift+tab", "/Main Canvas/levelsButton"}};
    for (const auto& k : keys)
        EXPECT_EQ(Ask(s, std::string(R"({"cmd":"key","key":")") + k.key + R"("})")["focused"], k.focused)
            << k.key;
    EXPECT_EQ(Ask(s, R"({"cmd":"key","key":"enter"})")["clicked"], true);
    Ask(s, R"({"cmd":"step","seconds":1})");
    // The level list is open: the focus on the title's button beneath it has gone.
    EXPECT_EQ(Ask(s, R"({"cmd":"key","key":"tab"})")["focused"],
              "/Main Canvas/levelsPopupController/card/closeButton");
}

} // namespace
