#pragma once
#include <map>
#include <string>
#include <vector>

namespace platform {

// The sprites the page has asked the browser for: each is an SVG at
// `<assetBase>sprites/<name>.svg`, loaded once as an image. The pictures themselves (the image,
// its rasterisations per drawn size and their tinted copies) live on the JavaScript side, in
// Module.webSprites, where the renderer's drawing code finds them by id; this side keeps what the
// scene walk needs to know: the id, whether it has arrived, and its natural size. A sprite that
// fails to load (404, unreadable SVG) is logged once and drawn as a plain rectangle.
class WebSpriteCache {
  public:
    enum class State { Loading, Ready, Missing };
    // Now: the frame needs it. Idle: it is loaded when the page has nothing else to do (one at a
    // time), or at once when a frame asks for it first.
    enum class When { Now, Idle };
    struct Sprite {
        int id = 0;
        State state = State::Loading;
        bool later = false; // waiting for the page to be idle
        float width = 0;    // natural size, known once ready
        float height = 0;
    };

    explicit WebSpriteCache(std::string assetBase);

    // The sprite of that name; the first ask starts loading it (`when`).
    const Sprite& Get(const std::string& name, When when = When::Now);
    // Catches up with loads that finished since the last call; true when any did (what the
    // scene shows has then changed even if the scene did not).
    bool Poll();
    // Tells the page (Module.quizPage.spritesAhead) once the sprites asked for with When::Idle
    // so far have loaded, at once when there are none.
    void TellIdleLoaded();
    // True when no load asked for is still under way.
    bool Settled() const;
    // True once any sprite has been drawn (the drawing code keeps a picture of it at a drawn size).
    bool AnyDrawn() const;
    // Releases rasterised copies not drawn for a while (call once per drawn frame).
    void EndFrame();

  private:
    std::string assetBase_;
    std::map<std::string, Sprite, std::less<>> byName_;
    std::vector<std::string> names_; // by id
    int version_ = 0;
    int loading_ = 0;
};

} // namespace platform
