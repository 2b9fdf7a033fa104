#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/ChangeTracker.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/scene/Scene.h"
#include "platform/text/ApproxFontMetrics.h"

namespace platform {

// The headless backend's renderer: builds each frame's draw list for an output of a set pixel
// size, as a real backend would, and keeps it with what changed since the last frame, drawing
// nothing. Its sprites are a table of natural sizes (any other name is missing), its fonts
// ApproxFontMetrics. Tests read the draw list instead of pixels.
class DrawListRecorder : private SpriteCatalog {
  public:
    DrawListRecorder(int width, int height) : width_(width), height_(height) {}

    // A sprite of that natural size; `solid`: every pixel opaque; `loading`: not arrived yet.
    void AddSprite(const std::string& name, float width, float height, bool solid = false,
                   bool loading = false) {
        sprites_[name] = {{loading ? State::Loading : State::Ready, width, height}, solid};
    }
    void SetOutputSize(int width, int height) { width_ = width, height_ = height; }

    // Records the frame; false when it draws exactly what the last one did.
    bool Draw(const Scene& scene);
    const DrawList& List() const { return lists_[1]; }
    // What the last Draw that returned true would redraw.
    const std::vector<DeviceRect>& Changed() const { return changed_; }
    const Letterbox& GetLetterbox() const { return box_; }
    const DrawListBuilder& Builder() const { return builder_; }

  private:
    struct Entry {
        Info info;
        bool solid = false;
    };
    Info Sprite(const std::string& name) override;

    int width_, height_;
    std::map<std::string, Entry, std::less<>> sprites_;
    ApproxFontMetrics metrics_;
    Letterbox box_;
    DrawListBuilder builder_;
    DrawList lists_[2];
    std::vector<DeviceRect> changed_;
    bool drawnOnce_ = false;
};

} // namespace platform
