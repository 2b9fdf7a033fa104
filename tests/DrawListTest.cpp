/*
 * Builds small scenes, records them as draw lists and checks the ops a backend would execute:
 * their order, fills, clips, rectangles, colours and raster sizes. Layout has y up and the output
 * has y down; at 1080x1920 one unit is one pixel, so device y is 1920 minus layout y. An op refers
 * to its points, quads or lines by first and count, which index arrays of the same list. The
 * recorder is kept between draws, and both the changed rectangles and the choice of raster size
 * depend on the frames it has already seen.
 */
#include <gtest/gtest.h>

#include "ReferenceBoxes.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/DrawListRecorder.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Look.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// Small scenes drawn on a 1080x1920 output (one device pixel a layout unit, y flipped), read as
// the draw list every backend executes.
class DrawListTest : public ::testing::Test {
  protected:
    // Of the three, just white is passed the extra true, and it is the sprite of the cover that
    // the redraw test treats as solid. The 2:1 shape of wide serves the proportion test.
    DrawListTest() : recorder_(1080, 1920) {
        recorder_.AddSprite("white", 64, 64, true);
        recorder_.AddSprite("soft", 64, 64);
        recorder_.AddSprite("wide", 200, 100);
    }
    // The backdrop draws an image of its own, which takes place 0 among the image ops; a test's
    // first picture is therefore at 1.
    ViewObject& Backdrop() { return ReferenceBoxes::Backdrop(scene_); }
    static ViewObject& Box(ViewObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        return ReferenceBoxes::Box(parent, name, pos, size);
    }
    static Image& Picture(ViewObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                          const std::string& sprite = "white") {
        auto& image = Box(parent, name, pos, size).AddComponent<Image>();
        image.sprite = sprite;
        return image;
    }
    const DrawList& Draw() {
        recorder_.Draw(scene_);
        return recorder_.List();
    }
    // The ops of one kind, in order.
    std::vector<DrawList::Op> Ops(DrawList::Kind kind) {
        std::vector<DrawList::Op> out;
        for (const auto& op : recorder_.List().ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }

    Scene scene_;
    DrawListRecorder recorder_;
};

TEST_F(DrawListTest, ARadialFanCoversTheSideItSweepsOver) {
    struct Case {
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        Vec2 filled; // layout direction from the centre that the fan covers
    };
    // Turning clockwise from the bottom goes up the left side, so half a turn covers {-1, 0}; a
    // quarter clockwise from the top covers the upper right, {1, 1}.
    const Case cases[] = {
        {Image::FillOrigin::Bottom, true, 0.5f, {-1, 0}}, {Image::FillOrigin::Bottom, false, 0.5f, {1, 0}},
        {Image::FillOrigin::Top, true, 0.5f, {1, 0}},     {Image::FillOrigin::Top, false, 0.5f, {-1, 0}},
        {Image::FillOrigin::Left, true, 0.5f, {0, 1}},    {Image::FillOrigin::Right, true, 0.5f, {0, -1}},
        {Image::FillOrigin::Top, true, 0.25f, {1, 1}},    {Image::FillOrigin::Top, false, 0.25f, {-1, 1}}};
    for (const auto& c : cases) {
        // The cases share one scene, so the last backdrop is destroyed and swept out first. Left
        // in, it would add its images to the count of 2 checked below.
        if (!scene_.Root().Children().empty()) scene_.Root().Child(0)->Destroy();
        scene_.Sweep();
        Image& ring = Picture(Backdrop(), "ring", {540, 960}, {400, 400});
        ring.fillMethod = Image::FillMethod::Radial360;
        ring.fillAmount = c.amount;
        ring.fillOrigin = c.origin;
        ring.fillClockwise = c.clockwise;
        const DrawList& list = Draw();
        const std::string what = "origin " + std::to_string(static_cast<int>(c.origin)) +
                                 (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
        const auto fans = Ops(DrawList::Kind::Image);
        ASSERT_EQ(fans.size(), 2u) << what;
        const DrawList::Op& fan = fans[1];
        ASSERT_EQ(fan.fill, DrawList::Fill::Radial) << what;
        ASSERT_GE(fan.count, 3) << what;
        // The mean of the rim, from the centre, in layout directions (own space has y down).
        const Vec2 centre = list.points[static_cast<size_t>(fan.first)];
        EXPECT_EQ(centre, (Vec2{200, 200})) << what;
        Vec2 mean;
        // Point 0 is the fan's centre, so the loop starts at 1 and divides by count - 1.
        // Subtracting p.y from the centre turns y upwards again, to match the directions in the
        // table.
        for (int i = 1; i < fan.count; ++i) {
            const Vec2 p = list.points[static_cast<size_t>(fan.first + i)];
            mean = mean + Vec2{p.x - centre.x, centre.y - p.y} * (1.f / static_cast<float>(fan.count - 1));
        }
        // The dot product measures how far the mean lies towards the expected side; a fan over the
        // opposite side gives a negative value.
        EXPECT_GT(mean.x * c.filled.x + mean.y * c.filled.y, 50) << what;
        // Half fans are symmetric about their axis, so the other coordinate averages out to 0. The
        // quarter cases have no zero in their direction and skip both checks.
        if (c.filled.x == 0) {
            EXPECT_NEAR(mean.x, 0, 1) << what;
        }
        if (c.filled.y == 0) {
            EXPECT_NEAR(mean.y, 0, 1) << what;
        }
    }
}

TEST_F(DrawListTest, ANineSliceKeepsItsCornersAtTheBorderCutOnWholeTexels) {
    Image& panel = Picture(Backdrop(), "panel", {540, 960}, {600, 200}, "soft");
    panel.sliceBorder = 50;
    const DrawList& list = Draw();
    const DrawList::Op op = Ops(DrawList::Kind::Image).at(1);
    ASSERT_EQ(op.fill, DrawList::Fill::Sliced);
    ASSERT_EQ(op.count, 9);
    // The nine quads run in rows from the top left: 0 is the first corner, 4 the middle and 8 the
    // last corner. With a border of 50, a 600x200 panel leaves a middle from 50 to 550 across and
    // from 50 to 150 down.
    const DrawList::Quad* q = list.quads.data() + op.first;
    EXPECT_EQ(q[0].lo, (Vec2{0, 0}));
    EXPECT_EQ(q[0].hi, (Vec2{50, 50}));
    // Cut at whole texels of its 133 px picture: 50 of them, near 3/8.
    EXPECT_EQ(q[0].uv1, (Vec2{50.f / 133, 50.f / 133}));
    EXPECT_EQ(q[4].lo, (Vec2{50, 50})); // the middle stretches
    EXPECT_EQ(q[4].hi, (Vec2{550, 150}));
    EXPECT_EQ(q[4].uv1, (Vec2{1 - 50.f / 133, 1 - 50.f / 133}));
    EXPECT_EQ(q[8].hi, (Vec2{600, 200}));
    // 50 px corners are 3/8 of a 133.3 px picture: made at 133, corners drawn one to one.
    EXPECT_EQ(op.raster, (Vec2{133, 133}));
    // The device rectangle: 240..840 across, 860..1060 down, and a pixel for filtering.
    EXPECT_EQ(op.bounds, (DeviceRect{239, 859, 841, 1061}));
}

TEST_F(DrawListTest, APictureKeepingItsProportionsFitsInsideOrCoversItsRectangle) {
    // A 200x100 picture in a 400x400 box.
    struct Case {
        bool cover;
        Vec2 size, uv0, uv1, raster;
    };
    // Fitting scales 200x100 by 2, the smaller of 400/200 and 400/100, and gives 400x200. Covering
    // scales it by 4 to 800x400, of which the box shows the middle 400 across: half the width, u
    // from 0.25 to 0.75.
    const Case cases[] = {
        {false, {400, 200}, {0, 0}, {1, 1}, {400, 200}},        // all of it, bands above and below
        {true, {400, 400}, {0.25f, 0}, {0.75f, 1}, {800, 400}}, // its middle, at the size it is drawn
    };
    for (const auto& c : cases) {
        if (!scene_.Root().Children().empty()) scene_.Root().Child(0)->Destroy();
        scene_.Sweep();
        Image& picture = Picture(Backdrop(), "picture", {540, 960}, {400, 400}, "wide");
        (c.cover ? picture.coverAspect : picture.preserveAspect) = true;
        const DrawList& list = Draw();
        const DrawList::Op op = Ops(DrawList::Kind::Image).at(1);
        const char* what = c.cover ? "cover" : "fit";
        EXPECT_EQ(op.size, c.size) << what;
        ASSERT_EQ(op.count, 1) << what;
        const DrawList::Quad& q = list.quads[static_cast<size_t>(op.first)];
        EXPECT_EQ(q.uv0, c.uv0) << what;
        EXPECT_EQ(q.uv1, c.uv1) << what;
        EXPECT_EQ(op.raster, c.raster) << what;
        // Nothing of it is drawn outside the box (a pixel more for filtering).
        EXPECT_TRUE((DeviceRect{339, 759, 741, 1161}).Contains(op.bounds)) << what;
    }
}

TEST_F(DrawListTest, AScrollViewClipsItsSubtree) {
    ViewObject& view = Box(Backdrop(), "scroll", {540, 960}, {400, 400});
    view.AddComponent<ScrollView>();
    Picture(view, "inside", {540, 960}, {1000, 1000});
    Picture(view, "outside", {1500, 960}, {100, 100}); // wholly beside the view
    const DrawList& list = Draw();
    using K = DrawList::Kind;
    std::vector<K> kinds;
    for (const auto& op : list.ops)
        kinds.push_back(op.kind);
    // Backdrop, clip, the inside picture, unclip. The picture beside the view gets no op at all.
    EXPECT_EQ(kinds, (std::vector<K>{K::Image, K::Clip, K::Image, K::Unclip}));
    const DeviceRect view_{340, 760, 740, 1160};
    EXPECT_EQ(list.ops[1].bounds, view_);
    EXPECT_EQ(list.ops[2].clip, view_);
    EXPECT_EQ(list.ops[0].clip, (DeviceRect{0, 0, 1080, 1920}));
    // The 1000-unit picture reaches past the view on all four sides, so what is seen of it is the
    // view's own rectangle.
    EXPECT_EQ(list.Seen(2), view_);
}

TEST_F(DrawListTest, FadeGroupsAndButtonsSetOpacityAndShade) {
    struct Case {
        const char* what;
        float fade;
        bool interactable, pressed;
        float alpha;
        int red;
    };
    // A press darkens the colour and leaves alpha alone, whereas fading and disabling act on alpha
    // and multiply: the last case expects 0.5 * kDisabledAlpha. The picture is white, so its red
    // shows the shade directly.
    const Case cases[] = {
        {"plain", 1, true, false, 1, 255},
        {"faded", 0.5f, true, false, 0.5f, 255},
        {"pressed", 1, true, true, 1, static_cast<int>(std::lround(255 * Look::kPressedShade))},
        {"disabled", 1, false, false, Look::kDisabledAlpha, 255},
        {"faded and disabled", 0.5f, false, false, 0.5f * Look::kDisabledAlpha, 255}};
    for (const auto& c : cases) {
        if (!scene_.Root().Children().empty()) scene_.Root().Child(0)->Destroy();
        scene_.Sweep();
        ViewObject& group = Box(Backdrop(), "group", {540, 960}, {400, 400});
        group.AddComponent<FadeGroup>().alpha = c.fade;
        auto& button = group.AddComponent<Button>();
        button.interactable = c.interactable;
        button.pressed = c.pressed;
        Picture(group, "face", {540, 960}, {100, 100});
        Draw();
        const auto images = Ops(DrawList::Kind::Image);
        ASSERT_EQ(images.size(), 2u) << c.what;
        EXPECT_NEAR(images[1].alpha, c.alpha, 1.f / 255) << c.what;
        EXPECT_EQ(images[1].r, c.red) << c.what;
    }
    // Works on the tree left by the last case, where the backdrop's image is the one that remains.
    scene_.Root().Child(0)->Find("group")->GetComponent<FadeGroup>()->alpha = 0;
    Draw();
    EXPECT_EQ(Ops(DrawList::Kind::Image).size(), 1u) << "a subtree faded out draws nothing";
}

TEST_F(DrawListTest, OnlyWhatChangedIsRedrawnAndAChangeUnderASolidCoverIsNot) {
    ViewObject& bg = Backdrop();
    Image& a = Picture(bg, "a", {100, 100}, {100, 100});
    Image& b = Picture(bg, "b", {980, 1820}, {100, 100});
    Image& under = Picture(bg, "under", {540, 960}, {100, 100}, "soft");
    Picture(bg, "cover", {540, 960}, {300, 300}); // solid, drawn later
    // Draw returns whether anything has to be repainted; this first frame is what the next one is
    // compared with.
    ASSERT_TRUE(recorder_.Draw(scene_));
    EXPECT_FALSE(recorder_.Draw(scene_)) << "an unchanged frame";

    // a spans x 50 to 150 and then 60 to 160, so both places together are 50 to 160, and one pixel
    // of margin makes 49 to 161. Its y of 100 becomes 1820 on the device, giving 1769 to 1871.
    a.Owner().Rect().anchoredPosition.x += 10;
    b.color = {1, 0, 0, 1};
    ASSERT_TRUE(recorder_.Draw(scene_));
    const auto& changed = recorder_.Changed();
    ASSERT_EQ(changed.size(), 2u) << "two changes far apart";
    EXPECT_EQ(changed[0], (DeviceRect{49, 1769, 161, 1871})) << "a's old and new place";
    EXPECT_EQ(changed[1], (DeviceRect{929, 49, 1031, 151}));
    EXPECT_FALSE(recorder_.Draw(scene_)) << "a colour held a frame longer draws the same";

    under.color = {1, 1, 1, 0.5f};
    EXPECT_FALSE(recorder_.Draw(scene_)) << "wholly under the solid cover";
    // The cover reaches from x 390 to 690. The small picture moves from 490..590 to 640..740, so
    // 50 pixels of it come out on the right.
    under.Owner().Rect().anchoredPosition.x += 150; // out past the cover's edge
    EXPECT_TRUE(recorder_.Draw(scene_));

    Picture(bg, "new", {300, 300}, {20, 20}).color = {0, 1, 0, 1};
    ASSERT_TRUE(recorder_.Draw(scene_));
    ASSERT_EQ(recorder_.Changed().size(), 1u) << "something appeared: around it alone";
    EXPECT_EQ(recorder_.Changed()[0], (DeviceRect{289, 1609, 311, 1631}));
}

TEST_F(DrawListTest, ASpriteIsRasterisedAtItsDrawnSizeFirstAndAgainOnceAChangingSizeHolds) {
    Image& pulse = Picture(Backdrop(), "pulse", {540, 960}, {100, 100}, "soft");
    auto raster = [&] { return Ops(DrawList::Kind::Image).at(1).raster; };
    Draw();
    EXPECT_EQ(raster(), (Vec2{100, 100})) << "first shown: its own size, not a rounded one";
    Draw();
    EXPECT_EQ(raster(), (Vec2{100, 100}));
    // A zoom: pictures a quarter octave apart serve (64 px times 2, then 2^(1/4) more).
    // Past the moving picture's largest, it is drawn scaled up from that until it holds.
    const std::pair<float, float> zoom[] = {{110, 128}, {120, 128}, {2000, 1024}, {130, 152}};
    // The sizes in use are 64 * 2^(n/4), and the next one up is taken: 110 and 120 give 128, while
    // 130 is past that and gives 152. The 2000 case stops at 1024.
    for (const auto& [side, picture] : zoom) {
        pulse.Owner().Rect().sizeDelta = {side, side};
        Draw();
        EXPECT_EQ(raster(), (Vec2{picture, picture})) << side;
    }
    // The zoom's last draw was the first at 130, so this makes kSettleFrames - 1 more with the
    // moving picture before the next frame switches.
    for (unsigned long held = 1; held < DrawListBuilder::kSettleFrames; ++held) {
        Draw();
        EXPECT_EQ(raster(), (Vec2{152, 152})) << "held " << held;
    }
    Draw();
    EXPECT_EQ(raster(), (Vec2{130, 130})) << "the size held: its own picture";
}

TEST_F(DrawListTest, ALabelIsATextRunPerLineFromItsLayout) {
    auto& label = Box(Backdrop(), "label", {540, 960}, {800, 200}).AddComponent<Label>();
    label.text = "Five quizzes";
    label.fontSize = 60;
    label.color = {1, 0.5f, 0, 1};
    const DrawList& list = Draw();
    const auto texts = Ops(DrawList::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const DrawList::Op& op = texts[0];
    EXPECT_EQ(op.size, (Vec2{800, 200}));
    // 0.5 * 255 is 127.5, rounded up to 128.
    EXPECT_EQ(op.g, 128);
    EXPECT_FLOAT_EQ(op.fontSize, 60);
    ASSERT_EQ(op.count, 1);
    const DrawList::Line& line = list.lines[static_cast<size_t>(op.first)];
    EXPECT_EQ(recorder_.Builder().Text(line.text), "Five quizzes");
    EXPECT_GT(line.baseline, 0);
    EXPECT_LT(line.baseline, 200);
    EXPECT_TRUE(op.bounds.Contains({140, 860, 940, 1060})) << "its box, and a reach for glyphs";
}

// Fonts that draw ASCII in face 1 and anything else in face 2, piece by piece.
class TwoFaces : public ApproxFontMetrics, public SpriteCatalog {
  public:
    // Cuts the text wherever bytes change between below 0x80 and the rest. In UTF-8 each byte of a
    // multi-byte character is 0x80 or more, so a character is never split. A piece holds its byte
    // range, its face and its width at size 1.
    void FacePieces(int, std::string_view utf8, bool bold, std::vector<FacePiece>& out) override {
        out.clear();
        for (size_t i = 0; i < utf8.size();) {
            const int face = static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
            size_t j = i + 1;
            while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) < 0x80 ? 1 : 2) == face)
                ++j;
            out.push_back({i, j, face, Width(utf8.substr(i, j - i), 1, bold)});
            i = j;
        }
    }
    Info Sprite(const std::string&) override { return {}; }
};

TEST_F(DrawListTest, ALineOfSeveralFacesIsSetPieceByPieceUnlessItReadsRightToLeft) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
        std::vector<int> faces;
    };
    // Left-to-right text comes out as one entry per face. Text with a right-to-left part stays a
    // single entry with face -1, because setting its pieces one after another from the left could
    // put them in the wrong order.
    const Case cases[] = {
        {"Greek \xCE\xB4\xCE\xAD", {"Greek ", "\xCE\xB4\xCE\xAD"}, {1, 2}},
        {"Latin", {"Latin"}, {1}},
        {"abc \xD7\xA9\xD7\x9C", {"abc \xD7\xA9\xD7\x9C"}, {-1}}, // the backend's bidi orders it
    };
    for (const Case& c : cases) {
        // Built directly and not through recorder_, so that TwoFaces can be passed in as both the
        // fonts and the sprite catalogue.
        Scene scene;
        auto& label = ReferenceBoxes::Box(ReferenceBoxes::Backdrop(scene), "label", {540, 960}, {800, 200})
                          .AddComponent<Label>();
        label.text = c.text;
        label.fontSize = 60;
        TwoFaces fonts;
        DrawListBuilder builder;
        DrawList list;
        builder.Build(scene, Letterbox::Fit(1080, 1920, scene.ReferenceSize()), 1080, 1920, fonts, fonts,
                      false, list);
        std::vector<std::string> pieces;
        std::vector<int> faces;
        for (const DrawList::Line& l : list.lines) {
            pieces.push_back(builder.Text(l.text));
            faces.push_back(l.face);
            EXPECT_FLOAT_EQ(l.baseline, list.lines[0].baseline) << c.text;
        }
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(faces, c.faces) << c.text;
        if (list.lines.size() == 2) {
            EXPECT_FLOAT_EQ(list.lines[1].x, list.lines[0].x + fonts.Width(c.pieces[0], 60, false))
                << "the second piece starts where the first ends";
        }
    }
}

TEST_F(DrawListTest, ASpriteStillLoadingIsLeftOutAndAMissingOneIsAPlainRectangle) {
    // The last argument marks the sprite as still loading; adding the name again below without it
    // makes the picture ready.
    recorder_.AddSprite("late", 64, 64, false, true);
    ViewObject& bg = Backdrop();
    Picture(bg, "late", {300, 300}, {100, 100}, "late");
    Picture(bg, "gone", {700, 300}, {100, 100}, "no such sprite");
    Draw();
    auto images = Ops(DrawList::Kind::Image);
    // These are the backdrop and the missing sprite's rectangle; late has no op yet.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].sprite, -1);
    recorder_.AddSprite("late", 64, 64);
    ASSERT_TRUE(recorder_.Draw(scene_));
    images = Ops(DrawList::Kind::Image);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(recorder_.Builder().SpriteName(images[1].sprite), "late");
    ASSERT_EQ(recorder_.Changed().size(), 1u) << "it arrived: around it alone";
    EXPECT_EQ(recorder_.Changed()[0], (DeviceRect{249, 1569, 351, 1671}));
}

} // namespace
