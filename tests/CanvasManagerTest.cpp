#include "StageFixtures.h"

using namespace stagetest;

namespace {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;

int MusicEvents(const platform::RecordingAudio& audio, const std::string& kind) {
    int n = 0;
    for (const auto& e : audio.events)
        if (e.source == "/Canvas Manager" && e.kind == kind) ++n;
    return n;
}

TEST(CanvasManager, StartShowsTheMainScreenAndAppliesTheMusicSetting) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        QuizFolder folder;
        StageWorld w(folder);
        Informations::SetIsPlayBGM(musicOn);
        w.hp.RunFrames(1);
        EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
        EXPECT_FALSE(w.Find("/Game Canvas")->ActiveSelf());
        EXPECT_EQ(w.main->starts, 1);
        EXPECT_EQ(w.canvas->Owner().GetComponent<platform::SoundSource>()->IsPlaying(), musicOn);
        EXPECT_EQ(MusicEvents(w.hp.Sounds(), "start"), musicOn ? 1 : 0);
    }
}

TEST(CanvasManager, CheckBGMFollowsTheSetting) {
    QuizFolder folder;
    StageWorld w(folder);
    Informations::SetIsPlayBGM(false);
    w.hp.RunFrames(1);
    auto* music = w.canvas->Owner().GetComponent<platform::SoundSource>();
    Informations::SetIsPlayBGM(true);
    w.canvas->CheckBGM();
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_FALSE(w.hp.Sounds().events.empty());
    EXPECT_EQ(w.hp.Sounds().events.back().clip, "bgm_loop");
    w.canvas->CheckBGM(); // already playing: the loop is not restarted
    EXPECT_EQ(MusicEvents(w.hp.Sounds(), "start"), 1);
    Informations::SetIsPlayBGM(false);
    w.canvas->CheckBGM();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(MusicEvents(w.hp.Sounds(), "stop"), 1);
}

TEST(CanvasManager, SetBGMPlaysOnlyWhenAskedAndAllowed) {
    const struct {
        bool setting;
        bool isOn;
        bool playing;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        QuizFolder folder;
        StageWorld w(folder);
        Informations::SetIsPlayBGM(!c.setting); // start from the other state
        w.hp.RunFrames(1);
        Informations::SetIsPlayBGM(c.setting);
        w.canvas->SetBGM(c.isOn);
        EXPECT_EQ(w.canvas->Owner().GetComponent<platform::SoundSource>()->IsPlaying(), c.playing)
            << "setting " << c.setting << ", isOn " << c.isOn;
    }
}

TEST(CanvasManager, ShowGameWaitsForTheMainScreenToCloseAnimatedForPlayAndAtOnceForReview) {
    const struct {
        int stageIndex;
        int level;
        bool immediately;
    } cases[] = {{2, 2, false}, {2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ShowGame(" + std::to_string(c.level) + ")");
        QuizFolder folder;
        folder.WriteStages({1, 1, 1});
        StageWorld w(folder);
        Informations::SetStageIndex(c.stageIndex);
        w.hp.RunFrames(1);
        w.canvas->ShowGame(c.level);
        EXPECT_EQ(w.main->stops, std::vector<bool>{c.immediately});
        w.hp.RunFor(0.4 - kFrame);
        EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
        EXPECT_FALSE(w.Find("/Game Canvas")->ActiveSelf());
        EXPECT_FALSE(w.game->levelBox);
        w.hp.RunFrames(1);
        EXPECT_FALSE(w.Find("/Main Canvas")->ActiveSelf());
        EXPECT_TRUE(w.Find("/Game Canvas")->ActiveSelf());
        ASSERT_TRUE(w.game->levelBox);
        EXPECT_EQ(w.game->levelBox->levelText->text, std::to_string(c.level + 1));
    }
}

TEST(CanvasManager, SecondShowGameWhileTheMainScreenClosesIsIgnored) {
    QuizFolder folder;
    folder.WriteStages({1, 1});
    StageWorld w(folder);
    w.hp.RunFrames(1);
    w.canvas->ShowGame(0);
    w.hp.RunFor(0.2);
    w.canvas->ShowGame(0);
    EXPECT_EQ(w.main->stops.size(), 1u);
    w.hp.RunFor(0.2 + 2.7 + 0.2 + 0.2);
    EXPECT_EQ(w.Find("/Game Canvas/gamePanel")->ChildCount(), 1); // one stage: one card
    w.ExpectSlots(0);
    // Back on the main screen a new request goes through.
    w.game->FinishGame();
    w.hp.RunFor(0.4);
    w.canvas->ShowGame(0);
    EXPECT_EQ(w.main->stops.size(), 2u);
}

TEST(CanvasManager, ShowMainSwitchesAtOnceBecauseTheGameScreenNeedsNoClosing) {
    QuizFolder folder;
    folder.WriteStages({1});
    StageWorld w(folder);
    w.hp.RunFrames(1);
    w.canvas->ShowGame(0);
    w.hp.RunFor(0.4);
    ASSERT_TRUE(w.Find("/Game Canvas")->ActiveSelf());
    int called = 0;
    w.game->StopCanvas([&] { ++called; });
    EXPECT_EQ(called, 1);
    w.game->StopCanvas(nullptr); // nothing to call
    w.canvas->ShowMain();
    EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
    EXPECT_FALSE(w.Find("/Game Canvas")->ActiveSelf());
    EXPECT_EQ(w.main->starts, 2);
}

} // namespace
