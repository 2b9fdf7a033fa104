#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Art.h"
#if QUIZ_HAS_SDL
#include <SDL_mixer.h>

#include "AudioDriverOverride.h"
#include "platform/sdl/SdlDeleter.h"
#endif

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(QUIZ_SOURCE_DIR) / "assets";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

TEST(ShippedArtTest, EverySpriteIsAnSvgDrawing) {
    for (const char* name : Art::Sprites) {
        SCOPED_TRACE(name);
        const std::string svg = ReadAll(kAssets / "sprites" / (std::string(name) + ".svg"));
        ASSERT_FALSE(svg.empty());
        EXPECT_EQ(svg.rfind("<svg", 0), 0u);
        // What the SVG loader cannot draw would silently go missing.
        for (const char* unsupported : {"<text", "<filter", "<mask", "<style", "<use", "<image"})
            EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported;
    }
}

TEST(ShippedArtTest, TheTitlesSpritesAreShippedSpritesEachOnce) {
    const std::set<std::string_view> shipped(Art::Sprites.begin(), Art::Sprites.end());
    std::set<std::string_view> seen;
    for (const char* name : Art::TitleSprites) {
        EXPECT_TRUE(shipped.count(name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
}

TEST(ShippedArtTest, EveryClipIsOneSmallMonoOggVorbisFile) {
    uintmax_t total = 0;
    for (const char* name : Art::Clips) {
        SCOPED_TRACE(name);
        // The game takes a WAV before an OGG of the same name: a leftover one would win.
        EXPECT_FALSE(fs::exists(kAssets / "sounds" / (std::string(name) + ".wav")));
        const std::string ogg = ReadAll(kAssets / "sounds" / (std::string(name) + ".ogg"));
        ASSERT_GE(ogg.size(), 58u);
        // First Ogg page (beginning of stream) holding the Vorbis identification header alone.
        EXPECT_EQ(ogg.substr(0, 4), "OggS");
        EXPECT_EQ(Le(ogg, 5, 1) & 0x02u, 0x02u);
        ASSERT_EQ(Le(ogg, 26, 1), 1u); // one segment
        const size_t id = 28;
        EXPECT_EQ(ogg.substr(id, 7), std::string("\x01vorbis", 7));
        EXPECT_EQ(Le(ogg, id + 7, 4), 0u);      // Vorbis I
        EXPECT_EQ(Le(ogg, id + 11, 1), 1u);     // mono
        EXPECT_EQ(Le(ogg, id + 12, 4), 22050u); // sample rate
        total += ogg.size();
    }
    EXPECT_LT(total, 256u * 1024u);
}

#if QUIZ_HAS_SDL
// Decoded the way the game loads them, on SDL's dummy audio driver.
class ShippedClipsDecodedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        driver_ = std::make_unique<AudioDriverOverride>("dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        Mix_QuerySpec(&rate_, &format, &channels_);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        driver_.reset();
    }
    // Samples of the first channel.
    std::vector<Sint16> Decode(const std::string& clip) const {
        const std::string path = (kAssets / "sounds" / (clip + ".ogg")).string();
        const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(path.c_str()),
                                                                     Mix_FreeChunk);
        if (!chunk) {
            ADD_FAILURE() << clip << ": " << Mix_GetError();
            return {};
        }
        const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::vector<Sint16> out;
        for (size_t i = 0; i + channels_ <= chunk->alen / sizeof(Sint16); i += channels_)
            out.push_back(s[i]);
        return out;
    }
    int rate_ = 0, channels_ = 0;
    std::unique_ptr<AudioDriverOverride> driver_;
};

TEST_F(ShippedClipsDecodedTest, EveryClipDecodesToSound) {
    for (const char* name : Art::Clips) {
        SCOPED_TRACE(name);
        const std::vector<Sint16> pcm = Decode(name);
        ASSERT_GT(pcm.size(), static_cast<size_t>(rate_ / 50)); // longer than 20 ms
        int peak = 0;
        for (Sint16 v : pcm)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32768 / 4);
    }
}

TEST_F(ShippedClipsDecodedTest, MusicLoopIsSixteenBeatsAndWrapsWithoutAJump) {
    const std::vector<Sint16> pcm = Decode(Art::Music);
    ASSERT_FALSE(pcm.empty());
    // 16 beats at 120 per minute: exactly 8 s, give or take the resampler's edge.
    EXPECT_NEAR(static_cast<double>(pcm.size()), 8.0 * rate_, 2.0);
    // The step from the last sample into the first stays under 1% of full scale (a click is far more).
    EXPECT_LT(std::abs(pcm.back() - pcm.front()), 328);
}
#endif

} // namespace
