#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "scene/Art.h"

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

TEST(ShippedArtTest, EveryClipIsSmallMonoSixteenBitWave) {
    uintmax_t total = 0;
    for (const char* name : Art::Clips) {
        SCOPED_TRACE(name);
        const fs::path p = kAssets / "sounds" / (std::string(name) + ".wav");
        const std::string wav = ReadAll(p);
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le(wav, 20, 2), 1u);     // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);     // mono
        EXPECT_EQ(Le(wav, 24, 4), 22050u); // sample rate
        EXPECT_EQ(Le(wav, 34, 2), 16u);    // bits per sample
        total += wav.size();
    }
    EXPECT_LT(total, 1024u * 1024u);
}

} // namespace
