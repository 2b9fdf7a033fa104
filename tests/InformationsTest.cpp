/*
 * Checks the game's stored settings through static getters and setters that are handed no store.
 * Each test builds a HeadlessPlatform first, calls Informations, then compares the result with
 * what the platform's preferences hold under the same key. The expected values pin the stored
 * format and the defaults, so changing either breaks existing saves.
 */
#include <gtest/gtest.h>

#include "data/Constants.h"
#include "data/Informations.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/MemoryPreferences.h"

using platform::HeadlessPlatform;

TEST(Informations, AnEmptyStoreGivesAFreshInstall) {
    HeadlessPlatform hp;
    EXPECT_EQ(Informations::StageIndex(), 0);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_TRUE(Informations::IsPlayBGM());
    EXPECT_TRUE(Informations::IsPlaySFX());
    EXPECT_TRUE(hp.Prefs().All().empty()) << "reading writes nothing";
}

TEST(Informations, SwitchesAreStoredAsOneOrZero) {
    HeadlessPlatform hp;
    struct Case {
        const char* key;
        void (*set)(bool);
        bool (*get)();
    };
    for (const Case& c :
         {Case{Constants::IsPlayBGMKey, Informations::SetIsPlayBGM, Informations::IsPlayBGM},
          Case{Constants::IsPlaySFXKey, Informations::SetIsPlaySFX, Informations::IsPlaySFX}}) {
        SCOPED_TRACE(c.key);
        c.set(false);
        // The fallback 99 is neither 0 nor 1, so a setter that wrote nothing, or wrote under
        // another key, would show up here.
        EXPECT_EQ(hp.Prefs().GetInt(c.key, 99), 0);
        EXPECT_FALSE(c.get());
        c.set(true);
        EXPECT_EQ(hp.Prefs().GetInt(c.key, 99), 1);
        EXPECT_TRUE(c.get());
    }
}

TEST(Informations, OnlyAStoredOneReadsAsOn) {
    // On means exactly 1, not merely nonzero: 2, -1 and 100 read as off.
    for (int stored : {1, 0, 2, -1, 100}) {
        SCOPED_TRACE(stored);
        HeadlessPlatform hp;
        hp.Prefs().SetInt("PLAY_BGM", stored);
        hp.Prefs().SetInt("PLAY_SFX", stored);
        EXPECT_EQ(Informations::IsPlayBGM(), stored == 1);
        EXPECT_EQ(Informations::IsPlaySFX(), stored == 1);
    }
}

TEST(Informations, IntegersAreStoredUnchangedAndNeverCached) {
    struct Case {
        const char* key;
        void (*set)(int);
        int (*get)();
        int value;
    };
    // Values go in unclamped: 7 is above the fresh amount of 3, and -1 is below zero.
    for (const Case& c :
         {Case{"CURRENT_HEART_AMOUNT", Informations::SetHeartAmount, Informations::HeartAmount, 7},
          Case{"CURRENT_HEART_AMOUNT", Informations::SetHeartAmount, Informations::HeartAmount, -1},
          Case{"CURRENT_STAGE_INDEX", Informations::SetStageIndex, Informations::StageIndex, 1000},
          Case{"CURRENT_STAGE_INDEX", Informations::SetStageIndex, Informations::StageIndex, 3}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        HeadlessPlatform hp;
        c.set(c.value);
        EXPECT_EQ(hp.Prefs().GetInt(c.key, 12345), c.value);
        EXPECT_EQ(c.get(), c.value);
        hp.Prefs().SetInt(c.key, c.value + 1); // a write by anyone is seen by the next read
        EXPECT_EQ(c.get(), c.value + 1);
    }
}

TEST(Informations, SettersNeverFlush) {
    auto prefs = std::make_unique<platform::MemoryPreferences>();
    // Taken before the move, because hp owns the store afterwards; the pointer is good only while
    // hp lives.
    auto* store = prefs.get();
    HeadlessPlatform hp(std::move(prefs));
    Informations::SetStageIndex(1);
    Informations::SetHeartAmount(2);
    Informations::SetIsPlayBGM(false);
    Informations::SetIsPlaySFX(false);
    EXPECT_EQ(store->flushes, 0);
}
