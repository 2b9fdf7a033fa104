/*
 * Checks that a packed font is turned into a plain file in a cache folder and that text looks the
 * same from either. The fixture supplies the packed font and a folder path of its own for each
 * test, and starts SDL_ttf. The tests then cover reuse of the unpacked copy, the cases where the
 * given path comes back unchanged, and recovery through the text cache when the copy is damaged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/resources/FileResources.h"
#include "platform/sdl/FontFileCache.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlTextCache.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FontFileCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = std::string(QUIZ_ASSETS_DIR) + "/fonts/NanumGothic.woff2";
        if (!fs::exists(font_)) GTEST_SKIP() << "the fonts are shipped unpacked in this build";
        // Only the path is made here, not the folder: the first test hands it over before it
        // exists.
        dir_ = fs::temp_directory_path() /
               ("font_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(TTF_Init(), 0);
    }
    // Runs after a skipped SetUp too, when dir_ is still empty and SDL_ttf may not have been
    // started, hence both checks.
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
        if (TTF_WasInit()) TTF_Quit();
    }

    std::string font_;
    fs::path dir_;
};

TEST_F(FontFileCacheTest, ACompressedFontIsUnpackedOnceAndDrawsTheSameText) {
    std::string note;
    const std::string plain = FontFileCache::PlainFile(font_, dir_.string(), &note);
    EXPECT_TRUE(note.empty()) << note;
    ASSERT_NE(plain, font_);
    EXPECT_EQ(fs::path(plain).extension(), ".ttf");
    // An unchanged write time after the second call shows that the copy was reused, not written
    // again with the same content.
    const auto written = fs::last_write_time(plain);
    EXPECT_EQ(FontFileCache::PlainFile(font_, dir_.string(), &note), plain);
    EXPECT_EQ(fs::last_write_time(plain), written) << "unpacked again";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "a part file was left";

    // Both fonts are closed when the test body ends, before TearDown shuts SDL_ttf down.
    SdlPtr<TTF_Font> packed(TTF_OpenFont(font_.c_str(), 40)), unpacked(TTF_OpenFont(plain.c_str(), 40));
    ASSERT_TRUE(packed && unpacked) << TTF_GetError();
    for (const char* text : {"Five quizzes a stage. How far can you go?", "난이도 12", "시간초과 (04:56)"}) {
        SdlPtr<SDL_Surface> a(TTF_RenderUTF8_Blended(packed.get(), text, {255, 255, 255, 255}));
        SdlPtr<SDL_Surface> b(TTF_RenderUTF8_Blended(unpacked.get(), text, {255, 255, 255, 255}));
        ASSERT_TRUE(a && b) << text;
        ASSERT_EQ(a->w, b->w) << text;
        ASSERT_EQ(a->h, b->h) << text;
        // Rows are compared one at a time, at 4 bytes a pixel, because the pitch may include
        // padding whose bytes mean nothing.
        for (int y = 0; y < a->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                  static_cast<Uint8*>(b->pixels) + y * b->pitch,
                                  static_cast<size_t>(a->w) * 4),
                      0)
                << text << ", row " << y;
    }
}

TEST_F(FontFileCacheTest, WithoutAFolderOrACompressedFontTheFontIsOpenedAsItIs) {
    std::string note;
    EXPECT_EQ(FontFileCache::PlainFile(font_, "", &note), font_);
    const std::string ttf = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    EXPECT_EQ(FontFileCache::PlainFile(ttf, dir_.string(), &note), ttf);
    fs::create_directories(dir_);
    const std::string junk = (dir_ / "junk.woff2").string();
    // The text starts with the WOFF2 signature but no font follows. The temporary stream closes at
    // the end of this statement, so the bytes are on disk before the file is read.
    std::ofstream(junk) << "wOF2 but not really";
    EXPECT_EQ(FontFileCache::PlainFile(junk, (dir_ / "cache").string(), &note), junk);
    EXPECT_NE(note.find("could not be unpacked"), std::string::npos) << note;
}

TEST_F(FontFileCacheTest, ADamagedUnpackedCopyIsMadeAgain) {
    const std::string plain = FontFileCache::PlainFile(font_, (dir_ / "font-cache").string(), nullptr);
    ASSERT_NE(plain, font_);
    fs::resize_file(plain, 1000); // cut short, as by a full disk
    // A software renderer draws into this surface, so no window is needed; the surface is declared
    // first to outlive it.
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const FileResources resources(QUIZ_ASSETS_DIR);
    {
        // It must get the same cache folder as above to come upon the shortened copy. The inner
        // scope ends it before its renderer.
        SdlTextCache texts(renderer.get(), resources, (dir_ / "font-cache").string());
        const auto& runs = texts.Line("난이도 3", false, false);
        ASSERT_EQ(runs.size(), 1u);
        const SdlTextCache::Text text = texts.Get(runs[0].run, false, 40);
        EXPECT_TRUE(text.texture);
        EXPECT_GT(text.width, 60);
    }
    // The file was cut to 1000 bytes, so this size shows it was written anew at the same path.
    EXPECT_GT(fs::file_size(plain), 1'000'000u);
}

} // namespace
