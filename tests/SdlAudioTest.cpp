#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "AudioDriverOverride.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/SdlAudio.h"

using namespace platform;

namespace {

// SDL_mixer on SDL's dummy audio driver: it mixes like a device, without one.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sdl_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "sounds");
        WriteWav(dir_ / "sounds" / "beep.wav", 44100); // one second
    }
    void TearDown() override {
        driver_.reset();
        if (savedEnv_)
            setenv("SDL_AUDIODRIVER", savedEnv_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(dir_);
    }

    // The test's driver, with the environment naming the other one: the test's choice must win.
    void UseDriver(const char* driver) {
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) savedEnv_ = v;
        setenv("SDL_AUDIODRIVER", std::string(driver) == "dummy" ? "no_such_driver" : "dummy", 1);
        driver_ = std::make_unique<AudioDriverOverride>(driver);
    }

    static void WriteWav(const std::filesystem::path& p, std::uint32_t samples) {
        auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
        std::ofstream o(p, std::ios::binary);
        o << "RIFF";
        u32(o, 36 + samples * 2);
        o << "WAVEfmt ";
        u32(o, 16);
        u16(o, 1);
        u16(o, 1);
        u32(o, 44100);
        u32(o, 44100 * 2);
        u16(o, 2);
        u16(o, 16);
        o << "data";
        u32(o, samples * 2);
        for (std::uint32_t i = 0; i < samples; ++i)
            u16(o, static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
    }

    HeadlessPlatform hp_;
    std::filesystem::path dir_;
    std::optional<std::string> savedEnv_;
    std::unique_ptr<AudioDriverOverride> driver_;
};

TEST_F(SdlAudioTest, OneShotsAndOwnClipsPlayAndStopPerSource) {
    UseDriver("dummy");
    FileResources resources(dir_.string());
    SdlAudio audio(resources);
    ASSERT_TRUE(audio.Open());
    audio.StartLoop(1, "/music", "beep", true, 0.5f);
    audio.PlayOnce(2, "/button", "beep", 1);
    audio.PlayOnce(2, "/button", "beep", 1);
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio.StartLoop(1, "/music", "beep", true, 0.5f); // restarts on the same channel
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio.Stop(2, "/button");
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.PlayOnce(1, "/music", "beep", 1);
    audio.Stop(1, "/music"); // its own clip and its one-shots
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio.PlayOnce(3, "/x", "no_such_clip", 1);
    audio.PlayOnce(3, "/x", "no_such_clip", 1);
    // The engine says a missing clip (once); the device does not say it again.
    EXPECT_EQ(hp_.Logs().Count("sound clip \"no_such_clip\" not found, skipped"), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, OpenedInTheBackgroundASourcesClipStartsOnceLoaded) {
    UseDriver("dummy");
    FileResources resources(dir_.string());
    SdlAudio audio(resources);
    // The device opens only once asked to, so what comes before is before it is open, however fast
    // the machine.
    audio.OpenLater();
    audio.StartLoop(1, "/music", "beep", true, 0.5f);
    audio.StartLoop(2, "/other", "beep", true, 0.5f);
    audio.Stop(2, "/other");                 // stopped before it could start: it never plays
    audio.PlayOnce(3, "/button", "beep", 1); // a one-shot before the device is open: skipped
    audio.OpenInBackground();
    // However slow the device is to open, the frame after the thread is done plays the music.
    audio.Settle();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.Stop(1, "/music");
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndSaidOnce) {
    UseDriver("no_such_driver");
    FileResources resources(dir_.string());
    SdlAudio audio(resources);
    EXPECT_FALSE(audio.Open());
    audio.StartLoop(1, "/music", "beep", true, 1);
    audio.PlayOnce(1, "/music", "beep", 1);
    audio.Stop(1, "/music");
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(hp_.Logs().Contains("no audio device, playing silently"));
}

} // namespace
