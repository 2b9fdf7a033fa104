#include "platform/sdl/SdlWindow.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/Log.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             const ResourceStore& resources, std::string* error) {
    // A screen shorter than the window gets a smaller window of the same shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 95 / 100) {
        const int h = std::max(kMinimumSize.y, usable.h * 9 / 10);
        width = width * h / height;
        height = h;
    }
    SdlPtr<SDL_Window> window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               width, height,
                                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SdlPtr<SDL_Renderer> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        Log::Info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), kMinimumSize.x, kMinimumSize.y);
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window), std::move(renderer), resources));
    w->SetIcon();
    return w;
}

SdlWindow::SdlWindow(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, const ResourceStore& resources)
    : window_(std::move(window)), renderer_(std::move(renderer)), resources_(resources),
      drawing_(std::make_unique<SdlRenderer>(renderer_.get(), resources)) {}

void SdlWindow::SetIcon() {
    SdlPtr<SDL_Surface> icon;
    if (const std::string svg = resources_.PathOf("icon", ".svg"); !svg.empty()) {
        if (SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb")) {
            icon.reset(IMG_LoadSizedSVG_RW(rw, 256, 256));
            SDL_RWclose(rw);
        }
    } else if (const std::string png = resources_.PathOf("icon", ".png"); !png.empty()) {
        icon.reset(IMG_Load(png.c_str()));
    }
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

bool SdlWindow::Draw(const Scene& scene) {
    reference_ = scene.ReferenceSize();
    const bool drawn = drawing_->Draw(scene, invalid_);
    invalid_ = false;
    return drawn;
}

void SdlWindow::ResetDrawing() {
    drawing_.reset();
    drawing_ = std::make_unique<SdlRenderer>(renderer_.get(), resources_);
    invalid_ = true;
}

Vec2 SdlWindow::WindowToLayout(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {0, 0};
    return NormalizedToLayout(x / ww, y / wh);
}

Vec2 SdlWindow::NormalizedToLayout(float x, float y) const {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    return Letterbox::Fit(pw, ph, reference_).ToLayout({x * pw, y * ph});
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

} // namespace platform
