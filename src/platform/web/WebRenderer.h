#pragma once
#include <string>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Vec2.h"
#include "platform/render/ChangeTracker.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/render/TopLayer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Look.h"
#include "platform/web/WebFontMetrics.h"
#include "platform/web/WebSpriteCache.h"

namespace platform {

// Draws the scene on the page's canvas (#game) with Canvas 2D by executing the frame's draw
// list (DrawListBuilder) in js/canvas.js: the scene's layout over the whole canvas (the page gives
// the scene the canvas's shape, so it fills it; another shape is fitted whole), at the device's
// pixel ratio. The list goes to the browser in one call as a flat list of numbers,
// with the rectangles that ChangeTracker found changed (only they are drawn again), and only
// when something changed, so an idle screen costs a walk and a compare. A large picture moving
// on top of everything is shown on a layer of the page's own that the browser moves and fades
// (TopLayer), so the canvas under it is not drawn again. Texts are handed over once and then
// named by id.
class WebRenderer : private SpriteCatalog {
  public:
    // assetBase: URL prefix of the site's assets, "assets/".
    explicit WebRenderer(std::string assetBase);

    // The canvas fills the viewport: cssWidth x cssHeight CSS px at `dpr` device px per CSS px
    // (insets of the safe area in CSS px; the scene keeps its content inside them).
    void Resize(float cssWidth, float cssHeight, float dpr, float safeTop, float safeRight, float safeBottom,
                float safeLeft);
    // Draws the scene; false when what it shows is exactly what was drawn last time (nothing done).
    bool Draw(const Scene& scene);
    // False while the canvas's worker has a frame to draw and another waiting: a frame now would
    // only pile up behind them, so the game waits for it (its frames then come at the pace the
    // canvas is drawn at).
    static bool CanvasReady();
    // Takes the top layer off the page (the game stops drawing: closed, or gone to another tab).
    void HideTop();
    // A point in CSS px from the canvas's top-left -> layout units (origin bottom left, y up).
    Vec2 CssToLayout(float x, float y) const;
    // The scene drawn at the reference size into an offscreen canvas, as base64 PNG (for the driver).
    std::string ScreenshotPngBase64(const Scene& scene);
    // (Fonts that arrive late are measured afresh: labels laid out before are laid out again.)
    FontMetrics& Metrics() { return metrics_[metricsIndex_]; }
    // True once every sprite asked for so far has loaded or failed (the driver waits for it).
    bool AssetsSettled() const;
    // Loads these sprites ahead of the frames that show them, one at a time while the page is
    // idle; each gets a picture at its natural size between frames, which a first frame at
    // another size draws from while its own is made. The page is told when they have come
    // (Module.quizPage.spritesAhead): the offline copy then takes the page's copies of them.
    void Prefetch(const std::vector<std::string>& names);
    // True once a frame has drawn a picture (the first frames may show only the letterbox).
    bool PictureDrawn() const;
    // The draw list of the last Draw, and the rectangles it redrew (empty: all of the canvas).
    const DrawList& LastList() const { return lists_[1]; }
    const std::vector<DeviceRect>& Changed() const { return changed_; }
    // The share of the canvas (0..1) the last Draw redrew.
    float LastShare() const { return lastShare_; }

    static constexpr Color kBarColor = Color::Rgba8(12, 14, 24);
    static constexpr float kPressedShade = Look::kPressedShade;
    static constexpr float kDisabledAlpha = Look::kDisabledAlpha;

  private:
    Info Sprite(const std::string& name) override;
    // The sprite cache's id of the builder's sprite (-1: none).
    int CacheId(int sprite);
    // Shows `op` on the page's top layer.
    void ShowTop(const DrawList::Op& op);
    // The list as the canvas code reads it, into data_.
    void Serialise(const DrawList& list);
    // Hands the canvas code the texts it does not have yet.
    void SendTexts(const DrawList& list);

    WebSpriteCache sprites_;
    // Two sets, used in turn: a label keeps its layout until it is asked with other metrics.
    WebFontMetrics metrics_[2];
    int metricsIndex_ = 0;
    int generation_ = 0; // of the page's canvases and fonts, as last seen

    float cssWidth_ = 0, cssHeight_ = 0, dpr_ = 1;
    int width_ = 0, height_ = 0;   // the canvas in device pixels
    float safe_[4] = {0, 0, 0, 0}; // top, right, bottom, left in CSS px
    Letterbox box_;
    bool mustDraw_ = true; // the canvas was resized or cleared
    float lastShare_ = 0;

    TopLayer topLayer_;
    DrawListBuilder builder_;
    DrawList lists_[2]; // this frame's and the last one's
    DrawList shotList_;
    std::vector<DeviceRect> changed_;
    std::vector<float> data_;
    std::vector<float> rects_;
    std::vector<int> spriteIds_; // the builder's sprite ids -> the sprite cache's
    int sentTexts_ = 0;          // texts of the builder's table the canvas has
    int sentTable_ = 0;
};

} // namespace platform
