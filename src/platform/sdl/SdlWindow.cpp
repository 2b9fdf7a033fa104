#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {
// OpenGL drawn by the CPU (Mesa's llvmpipe) costs more than SDL's own software renderer, and
// starting it costs more than the whole first frame: without a graphics device it is not tried.
bool SoftwareOnly() {
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return SDL_strcasecmp(driver, "software") == 0;
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && SDL_strcmp(soft, "0") != 0)
        return true;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}

// An OpenGL renderer that turns out to run on the CPU.
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (SDL_strstr(text, soft)) {
            Log::Info(std::string("OpenGL runs on the CPU here (") + text + "), drawing in software");
            return true;
        }
    return false;
}
} // namespace

bool SdlWindow::StartVideo() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The game takes no typed text, so the compose table of X's input method (thousands of lines,
    // read as the video starts) is of no use: an empty one is read instead. Without a session bus,
    // the video's D-Bus connection would start dbus-launch to make one (a process, a new bus, to
    // keep the screen saver off): it is told there is none. The player's own settings are back at
    // once, for what the game opens (links).
    struct Override {
        const char* name;
        const char* value;
        bool onlyIfUnset;
        std::optional<std::string> saved;
    } overrides[] = {{"XCOMPOSEFILE", "/dev/null", false, {}},
                     {"DBUS_SESSION_BUS_ADDRESS", "disabled:", true, {}}};
    for (Override& o : overrides) {
        if (const char* before = SDL_getenv(o.name)) o.saved = before;
        if (!o.onlyIfUnset || !o.saved) SDL_setenv(o.name, o.value, 1);
    }
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    for (const Override& o : overrides)
        if (o.saved)
            SDL_setenv(o.name, o.saved->c_str(), 1);
        else
            unsetenv(o.name);
    return started;
#else
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             const ResourceStore& resources, const std::string& cacheDir,
                                             std::string* error) {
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
    SdlPtr<SDL_Renderer> renderer;
    if (!SoftwareOnly()) {
        renderer.reset(
            SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer)
            Log::Info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        else if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && IsSoftwareGl(renderer.get()))
            renderer.reset();
    }
    if (!renderer) {
        // Straight into the window's own pixels, not through a texture of an OpenGL renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), kMinimumSize.x, kMinimumSize.y);
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(std::move(window), std::move(renderer), resources, cacheDir));
}

SdlWindow::SdlWindow(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, const ResourceStore& resources,
                     std::string cacheDir)
    : window_(std::move(window)), renderer_(std::move(renderer)), resources_(resources),
      cacheDir_(std::move(cacheDir)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    MakeDrawing();
    // A new window's pixels are memory the system has not handed over yet: the first frame would
    // wait on some five hundred page faults. They are taken on a thread while the game builds
    // its scene (nothing else touches the pixels before the first Draw).
    if (SDL_Surface* pixels = software_ ? SDL_GetWindowSurface(window_.get()) : nullptr)
        firstTouch_ = std::thread([bytes = static_cast<Uint8*>(pixels->pixels),
                                   size = static_cast<size_t>(pixels->pitch) *
                                          static_cast<size_t>(pixels->h)] { std::memset(bytes, 0, size); });
}

SdlWindow::~SdlWindow() {
    Settle();
}

void SdlWindow::Settle() {
    if (firstTouch_.joinable()) firstTouch_.join();
}

void SdlWindow::MakeDrawing() {
    drawing_.reset();
    drawing_ = std::make_unique<SdlRenderer>(renderer_.get(), resources_, cacheDir_);
    drawing_->SetKeepsPixels(software_);
    invalid_ = true;
}

void SdlWindow::Present() {
    Settle();
    if (!software_) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // The window's pixels are drawn in place: only the changed rectangle goes to the screen.
    SDL_RenderFlush(renderer_.get());
    const std::vector<SDL_Rect>& drawn = drawing_->Drawn();
    SDL_UpdateWindowSurfaceRects(window_.get(), drawn.data(), static_cast<int>(drawn.size()));
}

void SdlWindow::SetIcon() {
    SdlPtr<SDL_Surface> icon;
    if (!images_.Load()) return;
    if (const std::string svg = resources_.PathOf("icon", ".svg"); !svg.empty()) {
        if (SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb")) {
            icon.reset(images_.LoadSizedSvg(rw, 256, 256));
            SDL_RWclose(rw);
        }
    } else if (const std::string png = resources_.PathOf("icon", ".png"); !png.empty()) {
        icon.reset(images_.LoadFile(png.c_str()));
    }
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

bool SdlWindow::Draw(const Scene& scene) {
    Settle();
    reference_ = scene.ReferenceSize();
    // The window's pixels, drawn in place (looked up each frame: a resize replaces them).
    if (software_) drawing_->SetTarget(SDL_GetWindowSurface(window_.get()));
    const bool drawn = drawing_->Draw(scene, invalid_);
    invalid_ = false;
    return drawn;
}

void SdlWindow::ResetDrawing() {
    Settle();
    MakeDrawing();
}

Vec2 SdlWindow::WindowToLayout(float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {0, 0};
    return NormalizedToLayout(x / ww, y / wh);
}

ScreenArea SdlWindow::Screen(Vec2 reference) {
    Settle();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    return Letterbox::Fill(pw, ph, reference);
}

Vec2 SdlWindow::NormalizedToLayout(float x, float y) {
    Settle();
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
