#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/FileResources.h"
#include "platform/sdl/ReadableTexture.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSpriteCache.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The per-user cache of pictures that were slow to rasterise, read by the next run.
class SdlSpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sprite_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "assets" / "sprites");
        // Large and soft: slow enough to rasterise to be kept.
        std::ofstream(dir_ / "assets" / "sprites" / "sky.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><defs>)"
            << R"(<radialGradient id="g"><stop offset="0" stop-color="#fc8"/><stop offset="1" stop-color="#236"/>)"
            << R"svg(</radialGradient></defs><rect width="64" height="64" fill="url(#g)"/></svg>)svg";
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        renderer_.reset();
        fs::remove_all(dir_);
    }

    // The sky at 1200 pixels, through a new cache (as in a new run): its pixels and whether it is solid.
    std::vector<Uint8> Sky(bool* opaque) {
        const FileResources resources((dir_ / "assets").string());
        SdlSpriteCache sprites(renderer_.get(), resources);
        sprites.SetDiskCache((dir_ / "cache").string());
        const SdlSpriteCache::Texture t = sprites.Get("sky", 1200, 1200);
        SoftwareCompositor::Picture p;
        if (!t.texture || !ReadableTexture::Lock(t.texture, &p)) return {};
        std::vector<Uint8> pixels;
        for (int y = 0; y < p.height; ++y)
            pixels.insert(pixels.end(), p.pixels + y * p.pitch, p.pixels + y * p.pitch + p.width * 4);
        SDL_UnlockTexture(t.texture);
        *opaque = t.opaque;
        return pixels;
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir_ / "cache"))
            files.push_back(e.path());
        return files;
    }

    fs::path dir_;
    SdlPtr<SDL_Surface> target_;
    SdlPtr<SDL_Renderer> renderer_;
};

TEST_F(SdlSpriteCacheTest, AKeptPictureIsTheRasterisedOneAndADamagedOneIsMadeAgain) {
    bool opaque = false;
    const std::vector<Uint8> rasterised = Sky(&opaque);
    ASSERT_EQ(rasterised.size(), 1200u * 1200 * 4);
    EXPECT_TRUE(opaque);
    ASSERT_EQ(Kept().size(), 1u) << "kept once, with no part file beside it";
    const fs::path file = Kept()[0];

    bool keptOpaque = false;
    EXPECT_EQ(Sky(&keptOpaque), rasterised);
    EXPECT_TRUE(keptOpaque);

    for (const auto size : {std::uintmax_t{7}, fs::file_size(file) / 2}) {
        fs::resize_file(file, size); // cut short, as by a full disk or a killed run
        bool again = false;
        EXPECT_EQ(Sky(&again), rasterised) << size;
        EXPECT_TRUE(again);
        EXPECT_EQ(fs::file_size(file), 16 + rasterised.size()) << "written whole again";
    }
}

TEST_F(SdlSpriteCacheTest, ASteadyPictureDrawnInAnotherShapeIsRasterisedInThatShape) {
    // A disc: drawn 120 x 60 it is an ellipse, its middle row filled nearly to both ends.
    std::ofstream(dir_ / "assets" / "sprites" / "disc.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        << R"(<circle cx="32" cy="32" r="32" fill="#fff"/></svg>)";
    std::ofstream(dir_ / "assets" / "sprites" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
        << R"(<circle cx="32" cy="32" r="32" fill="#fff"/></svg>)";
    const FileResources resources((dir_ / "assets").string());
    struct Case {
        const char* sprite;
        bool changingSize;
        int width, height;
    };
    for (const Case& c :
         {Case{"disc", false, 120, 60}, Case{"disc", true, 120, 120}, Case{"square", false, 120, 120}}) {
        SdlSpriteCache sprites(renderer_.get(), resources);
        sprites.SetDiskCache((dir_ / "cache").string());
        SCOPED_TRACE(std::string(c.sprite) + (c.changingSize ? " changing size" : ""));
        const SdlSpriteCache::Texture t = sprites.Get(c.sprite, 120, 60, c.changingSize);
        ASSERT_TRUE(t.texture);
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
        SoftwareCompositor::Picture p;
        ASSERT_TRUE(ReadableTexture::Lock(t.texture, &p));
        const Uint8* middle = p.pixels + (p.height / 2) * p.pitch;
        EXPECT_GT(middle[6 * 4 + 3], 200) << "inside, near the left end";
        EXPECT_GT(middle[(p.width - 7) * 4 + 3], 200) << "inside, near the right end";
        SDL_UnlockTexture(t.texture);
        EXPECT_EQ(sprites.Get(c.sprite, 120, 60, c.changingSize).texture, t.texture) << "kept";
    }
}

} // namespace
