#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace platform;

namespace {

class SoundSourceTest : public ::testing::Test {
  protected:
    SoundSourceTest()
        : card(hp.GetScene().AddRoot(ViewObject::Create("Game Canvas")).AddChild("card")),
          source(card.AddComponent<SoundSource>()) {}

    // The recorded events as "kind source clip".
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : hp.Sounds().events)
            out.push_back(e.kind + " " + e.source + " " + e.clip);
        hp.Sounds().events.clear();
        return out;
    }

    HeadlessPlatform hp;
    ViewObject& card;
    SoundSource& source;
};

TEST_F(SoundSourceTest, OneShotsAreRecordedWithTheirSource) {
    source.PlayOneShot("sfx/correct");
    source.PlayOneShot("sfx/correct");
    source.PlayOneShot(""); // no clip set: nothing plays
    EXPECT_EQ(hp.Sounds().CountOnce("sfx/correct", "/Game Canvas/card"), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"once /Game Canvas/card sfx/correct",
                                                  "once /Game Canvas/card sfx/correct"}));
}

TEST_F(SoundSourceTest, OwnClipStartsAndStops) {
    source.clip = "music/bgm";
    source.loop = true;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop(); // already stopped: nothing more
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"start /Game Canvas/card music/bgm", "stop /Game Canvas/card "}));
}

TEST_F(SoundSourceTest, HidingTheObjectSilencesItAndAHiddenSourcePlaysNothing) {
    source.clip = "sfx/tick";
    source.Play();
    card.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot("sfx/correct");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"start /Game Canvas/card sfx/tick", "stop /Game Canvas/card "}));

    card.SetActive(true);
    source.PlayOneShot("sfx/wrong");
    card.Parent()->SetActive(false); // hiding an ancestor silences it too
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"once /Game Canvas/card sfx/wrong", "stop /Game Canvas/card "}));
}

TEST_F(SoundSourceTest, DestroyingTheObjectSilencesIt) {
    source.clip = "sfx/tick";
    source.Play();
    card.Destroy();
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"start /Game Canvas/card sfx/tick", "stop /Game Canvas/card "}));
    hp.RunFrames(1);
}

TEST_F(SoundSourceTest, SourceThatNeverPlayedSendsNothingWhenHidden) {
    card.SetActive(false);
    EXPECT_TRUE(hp.Sounds().events.empty());
}

} // namespace

TEST(SoundSourceAssets, AClipTheResourceFolderLacksIsSaidOnceAndTheRestStillPlays) {
    HeadlessPlatform hp(nullptr, QUIZ_ASSETS_DIR);
    auto& source = hp.GetScene().AddRoot(ViewObject::Create("Game Canvas")).AddComponent<SoundSource>();
    for (int i = 0; i < 3; ++i) {
        source.PlayOneShot("no_such_clip");
        source.PlayOneShot("card_next");
    }
    EXPECT_EQ(hp.Logs().Count("sound clip \"no_such_clip\" not found, skipped"), 1);
    EXPECT_EQ(hp.Logs().Count("sound clip \"card_next\" not found, skipped"), 0);
    EXPECT_EQ(hp.Sounds().CountOnce("card_next"), 3);
}
