#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontMetrics.h"

namespace platform {

class Image;
class Label;
class ViewObject;

// The one walk of the scene that every backend draws from. Objects in tree order, each object's
// image, then its label, then its children; the opacity of fade groups multiplies down the tree,
// a pressed button is drawn darker and one that is not interactable dimmed (Look), a scroll
// view clips its subtree. Images keep their sprite's aspect when asked, are cut into nine pieces
// around a border, or swept as a radial fan; labels are laid out by the engine (TextBlock).
//
// It also decides, frame to frame, what a backend may keep: a sprite drawn in the same colour as
// last frame is marked steady (a tinted copy may be kept), and each sprite gets the raster size
// it is drawn from: the exact drawn size when it first shows and once its size holds, and a size
// rounded up to a quarter octave while its size keeps changing (a pulse or a zoom then uses a
// few pictures instead of one a frame), at most kMostMovingRaster a side. Unrotated pictures are put on whole
// device pixels, so a change of less than a pixel draws the same.
class DrawListBuilder {
  public:
    // Writes into `out` what the shown scene draws on a `width` x `height` output that `box`
    // fits the layout into. `track`: a frame of the running game; off for a one-off picture
    // (screenshots), which leaves what is followed from frame to frame alone.
    void Build(const Scene& scene, const Letterbox& box, int width, int height, SpriteCatalog& sprites,
               FontMetrics& metrics, bool track, DrawList& out);

    const std::string& Text(int id) const { return texts_[static_cast<size_t>(id)]; }
    int TextCount() const { return static_cast<int>(texts_.size()); }
    const std::string& SpriteName(int id) const { return spriteNames_[static_cast<size_t>(id)]; }

    // Frames a changing size must hold before it gets a picture of exactly that size (a slow
    // tween holds one size for a frame or two).
    static constexpr unsigned long kSettleFrames = 6;
    static constexpr int kMostRaster = 4096;       // device px along one side of a sprite picture
    static constexpr int kMostMovingRaster = 1024; // the same while its size keeps changing
    static constexpr size_t kMostTexts = 4096;

  private:
    struct Frame {
        Affine2 toScreen;
        Vec2 min;
        Vec2 size;
    };
    struct Paint {
        float alpha = 1;
        float shade = 1;
        DeviceRect clip;
    };
    struct Seen {
        std::uint8_t colour[4] = {};
        Vec2 want;
        Vec2 raster;
        unsigned long frame = 0;
        unsigned long since = 0; // drawn at `want` in every frame from this one on
    };

    void DrawObject(const ViewObject& o, const Frame& parent, Paint paint);
    void DrawImage(const Image& image, const Frame& f, const Paint& paint);
    void DrawLabel(const Label& label, const Frame& f, const Paint& paint);
    // The transform from the own space of the frame's rectangle lo-hi to device pixels.
    Affine2 ToDevice(const Frame& f, Vec2 lo, Vec2 hi) const;
    // An unrotated, unmirrored picture lands on whole device pixels (sharp edges, no seams): its
    // transform is moved to the nearest whole-pixel edges.
    static void OnWholePixels(Affine2& t, Vec2 size);
    // The device pixels the own-space rectangle lo-hi covers under `t`, grown by `grow`.
    static DeviceRect Bounds(const Affine2& t, Vec2 lo, Vec2 hi, float grow);
    int SpriteId(const std::string& name);
    int TextId(const std::string& text);
    // Steadiness and raster size of an image drawn in `colour` and wanted at `want` device px.
    void Follow(const Image& image, const std::uint8_t* colour, Vec2 want, Vec2 natural, DrawList::Op& op);

    DrawList* out_ = nullptr;
    const Letterbox* box_ = nullptr;
    SpriteCatalog* sprites_ = nullptr;
    FontMetrics* metrics_ = nullptr;
    bool track_ = true;
    std::unordered_map<std::string, int> spriteIds_;
    std::vector<std::string> spriteNames_;
    std::unordered_map<std::string, int> textIds_;
    std::vector<std::string> texts_;
    int textTable_ = 0;
    std::unordered_map<const Image*, Seen> seen_;
    std::vector<FontMetrics::FacePiece> pieces_; // scratch
    unsigned long frame_ = 1;
};

} // namespace platform
