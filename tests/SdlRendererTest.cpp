#include <gtest/gtest.h>

#include "ReferenceBoxes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "platform/render/Letterbox.h"
#include "platform/resources/FileResources.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

struct Rgb {
    int r, g, b;
};

// Pictures of small scenes, read back pixel by pixel in layout coordinates (y up).
class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sdl_renderer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "sprites");
        WriteSprite("white", R"(<rect width="64" height="64" fill="#fff"/>)");
        // Red outer 3/8 on every side, a white middle quarter.
        WriteSprite(
            "framed",
            R"(<rect width="64" height="64" fill="#f00"/><rect x="24" y="24" width="16" height="16" fill="#fff"/>)");
        // White at the centre fading out to a clear light blue rim.
        WriteSprite("soft", R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/>)"
                            R"(<stop offset="1" stop-color="#8cf" stop-opacity="0"/></radialGradient></defs>)"
                            R"svg(<circle cx="32" cy="32" r="32" fill="url(#g)"/>)svg");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteSprite(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / "sprites" / (name + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)" << body << "</svg>";
    }

    ViewObject& Backdrop() { return ReferenceBoxes::Backdrop(scene_); }
    static ViewObject& Box(ViewObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        return ReferenceBoxes::Box(parent, name, pos, size);
    }

    void Shoot() {
        const std::string file = (dir_ / "shot.png").string();
        std::string error;
        ASSERT_TRUE(SdlScreenshot::SavePng(scene_, FileResources(dir_.string()), file, &error)) << error;
        SdlPtr<SDL_Surface> loaded(IMG_Load(file.c_str()));
        ASSERT_TRUE(loaded);
        shot_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(shot_->w, 1080);
        ASSERT_EQ(shot_->h, 1920);
    }
    Rgb At(float x, float y) const {
        const int px = static_cast<int>(x), py = 1919 - static_cast<int>(y);
        const auto* p = static_cast<const Uint8*>(shot_->pixels) + py * shot_->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Rgb got, Rgb want, const std::string& what) {
        EXPECT_NEAR(got.r, want.r, 4) << what;
        EXPECT_NEAR(got.g, want.g, 4) << what;
        EXPECT_NEAR(got.b, want.b, 4) << what;
    }

    std::filesystem::path dir_;
    Scene scene_;
    SdlPtr<SDL_Surface> shot_;
};

TEST_F(SdlRendererTest, ImagesAreTintedFadedAndShowButtonState) {
    struct Case {
        const char* name;
        float x;
        Rgb want;
    };
    ViewObject& bg = Backdrop();
    auto place = [&](const char* name, float x) -> ViewObject& {
        return Box(bg, name, {x, 960}, {100, 100});
    };

    Case cases[] = {{"tinted sprite", 100, {255, 0, 0}},        {"plain rectangle", 250, {0, 0, 255}},
                    {"missing sprite", 400, {0, 255, 0}},       {"half faded", 550, {128, 128, 128}},
                    {"not interactable", 700, {153, 153, 153}}, {"pressed", 850, {209, 209, 209}}};
    {
        auto& i = place(cases[0].name, cases[0].x).AddComponent<Image>();
        i.sprite = "white";
        i.color = {1, 0, 0, 1};
    }
    place(cases[1].name, cases[1].x).AddComponent<Image>().color = {0, 0, 1, 1};
    {
        auto& i = place(cases[2].name, cases[2].x).AddComponent<Image>();
        i.sprite = "no_such_sprite";
        i.color = {0, 1, 0, 1};
    }
    {
        ViewObject& o = place(cases[3].name, cases[3].x);
        o.AddComponent<FadeGroup>().alpha = 0.5f;
        o.AddChild("inner").Rect().Stretch();
        o.Find("inner")->AddComponent<Image>().sprite = "white";
    }
    {
        ViewObject& o = place(cases[4].name, cases[4].x);
        o.AddComponent<Image>().sprite = "white";
        o.AddComponent<Button>().interactable = false;
    }
    {
        ViewObject& o = place(cases[5].name, cases[5].x);
        o.AddComponent<Image>().sprite = "white";
        o.AddComponent<Button>().pressed = true;
    }
    Shoot();
    for (const auto& c : cases)
        ExpectNear(At(c.x, 960), c.want, c.name);
    ExpectNear(At(175, 960), {0, 0, 0}, "between the boxes");
}

TEST_F(SdlRendererTest, RadialFillOfHalfATurnCoversTheSideItSweepsOver) {
    struct Case {
        Image::FillOrigin origin;
        bool clockwise;
        Vec2 filled; // direction from the centre that is covered; the opposite one is not
    };
    const Case cases[] = {
        {Image::FillOrigin::Bottom, true, {-1, 0}}, {Image::FillOrigin::Bottom, false, {1, 0}},
        {Image::FillOrigin::Top, true, {1, 0}},     {Image::FillOrigin::Left, true, {0, 1}},
        {Image::FillOrigin::Right, true, {0, -1}},  {Image::FillOrigin::Right, false, {0, 1}}};
    for (const auto& c : cases) {
        scene_.Root().Children().empty() ? void() : scene_.Root().Child(0)->Destroy();
        scene_.Sweep();
        ViewObject& bg = Backdrop();
        auto& img = Box(bg, "ring", {540, 960}, {400, 400}).AddComponent<Image>();
        img.sprite = "white";
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillAmount = 0.5f;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        Shoot();
        const std::string what =
            "origin " + std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw" : " ccw");
        ExpectNear(At(540 + c.filled.x * 150, 960 + c.filled.y * 150), {255, 255, 255},
                   what + " filled side");
        ExpectNear(At(540 - c.filled.x * 150, 960 - c.filled.y * 150), {0, 0, 0}, what + " empty side");
    }
}

TEST_F(SdlRendererTest, ScrollViewClipsItsContent) {
    ViewObject& view = Box(Backdrop(), "scroll", {540, 960}, {400, 400});
    view.AddComponent<ScrollView>();
    ViewObject& content = Box(view, "content", {0, 0}, {1000, 1000});
    content.Rect().anchoredPosition = {0, 0};
    content.AddComponent<Image>().sprite = "white";
    Shoot();
    ExpectNear(At(540, 960), {255, 255, 255}, "inside the view");
    ExpectNear(At(730, 1150), {255, 255, 255}, "inside, near the corner");
    ExpectNear(At(760, 960), {0, 0, 0}, "right of the view");
    ExpectNear(At(540, 1180), {0, 0, 0}, "above the view");
}

TEST_F(SdlRendererTest, NineSliceKeepsCornersAtTheirBorderSize) {
    ViewObject& bg = Backdrop();
    auto& sliced = Box(bg, "sliced", {540, 1300}, {600, 200}).AddComponent<Image>();
    sliced.sprite = "framed";
    sliced.sliceBorder = 50;
    Box(bg, "stretched", {540, 600}, {600, 200}).AddComponent<Image>().sprite = "framed";
    Shoot();
    // 240..840 wide: the frame is 50 units thick when sliced, 600 * 3/8 when stretched.
    ExpectNear(At(260, 1300), {255, 0, 0}, "sliced, in the border");
    ExpectNear(At(340, 1300), {255, 255, 255}, "sliced, past the border");
    ExpectNear(At(540, 1300), {255, 255, 255}, "sliced, centre");
    ExpectNear(At(340, 600), {255, 0, 0}, "stretched, same place");
}

TEST_F(SdlRendererTest, LabelsAreDrawnInTheirColourInsideTheirRectangle) {
    ViewObject& bg = Backdrop();
    auto& label = Box(bg, "label", {540, 960}, {800, 200}).AddComponent<Label>();
    label.text = "퀴즈 Quiz";
    label.fontSize = 100;
    label.color = {1, 0, 0, 1};
    label.bold = true;
    Shoot();
    int red = 0, other = 0;
    for (int y = 700; y < 1220; y += 2)
        for (int x = 0; x < 1080; x += 2) {
            const Rgb p = At(static_cast<float>(x), static_cast<float>(y));
            const bool inside = x >= 140 && x < 940 && y >= 860 && y < 1060;
            if (p.r > 200 && p.g < 40 && p.b < 40)
                inside ? ++red : ++other;
            else if (p.g > 40)
                ++other;
        }
    EXPECT_GT(red, 500);
    EXPECT_EQ(other, 0);
}

TEST_F(SdlRendererTest, WritingToAMissingFolderFailsWithAReason) {
    Backdrop();
    std::string error;
    EXPECT_FALSE(SdlScreenshot::SavePng(scene_, FileResources(dir_.string()),
                                        (dir_ / "no/such/dir/x.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SdlRendererTest, AnUnchangedSceneIsNotDrawnAgain) {
    ViewObject& bg = Backdrop();
    auto& label = Box(bg, "label", {540, 960}, {800, 200}).AddComponent<Label>();
    label.text = "3";
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ABGR8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const FileResources resources(dir_.string());
    SdlRenderer drawing(renderer.get(), resources);
    EXPECT_TRUE(drawing.Draw(scene_));
    EXPECT_FALSE(drawing.Draw(scene_));
    EXPECT_TRUE(drawing.Draw(scene_, true));
    label.text = "2";
    EXPECT_TRUE(drawing.Draw(scene_));
    EXPECT_FALSE(drawing.Draw(scene_));
    bg.Find("label")->Rect().anchoredPosition.x += 50;
    EXPECT_TRUE(drawing.Draw(scene_));
    bg.Find("label")->SetActive(false);
    EXPECT_TRUE(drawing.Draw(scene_));
    EXPECT_FALSE(drawing.Draw(scene_));
}

TEST_F(SdlRendererTest, KeptPixelsAreRedrawnOnlyAroundWhatChanged) {
    ViewObject& bg = Backdrop();
    Box(bg, "a", {100, 100}, {100, 100}).AddComponent<Image>().sprite = "white";
    Box(bg, "b", {980, 1820}, {100, 100}).AddComponent<Image>().sprite = "white";
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ABGR8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const FileResources resources(dir_.string());
    SdlRenderer drawing(renderer.get(), resources);
    drawing.SetKeepsPixels(true);
    ASSERT_TRUE(drawing.Draw(scene_));
    ASSERT_EQ(drawing.Drawn().size(), 1u); // the first frame: everything
    EXPECT_EQ(drawing.Drawn()[0].w, 1080);

    // Two changes far apart: two small rectangles, each around the old and new place.
    bg.Find("a")->Rect().anchoredPosition.x += 10;
    bg.Find("b")->GetComponent<Image>()->color = {1, 0, 0, 1};
    ASSERT_TRUE(drawing.Draw(scene_));
    ASSERT_EQ(drawing.Drawn().size(), 2u);
    for (const SDL_Rect& r : drawing.Drawn()) {
        EXPECT_LE(r.w, 115);
        EXPECT_LE(r.h, 105);
    }
    SDL_RenderPresent(renderer.get());
    SdlPtr<SDL_Surface> copy(SDL_ConvertSurfaceFormat(target.get(), SDL_PIXELFORMAT_RGBA32, 0));
    auto at = [&copy](int x, int y) { // layout coordinates
        const auto* p = static_cast<const Uint8*>(copy->pixels) + (1919 - y) * copy->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(55, 100).r, 0); // where "a" was
    EXPECT_EQ(at(155, 100).r, 255);
    EXPECT_EQ(at(980, 1820).g, 0); // "b" is red now
    EXPECT_FALSE(drawing.Draw(scene_));
}

TEST(SdlLetterbox, FitsTheLayoutAndMapsPointsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {{540, 960, 0.5f, 0, 0},    {1080, 1920, 1, 0, 0}, {1000, 960, 0.5f, 230, 0},
                          {540, 1200, 0.5f, 0, 120}, {1081, 1920, 1, 0, 0}, {2160, 1920, 1, 540, 0}};
    for (const auto& c : cases) {
        const Letterbox l = Letterbox::Fit(c.w, c.h, {1080, 1920});
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.offsetY, c.offsetY) << c.w << "x" << c.h;
        // The layout's top left is the picture's top left corner; y turns over.
        const Vec2 topLeft = l.ToPixels({0, 1920});
        EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
        EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
        const Vec2 bottomRight = l.ToPixels({1080, 0});
        EXPECT_FLOAT_EQ(bottomRight.y, c.offsetY + 1920 * c.scale);
        const Vec2 back = l.ToLayout(l.ToPixels({300, 500}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 500, 1e-3);
    }
    EXPECT_FLOAT_EQ(Letterbox::Fit(0, 0, {1080, 1920}).scale, 0);
}

} // namespace

TEST_F(SdlRendererTest, ASteadyColourBakedIntoTheSpriteDrawsTheSamePicture) {
    ViewObject& bg = Backdrop();
    bg.GetComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 1};
    auto& plain = Box(bg, "plain", {300, 300}, {64, 64}).AddComponent<Image>();
    plain.sprite = "soft";
    plain.color = {0.95f, 0.27f, 0.58f, 0.7f};
    auto& scaled = Box(bg, "scaled", {700, 900}, {333, 333}).AddComponent<Image>();
    scaled.sprite = "soft";
    scaled.color = {0.4f, 1, 0.8f, 1};
    auto& panel = Box(bg, "panel", {540, 1500}, {600, 200}).AddComponent<Image>();
    panel.sprite = "framed";
    panel.sliceBorder = 40;
    panel.color = {0.9f, 0.9f, 0.1f, 0.5f};
    auto& radial = Box(bg, "radial", {300, 1000}, {200, 200}).AddComponent<Image>();
    radial.sprite = "soft";
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillAmount = 0.6f;
    radial.color = {1, 0.5f, 0.2f, 0.9f};

    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const FileResources resources(dir_.string());
    SdlRenderer drawing(renderer.get(), resources);
    drawing.SetKeepsPixels(true);
    drawing.SetTarget(target.get());
    // Sizes settle over the first frames; a colour that changed since the last frame is modulated.
    Image* images[] = {&plain, &scaled, &panel, &radial};
    ASSERT_TRUE(drawing.Draw(scene_));
    for (Image* i : images)
        i->color.r -= 0.01f;
    ASSERT_TRUE(drawing.Draw(scene_));
    for (Image* i : images)
        i->color.r += 0.01f;
    ASSERT_TRUE(drawing.Draw(scene_, true));
    SDL_RenderPresent(renderer.get());
    const std::vector<Uint8> modulated(static_cast<const Uint8*>(target->pixels),
                                       static_cast<const Uint8*>(target->pixels) + target->pitch * target->h);
    EXPECT_FALSE(drawing.Draw(scene_)); // the same colours again: tinted copies, nothing to redraw
    ASSERT_TRUE(drawing.Draw(scene_, true));
    SDL_RenderPresent(renderer.get());
    const auto* now = static_cast<const Uint8*>(target->pixels);
    int differ = 0, most = 0;
    for (size_t i = 0; i < modulated.size(); ++i) {
        const int d = std::abs(now[i] - modulated[i]);
        differ += d != 0;
        most = std::max(most, d);
    }
    // SDL blends an unmodulated texture with its own rounding: at most a level off, where translucent.
    EXPECT_LE(most, 1) << differ << " channel values differ";
}

// The window draws most of a frame itself, straight into its pixels, and leaves the rest to SDL:
// both must show the same picture.
TEST_F(SdlRendererTest, DrawingInPlaceShowsWhatSdlDraws) {
    ViewObject& bg = Backdrop();
    bg.GetComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 1};
    auto add = [&bg](const std::string& sprite, Vec2 at, Vec2 size, Color color) -> Image& {
        auto& image =
            Box(bg, sprite + std::to_string(at.x) + std::to_string(at.y), at, size).AddComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    };
    add("soft", {300, 300}, {64, 64}, {0.95f, 0.27f, 0.58f, 0.7f});      // one to one, tinted
    add("soft", {700, 400}, {333, 217}, {1, 1, 1, 1});                   // scaled up
    add("white", {200, 700}, {90.5f, 41.25f}, {0.1f, 0.9f, 0.3f, 0.5f}); // off the pixel grid
    add("", {800, 700}, {300, 120}, {1, 0.5f, 0, 0.4f});                 // a plain rectangle
    add("framed", {540, 1100}, {700, 260}, {0.9f, 0.9f, 0.1f, 0.8f}).sliceBorder = 40;
    add("framed", {20, 1900}, {300, 150}, {1, 1, 1, 1});      // partly off the picture
    add("white", {-1400, 500}, {3000, 300}, {1, 1, 1, 0.3f}); // larger than the picture, mostly off it
    Image& mirrored = add("soft", {250, 1500}, {200, 200}, {1, 1, 1, 1});
    mirrored.Owner().Rect().scale = {-1.3f, 0.7f};
    ViewObject& faded = Box(bg, "faded", {800, 1500}, {300, 300});
    faded.AddComponent<FadeGroup>().alpha = 0.5f;
    auto& inner = Box(faded, "inner", {540, 960}, {250, 250}).AddComponent<Image>();
    inner.sprite = "framed";
    auto& label = Box(bg, "label", {540, 1800}, {900, 100}).AddComponent<Label>();
    label.text = "Five quizzes a stage";
    label.fontSize = 60;
    label.color = {1, 1, 1, 1};

    const FileResources resources(dir_.string());
    auto draw = [&](bool inPlace) {
        SdlPtr<SDL_Surface> target(
            SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
        SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
        {
            SdlRenderer drawing(renderer.get(), resources);
            if (inPlace) drawing.SetTarget(target.get());
            drawing.Draw(scene_, true);
            SDL_RenderPresent(renderer.get());
        }
        const auto* p = static_cast<const Uint8*>(target->pixels);
        return std::vector<Uint8>(p, p + target->pitch * target->h);
    };
    const std::vector<Uint8> sdl = draw(false), inPlace = draw(true);
    ASSERT_EQ(sdl.size(), inPlace.size());
    long total = 0, far = 0, channels = 0;
    for (size_t i = 0; i < sdl.size(); ++i) {
        if (i % 4 == 3) continue; // alpha
        const int d = std::abs(sdl[i] - inPlace[i]);
        total += d;
        far += d > 8;
        ++channels;
    }
    EXPECT_LT(static_cast<double>(total) / channels, 0.5) << "mean difference";
    EXPECT_LT(static_cast<double>(far) / channels, 0.002) << far << " channel values differ by more than 8";
}

TEST_F(SdlRendererTest, AChangeUnderASolidPartOfAPanelIsNotRedrawn) {
    WriteSprite("panel", R"(<rect width="64" height="64" rx="16" fill="#fff"/>)"); // clear corners
    ViewObject& bg = Backdrop();
    auto& ring = Box(bg, "ring", {540, 960}, {100, 100}).AddComponent<Image>();
    ring.sprite = "soft";
    auto& panel = Box(bg, "panel", {540, 960}, {600, 600}).AddComponent<Image>();
    panel.sprite = "panel";
    panel.sliceBorder = 20;
    SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()));
    const FileResources resources(dir_.string());
    SdlRenderer drawing(renderer.get(), resources);
    drawing.SetKeepsPixels(true);
    drawing.SetTarget(target.get());
    ASSERT_TRUE(drawing.Draw(scene_));

    ring.color = {1, 1, 1, 0.5f}; // wholly under the panel's solid middle
    EXPECT_FALSE(drawing.Draw(scene_));
    ring.Owner().Rect().anchoredPosition.x += 280; // out past the middle, into the rounded edge
    EXPECT_TRUE(drawing.Draw(scene_));
}
