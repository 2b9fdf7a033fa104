#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Look.h"
#include "platform/web/WebFontMetrics.h"
#include "platform/web/WebSpriteCache.h"

namespace platform {

class Image;
class Label;
class ViewObject;

// Draws the shown scene tree on the page's canvas (#game) with Canvas 2D: the scene's layout over
// the whole canvas (the page gives the scene the canvas's shape, so it fills it; another shape is
// fitted whole), at the device's pixel ratio; objects in tree
// order, each object's image, then its label, then its children. Opacity of fade groups
// multiplies down the tree, scroll views clip their subtree, a pressed button is drawn darker
// and a button that is not interactable dimmed.
//
// Each frame the scene walk writes what it would draw into a flat list of numbers; the list
// goes to the browser in one call, and only when it differs from the last one drawn (or a sprite
// arrived, or the canvas changed size), so an idle screen costs a walk and a compare. Texts are
// handed over once and then named by id.
class WebRenderer {
  public:
    // assetBase: URL prefix of the site's assets, "assets/".
    explicit WebRenderer(std::string assetBase);

    // The canvas fills the viewport: cssWidth x cssHeight CSS px at `dpr` device px per CSS px
    // (insets of the safe area in CSS px; the scene keeps its content inside them).
    void Resize(float cssWidth, float cssHeight, float dpr, float safeTop, float safeRight, float safeBottom,
                float safeLeft);
    // Draws the scene; false when what it shows is exactly what was drawn last time (nothing done).
    bool Draw(const Scene& scene);
    // A point in CSS px from the canvas's top-left -> layout units (origin bottom left, y up).
    Vec2 CssToLayout(float x, float y) const;
    // The scene drawn at 1080x1920 into an offscreen canvas, as base64 PNG (for the driver).
    std::string ScreenshotPngBase64(const Scene& scene);
    // (Fonts that arrive late are measured afresh: labels laid out before are laid out again.)
    FontMetrics& Metrics() { return metrics_[metricsIndex_]; }
    // True once every sprite asked for so far has loaded or failed (the driver waits for it).
    bool AssetsSettled() const;

    static constexpr Color kBarColor = Color::Rgba8(12, 14, 24);
    static constexpr float kPressedShade = Look::kPressedShade;
    static constexpr float kDisabledAlpha = Look::kDisabledAlpha;
    // Frames a sprite must keep its drawn size to get a picture of exactly that size (a slow
    // tween holds one size for a frame or two).
    static constexpr unsigned long kSettleFrames = 6;

  private:
    // Where the layout sits on the output, in device pixels.
    struct Box {
        float scale = 0; // device pixels per layout unit
        float offsetX = 0, offsetY = 0;
        float width = 0, height = 0; // of the layout, in device pixels
        Vec2 reference{1080, 1920};
    };
    struct Frame {
        Affine2 toScreen;
        Vec2 min;
        Vec2 size;
    };
    struct Paint {
        float alpha = 1;
        float shade = 1;
    };

    static Box Fit(float x, float y, float w, float h, Vec2 reference);
    void Record(const Scene& scene, const Box& box, int width, int height, bool track);
    void DrawObject(const ViewObject& o, const Frame& parent, Paint paint);
    void DrawImage(const Image& image, const Frame& f, const Paint& paint);
    void DrawLabel(const Label& label, const Frame& f, const Paint& paint);
    // The canvas transform from a rectangle's own space (origin at its top-left corner, y down,
    // layout units) to device pixels.
    void PushTransform(const Frame& f, Vec2 lo, Vec2 hi);
    int TextId(const std::string& text);
    // Whether the image was drawn in the same colour, and at the same size, last frame: a steady
    // one is drawn from kept copies made for it, a changing one from nearby kept sizes.
    struct Steadiness {
        bool colour = true;
        bool size = true;
    };
    Steadiness Steady(const Image& image, const float* look);
    // Starts an op that covers the given device rectangle (grown to whole pixels).
    void BeginOp(float op);
    void SetOpBounds(size_t at, const float* corners, int count, float grow);
    // The device rectangle that covers every op that differs from the last frame's; false when
    // none does. `whole` when the frames cannot be matched op for op.
    bool Dirty(float* rect, bool* whole) const;

    WebSpriteCache sprites_;
    // Two sets, used in turn: a label keeps its layout until it is asked with other metrics.
    WebFontMetrics metrics_[2];
    int metricsIndex_ = 0;
    int generation_ = 0; // of the page's canvases and fonts, as last seen

    float cssWidth_ = 0, cssHeight_ = 0, dpr_ = 1;
    int width_ = 0, height_ = 0;   // the canvas in device pixels
    float safe_[4] = {0, 0, 0, 0}; // top, right, bottom, left in CSS px
    Box box_;
    const Box* recordBox_ = &box_;
    bool mustDraw_ = true; // the canvas was resized or cleared
    bool track_ = true;

    // What a frame draws, and where each of its ops starts.
    struct Recording {
        std::vector<float> data;
        std::vector<int> ops;
    };
    Recording current_;
    Recording last_;
    bool drawnOnce_ = false;

    std::unordered_map<std::string, int> textIds_;
    struct Seen {
        float look[5] = {}; // colour and raster size
        unsigned long frame = 0;
        unsigned long sizeSince = 0; // drawn at this size in every frame from this one on
    };
    std::unordered_map<const Image*, Seen> seen_;
    unsigned long frame_ = 1;
};

} // namespace platform
