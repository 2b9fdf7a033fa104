#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"
#include "platform/sdl/FontFileCache.h"
#include "platform/sdl/ReadableTexture.h"

namespace platform {

namespace {
constexpr unsigned long kKeepFrames = 120;

size_t CodePointLength(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

void BreakParagraph(const std::string& para, int maxWidth,
                    const std::function<int(const std::string&)>& width, std::vector<std::string>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(para);
        return;
    }
    std::string line;
    size_t start = 0;
    while (start <= para.size()) {
        size_t end = para.find(' ', start);
        if (end == std::string::npos) end = para.size();
        const std::string word = para.substr(start, end - start);
        start = end + 1;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (width(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (width(word) <= maxWidth) {
            line = word;
            continue;
        }
        // A word too long for a line on its own breaks between code points.
        for (size_t i = 0; i < word.size();) {
            const size_t n = CodePointLength(word, i);
            const std::string next = line + word.substr(i, n);
            if (!line.empty() && width(next) > maxWidth) {
                lines.push_back(line);
                line = word.substr(i, n);
            } else {
                line = next;
            }
            i += n;
        }
    }
    lines.push_back(line);
}
} // namespace

std::vector<std::string> SdlTextCache::BreakLines(const std::string& text, int maxWidth,
                                                  const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        BreakParagraph(para, maxWidth, width, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const ResourceStore& resources, std::string fontCache)
    : renderer_(renderer), resources_(resources), fontCache_(std::move(fontCache)) {
    SDL_RendererInfo info{};
    software_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("text drawing unavailable: ") + TTF_GetError());
    if (ttfReady_) opener_ = std::thread([this] { OpenFonts(); });
}

SdlTextCache::~SdlTextCache() {
    if (opener_.joinable()) opener_.join();
    entries_.clear();
    for (auto& f : fonts_)
        f.reset();
    if (ttfReady_) TTF_Quit();
}

std::string SdlTextCache::FontPath(const char* name) const {
    for (const char* ext : {".ttf", ".woff2"})
        if (std::string path = resources_.PathOf(std::string("fonts/") + name, ext); !path.empty())
            return path;
    return {};
}

void SdlTextCache::OpenFonts() {
    std::string regular = FontPath("NanumGothic"), bold = FontPath("NanumGothicBold");
    if (regular.empty() && bold.empty()) {
        // A resource folder without fonts (a custom --resources): the system's copy.
        const std::string system = "/usr/share/fonts/truetype/nanum/";
        std::error_code ec;
        if (std::filesystem::is_regular_file(system + "NanumGothic.ttf", ec))
            regular = system + "NanumGothic.ttf";
        if (std::filesystem::is_regular_file(system + "NanumGothicBold.ttf", ec))
            bold = system + "NanumGothicBold.ttf";
    }
    constexpr int kFirstSize = 32; // any size: Font sets the one it needs
    // The unpacked copy when there is one; a damaged copy is dropped for the font itself.
    // (This thread keeps what it has to say for the log until the first text joins it.)
    auto open = [this](const std::string& font) -> TTF_Font* {
        if (font.empty()) return nullptr;
        std::string note;
        const std::string plain = FontFileCache::PlainFile(font, fontCache_, &note);
        if (!note.empty()) fontNotes_.push_back(note);
        if (TTF_Font* f = TTF_OpenFont(plain.c_str(), kFirstSize); f || plain == font) return f;
        fontNotes_.push_back("the unpacked copy of " + font + " could not be read (" + TTF_GetError() +
                             "), made again");
        std::error_code ec;
        std::filesystem::remove(plain, ec);
        return TTF_OpenFont(FontFileCache::PlainFile(font, fontCache_, nullptr).c_str(), kFirstSize);
    };
    fonts_[0].reset(open(regular));
    fonts_[1].reset(open(bold));
    if (!fonts_[1] && !regular.empty()) {
        fonts_[1].reset(TTF_OpenFont(regular.c_str(), kFirstSize));
        if (fonts_[1]) TTF_SetFontStyle(fonts_[1].get(), TTF_STYLE_BOLD);
    }
    if (!fonts_[0])
        fontError_ = "font NanumGothic not available, labels are not drawn: " +
                     (regular.empty() ? std::string("not found") : std::string(TTF_GetError()));
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
    if (!ttfReady_) return nullptr;
    if (opener_.joinable()) {
        opener_.join();
        for (const std::string& note : fontNotes_)
            Log::Info(note);
        if (!fontError_.empty()) Log::Error(fontError_);
    }
    TTF_Font* font = fonts_[bold ? 1 : 0].get();
    if (!font) font = fonts_[0].get();
    if (!font) return nullptr;
    int& size = sizes_[font == fonts_[1].get() ? 1 : 0];
    if (size != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        size = pixelSize;
    }
    return font;
}

SdlTextCache::Entry SdlTextCache::Render(const Key& key) {
    Entry e;
    TTF_Font* font = Font(key.size, key.bold);
    if (!font) return e;
    auto measure = [font](const std::string& s) {
        int w = 0, h = 0;
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    const std::vector<std::string> lines = BreakLines(key.text, key.wrap, measure);
    const int skip = TTF_FontLineSkip(font);
    std::vector<SdlPtr<SDL_Surface>> rendered;
    int width = 1;
    for (const auto& line : lines) {
        SdlPtr<SDL_Surface> s(
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255}));
        if (s) width = std::max(width, s->w);
        rendered.push_back(std::move(s));
    }
    const int height = std::max(1, skip * static_cast<int>(lines.size()));
    SdlPtr<SDL_Surface> all(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!all) return e;
    SDL_FillRect(all.get(), nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i].get();
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, static_cast<int>(i) * skip, s->w, s->h};
        if (key.align == Align::Center)
            dst.x = (width - s->w) / 2;
        else if (key.align == Align::Right)
            dst.x = width - s->w;
        SDL_BlitSurface(s, nullptr, all.get(), &dst);
    }
    e.texture = software_ ? ReadableTexture::Create(renderer_, *all) : nullptr;
    if (!e.texture) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, all.get()));
    if (!e.texture) return e;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = width;
    e.height = height;
    return e;
}

SdlTextCache::Text SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                     Align align) {
    if (text.empty() || pixelSize <= 0) return {};
    const KeyView view{text, std::min(pixelSize, kMaxPixelSize), bold, std::max(0, wrapWidth), align};
    auto it = entries_.find(view);
    if (it == entries_.end()) {
        Key key{text, view.size, view.bold, view.wrap, view.align};
        Entry e = Render(key);
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

} // namespace platform
