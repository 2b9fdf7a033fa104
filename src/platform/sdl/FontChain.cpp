/*
 * Splits lines of text into runs of one font face, script and direction, measures them and hands
 * out fonts set up to draw them. A background thread opens the packaged fonts while the program
 * goes on; Join waits for it, and callers reach the faces through Ready or FaceAt, which both join
 * first. Face 0 of each weight is the packaged one, and later faces are system fonts that
 * FindSystemFace appends when a cluster needs them. Choose picks faces for a whole text, and Runs
 * applies that choice line by line. Cluster lookups and widths are cached.
 */
#include "platform/sdl/FontChain.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/log/Log.h"
#include "platform/sdl/BidiOrder.h"
#include "platform/sdl/FontFileCache.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Faces are measured at this many pixels and scaled: large enough that whole-pixel rounding
// does not show, and the same whatever the window's scale.
constexpr int kMeasurePx = 1000;

// Tells Runs whether a line needs the bidi pass: a right-to-left letter does, and so do the
// controls U+200F, U+202B, U+202E and U+2067, which turn direction without being letters.
bool IsRtl(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return (FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type)) || c == 0x200F || c == 0x202B || c == 0x202E ||
           c == 0x2067;
}

// Unpacks a script tag from its highest byte down: 0x4C61746E becomes "Latn" with a closing zero,
// the form SDL_ttf takes.
void TagName(uint32_t tag, char out[5]) {
    out[0] = static_cast<char>(tag >> 24), out[1] = static_cast<char>(tag >> 16);
    out[2] = static_cast<char>(tag >> 8), out[3] = static_cast<char>(tag), out[4] = 0;
}

} // namespace

// One font file and face index in one weight's list. It holds two separate fonts because drawing
// keeps changing the size of `render`, while `measure` must stay at one size for cached widths to
// hold.
struct FontChain::Face {
    std::string path;
    int index = 0;
    bool emboldened = false; // a regular face standing in for a bold one
    bool bitmap = false;     // fixed sizes only (colour emoji)
    bool colour = false;
    float ppem = 0;          // a bitmap face's own size
    bool opened = false;     // tried to open (the fonts below may still be null)
    SdlPtr<TTF_Font> render; // set to the last size drawn
    int renderPx = 0;
    SdlPtr<TTF_Font> measure; // at kMeasurePx
};

// Fontconfig's candidate lists in order of preference, regular and bold text at 0 and 1. They are
// built once, on the first search, and owned here; a list stays null when it could not be made.
struct FontChain::Sorted {
    FcFontSet* text[2] = {nullptr, nullptr};
    FcFontSet* emoji = nullptr;
    ~Sorted() {
        for (FcFontSet* s : {text[0], text[1], emoji})
            if (s) FcFontSetDestroy(s);
    }
};

FontChain::FontChain(const ResourceStore& resources, std::string fontCache)
    : resources_(resources), fontCache_(std::move(fontCache)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("text drawing unavailable: ") + TTF_GetError());
    // From here until Join the thread owns faces_, notes_ and error_, so nothing else may touch
    // them before joining.
    if (ttfReady_) opener_ = std::thread([this] { OpenPackaged(); });
}

// The order matters: the thread may still be filling faces_, and a joinable std::thread must not
// be destroyed. The fonts then have to close before TTF_Quit shuts the library down.
FontChain::~FontChain() {
    if (opener_.joinable()) opener_.join();
    for (auto& weight : faces_)
        weight.clear();
    sorted_.reset();
    if (ttfReady_) TTF_Quit();
}

// Runs on the opener thread. It logs nothing itself: messages gather in notes_ and error_, and
// Join writes them out on the caller's side.
void FontChain::OpenPackaged() {
    auto path = [this](const char* name) {
        for (const char* ext : {".ttf", ".woff2"})
            if (std::string p = resources_.PathOf(std::string("fonts/") + name, ext); !p.empty()) return p;
        return std::string();
    };
    std::string regular = path("NanumGothic"), bold = path("NanumGothicBold");
    if (regular.empty() && bold.empty()) {
        // A resource folder without fonts (a custom --resources): the system's copy.
        const std::string system = "/usr/share/fonts/truetype/nanum/";
        std::error_code ec;
        if (std::filesystem::is_regular_file(system + "NanumGothic.ttf", ec))
            regular = system + "NanumGothic.ttf";
        if (std::filesystem::is_regular_file(system + "NanumGothicBold.ttf", ec))
            bold = system + "NanumGothicBold.ttf";
    }
    // The unpacked copy when there is one; a damaged copy is dropped for the font itself.
    auto open = [this](const std::string& font, std::string* plainOut) -> TTF_Font* {
        if (font.empty()) return nullptr;
        std::string note;
        std::string plain = FontFileCache::PlainFile(font, fontCache_, &note);
        if (!note.empty()) notes_.push_back(note);
        // When the file tried is the font itself there is no copy to blame, so a null result is
        // returned as it is. Only an unpacked copy is removed, made again and tried once more.
        if (TTF_Font* f = TTF_OpenFont(plain.c_str(), kMeasurePx); f || plain == font) {
            *plainOut = plain;
            return f;
        }
        notes_.push_back("the unpacked copy of " + font + " could not be read (" + TTF_GetError() +
                         "), made again");
        std::error_code ec;
        std::filesystem::remove(plain, ec);
        plain = FontFileCache::PlainFile(font, fontCache_, nullptr);
        *plainOut = plain;
        return TTF_OpenFont(plain.c_str(), kMeasurePx);
    };
    for (int w = 0; w < 2; ++w) {
        auto face = std::make_unique<Face>();
        face->render.reset(open(w == 0 ? regular : bold, &face->path));
        // Without a usable bold file the regular one takes its place, and Join and Measuring give
        // it a synthetic bold style.
        if (!face->render && w == 1 && !regular.empty()) {
            face->render.reset(open(regular, &face->path));
            face->emboldened = true;
        }
        face->renderPx = kMeasurePx;
        face->opened = true;
        // The measuring copy too, while the first frame is being built.
        if (face->render) Measuring(*face);
        // Pushed even when opening failed, so that index 0 stays the packaged face and system
        // faces start at 1.
        faces_[w].push_back(std::move(face));
    }
    // Only the regular face decides this error. SDL keeps its error text per thread, so it has to
    // be read here rather than in Join.
    if (!faces_[0][0]->render)
        error_ = "font NanumGothic not available, labels are not drawn: " +
                 (regular.empty() ? std::string("not found") : std::string(TTF_GetError()));
}

// Does its work once: after the first join the thread is no longer joinable and later calls return
// at once. Styles and hinting are set here on the packaged drawing fonts, before anyone gets them.
void FontChain::Join() {
    if (!opener_.joinable()) return;
    opener_.join();
    for (const std::string& note : notes_)
        Log::Info(note);
    if (!error_.empty()) Log::Error(error_);
    if (!faces_[0].empty() && faces_[0][0]->render)
        if (const char* family = TTF_FontFaceFamilyName(faces_[0][0]->render.get())) packagedFamily_ = family;
    for (auto& weight : faces_)
        if (!weight.empty() && weight[0]->render) {
            TTF_Font* f = weight[0]->render.get();
            if (weight[0]->emboldened) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
        }
}

// May block until the packaged fonts are open. The regular face must have loaded; a bold one alone
// is not enough.
bool FontChain::Ready() {
    if (!ttfReady_) return false;
    Join();
    return !faces_[0].empty() && faces_[0][0]->render;
}

// Returns null for an index out of range or a face that did not open. System faces are opened here
// on first use, so a font that is merely listed costs nothing until a cluster asks for it.
FontChain::Face* FontChain::FaceAt(int face, bool bold) {
    Join();
    auto& list = faces_[bold ? 1 : 0];
    if (face < 0 || static_cast<size_t>(face) >= list.size()) return nullptr;
    Face& f = *list[static_cast<size_t>(face)];
    if (!f.opened) {
        // Set before the attempt, so a font that fails is logged once and not tried again.
        f.opened = true;
        FT_Library ft = nullptr;
        // FreeType is asked first because the size to open with depends on whether the face has
        // outlines or only fixed bitmap sizes.
        if (FT_Init_FreeType(&ft) == 0) {
            FT_Face probe = nullptr;
            if (FT_New_Face(ft, f.path.c_str(), f.index, &probe) == 0) {
                f.bitmap = !FT_IS_SCALABLE(probe) && probe->num_fixed_sizes > 0;
                f.colour = FT_HAS_COLOR(probe);
                // FreeType gives this in 1/64 pixel: 6976 means 109 pixels.
                if (f.bitmap) f.ppem = static_cast<float>(probe->available_sizes[0].y_ppem) / 64.f;
                FT_Done_Face(probe);
            }
            FT_Done_FreeType(ft);
        }
        // A bitmap face's "size" picks one of its fixed sizes: the first.
        f.render.reset(TTF_OpenFontIndex(f.path.c_str(), f.bitmap ? 0 : kMeasurePx, f.index));
        if (!f.render) {
            Log::Error("font " + f.path + " could not be opened: " + TTF_GetError());
        } else {
            f.renderPx = kMeasurePx;
            if (f.emboldened && !f.bitmap) TTF_SetFontStyle(f.render.get(), TTF_STYLE_BOLD);
            TTF_SetFontHinting(f.render.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        }
    }
    return f.render ? &f : nullptr;
}

// Opens the measuring font on first need. Hinting is off so that widths taken at 1000 pixels scale
// evenly to other sizes.
TTF_Font* FontChain::Measuring(Face& f) {
    if (!f.measure) {
        f.measure.reset(TTF_OpenFontIndex(f.path.c_str(), f.bitmap ? 0 : kMeasurePx, f.index));
        if (!f.measure) return nullptr;
        if (f.emboldened && !f.bitmap) TTF_SetFontStyle(f.measure.get(), TTF_STYLE_BOLD);
        TTF_SetFontHinting(f.measure.get(), TTF_HINTING_NONE);
    }
    return f.measure.get();
}

bool FontChain::Has(int face, bool bold, char32_t c) {
    Face* f = FaceAt(face, bold);
    return f && TTF_GlyphIsProvided32(f->render.get(), c);
}

// Ignorable code points need no glyph, so a cluster made only of them counts as covered by
// whichever face is asked.
bool FontChain::Covers(int face, bool bold, std::u32string_view cluster) {
    for (char32_t c : cluster)
        if (!FaceChoice::IsIgnorable(c) && !Has(face, bold, c)) return false;
    return true;
}

// Returns an index into the weight's face list, or -1 when no candidate will do. Fontconfig's
// character sets sift the candidates without opening files; the face that passes is then opened
// and checked by Covers, and the search goes on if it fails.
int FontChain::FindSystemFace(std::u32string_view cluster, bool bold, FaceChoice::Want want) {
    const bool emoji = want == FaceChoice::Want::Emoji;
    if (!sorted_) {
        sorted_ = std::make_unique<Sorted>();
        if (!FcInit()) {
            Log::Error("fontconfig could not start: only the packaged font draws text");
        } else {
            auto sort = [](const char* family, bool heavy) -> FcFontSet* {
                FcPattern* p = FcPatternCreate();
                FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
                FcPatternAddInteger(p, FC_WEIGHT, heavy ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
                FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
                FcConfigSubstitute(nullptr, p, FcMatchPattern);
                FcDefaultSubstitute(p);
                FcResult result = FcResultMatch;
                // Trimming drops fonts that add no characters to those before them, which keeps
                // the walk below short.
                FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
                FcPatternDestroy(p);
                return set;
            };
            sorted_->text[0] = sort("sans-serif", false);
            sorted_->text[1] = sort("sans-serif", true);
            sorted_->emoji = sort("emoji", false);
        }
    }
    // For an emoji the search stops after the first list that exists, so the text fonts are walked
    // only when there is no emoji list.
    for (FcFontSet* set : {emoji ? sorted_->emoji : nullptr, sorted_->text[bold ? 1 : 0]}) {
        if (!set) continue;
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* p = set->fonts[i];
            FcCharSet* chars = nullptr;
            // The character set, like the strings read below, belongs to the pattern and must not
            // be freed here.
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
            if (!std::all_of(cluster.begin(), cluster.end(), [chars](char32_t c) {
                    return FaceChoice::IsIgnorable(c) || FcCharSetHasChar(chars, c);
                }))
                continue;
            FcChar8* file = nullptr;
            if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
            // The packaged face's own family draws only the scripts it is made for.
            FcChar8* family = nullptr;
            if (want == FaceChoice::Want::Foreign &&
                FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch &&
                packagedFamily_ == reinterpret_cast<const char*>(family))
                continue;
            int index = 0, weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(p, FC_INDEX, 0, &index);
            FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
            const std::string path = reinterpret_cast<const char*>(file);
            auto& list = faces_[bold ? 1 : 0];
            int found = -1;
            // Starts past the packaged face. Faces are only ever appended, so an index given out
            // earlier, or cached, keeps its meaning.
            for (size_t k = 1; k < list.size(); ++k)
                if (list[k]->path == path && list[k]->index == index) found = static_cast<int>(k);
            if (found < 0) {
                auto face = std::make_unique<Face>();
                face->path = path;
                face->index = index;
                // A bold request met by a regular file (weight 80, below the demibold 180) gets
                // the synthetic style, while a real bold one (200) is left alone.
                face->emboldened = bold && weight < FC_WEIGHT_DEMIBOLD;
                list.push_back(std::move(face));
                found = static_cast<int>(list.size() - 1);
            }
            if (Covers(found, bold, cluster)) return found;
        }
        if (emoji) break; // an emoji no emoji font has: the text fonts' look-alikes
    }
    return -1;
}

// Binds the chain to one weight so that FaceChoice can ask about faces without knowing of weights,
// and remembers the outcome of system font searches.
class FontChain::WeightFaces : public FaceChoice::Faces {
  public:
    WeightFaces(FontChain& chain, bool bold) : chain_(chain), bold_(bold) {}
    bool Covers(int face, std::u32string_view cluster) override {
        return chain_.Covers(face, bold_, cluster);
    }
    int FirstCovering(std::u32string_view cluster, FaceChoice::Want want) override {
        auto& known = chain_.byCluster_[bold_ ? 1 : 0];
        // The wanted kind leads the key, since the same cluster may get a different face as an
        // emoji than as text. A result of -1 is stored too, which saves walking the lists again
        // for a character no font has.
        std::u32string key = std::u32string(1, static_cast<char32_t>(want)) + std::u32string(cluster);
        if (const auto it = known.find(key); it != known.end()) return it->second;
        const int face = chain_.FindSystemFace(cluster, bold_, want);
        if (known.size() > 20000) known.clear(); // a cache, not a record
        known.emplace(std::move(key), face);
        return face;
    }

  private:
    FontChain& chain_;
    bool bold_;
};

// Returns an id that Runs takes as `choice`. Plain ASCII, empty text included, gives 0 without
// waiting for the opener thread, because the byte test comes before Ready.
int FontChain::Choose(std::string_view text, bool bold) {
    text = text.substr(0, FaceChoice::kChooseBytes);
    if (std::all_of(text.begin(), text.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }) ||
        !Ready())
        return 0;
    // A text is laid out in a few boxes one after the other: chosen once.
    Chosen& last = lastChosen_[bold ? 1 : 0];
    // The comparison is on the shortened text, so texts that agree in their first kChooseBytes
    // bytes share an id.
    if (last.text == text) return last.id;
    last.text = text;
    last.id = ChooseFor(text, bold);
    return last.id;
}

int FontChain::ChooseFor(std::string_view text, bool bold) {
    WeightFaces faces(*this, bold);
    return chosen_.Keep(bold, FaceChoice::ChooseForText(text, faces));
}

// Fills `out` with runs in screen order from the left, while the text inside each stays in reading
// order. `missing` counts clusters, not code points, that no face covers. An empty line, or no
// packaged font, gives no runs.
void FontChain::Runs(std::string_view line, bool bold, std::vector<Run>& out, int* missing,
                     Direction paragraph, int choice) {
    out.clear();
    if (missing) *missing = 0;
    if (line.empty() || !Ready()) return;
    const FaceChoice::ScriptFaces& chosen = chosen_.Of(choice, bold);
    const bool latinChosen = std::any_of(chosen.begin(), chosen.end(),
                                         [](const auto& sf) { return sf.first == FaceChoice::Tag("Latn"); });

    // The common case: printable ASCII, all in the packaged face (unless the whole text has its
    // Latin letters from another).
    bool ascii = true;
    for (unsigned char ch : line)
        ascii = ascii && ch >= 0x20 && ch < 0x7F;
    // A right-to-left paragraph needs the full path even for ASCII: in "abc!" the exclamation mark
    // moves to the left of the letters.
    if (ascii && paragraph != Direction::Rtl && !latinChosen) {
        out.push_back({std::string(line), 0, false, FaceChoice::Tag("Latn")});
        return;
    }

    // Clusters, never split between faces or runs, and the face of each by the shared rule; a
    // cluster no face has is drawn as the placeholder by the packaged face.
    WeightFaces faces(*this, bold);
    FaceChoice::Split(line, cps_, clusters_);
    FaceChoice::Choose(cps_, clusters_, faces, chosen);
    const size_t n = cps_.size();
    const char32_t placeholder = Has(0, bold, kPlaceholder) ? kPlaceholder : U'?';
    for (FaceChoice::Cluster& c : clusters_) {
        if (c.face >= 0) continue;
        if (missing) ++*missing;
        // The cluster keeps its length: the first code point becomes the placeholder and the rest
        // zero-width spaces, so the ranges of the other clusters still fit cps_.
        cps_[c.from] = placeholder;
        for (size_t k = c.from + 1; k < c.to; ++k)
            cps_[k] = 0x200B;
        c.face = 0;
    }

    // Face and script are spread out per code point because the bidi order below is per code point
    // and may cut across clusters' order.
    std::vector<int> face(n, 0);
    std::vector<uint32_t> script(n, 0);
    for (const FaceChoice::Cluster& c : clusters_)
        for (size_t k = c.from; k < c.to; ++k)
            face[k] = c.face, script[k] = c.script;

    // Levels and the order on screen by the Unicode bidirectional algorithm, when there is
    // right-to-left text. A run is a stretch of one face, script and level that stays together on
    // screen, in reading order (a right-to-left one is shaped right to left).
    std::vector<int8_t> level(n, 0);
    std::vector<int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (paragraph == Direction::Rtl || std::any_of(cps_.begin(), cps_.end(), IsRtl)) {
        BidiOrder bidi;
        bidi.Resolve(cps_, paragraph);
        level = bidi.Levels();
        order = bidi.Visual();
    }
    struct Span {
        size_t from, to; // code points
        int8_t level;
    };
    std::vector<Span> spans;
    // Walks the screen order and grows a span while neighbours on screen are also neighbours in
    // the text. With levels 0 0 1 1 1 the order is 0 1 4 3 2: the first two grow upwards into [0,
    // 2), then 4, 3, 2 grow downwards into [2, 5).
    for (const int32_t at : order) {
        const auto i = static_cast<size_t>(at);
        if (!spans.empty()) {
            Span& s = spans.back();
            const bool same = face[i] == face[s.from] && script[i] == script[s.from] && level[i] == s.level;
            if (same && s.level % 2 == 0 && i == s.to) {
                s.to = i + 1;
                continue;
            }
            if (same && s.level % 2 == 1 && i + 1 == s.from) {
                s.from = i;
                continue;
            }
        }
        spans.push_back({i, i + 1, level[i]});
    }
    for (const Span& s : spans) {
        Run r;
        r.face = face[s.from];
        r.rtl = s.level % 2 == 1;
        r.script = script[s.from];
        // Goes upwards for right-to-left spans as well; the shaper turns them round by the
        // direction set on the font.
        for (size_t i = s.from; i < s.to; ++i)
            Utf8::Append(r.text, cps_[i]);
        out.push_back(std::move(r));
    }
}

// Caches the width per unit of size, so one measurement serves all sizes: 2500 pixels at 1000
// gives 2.5, which is 50 at size 20.
float FontChain::Width(const Run& run, bool bold, float size) {
    if (run.text.empty()) return 0;
    std::string key;
    key.reserve(run.text.size() + 8);
    key += static_cast<char>(bold ? 1 : 0);
    key += static_cast<char>(run.rtl ? 1 : 0);
    // The fields before the text have a fixed length, so no two different runs can form the same
    // key.
    key.append(reinterpret_cast<const char*>(&run.face), sizeof run.face);
    key.append(reinterpret_cast<const char*>(&run.script), sizeof run.script);
    key += run.text;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second * size;
    float perUnit = 0;
    if (Face* f = FaceAt(run.face, bold))
        if (TTF_Font* m = Measuring(*f)) {
            char tag[5];
            TagName(run.script ? run.script : FaceChoice::Tag("Zyyy"), tag);
            // Runs share a face's font, so direction and script are set before each measurement,
            // or those of the previous run would carry over.
            TTF_SetFontDirection(m, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(m, tag);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(m, run.text.c_str(), &w, &h) == 0)
                perUnit = static_cast<float>(w) / (f->bitmap ? f->ppem : static_cast<float>(kMeasurePx));
        }
    if (widths_.size() > 50000) widths_.clear(); // a cache, not a record
    widths_.emplace(std::move(key), perUnit);
    return perUnit * size;
}

// Taken from the packaged face whatever fonts the line's runs use, so a fallback font does not
// shift the baseline. Without that face 0.92 of the size stands in: 46 at size 50.
float FontChain::Ascent(bool bold, float size) {
    Face* f = Ready() ? FaceAt(0, bold) : nullptr;
    TTF_Font* m = f ? Measuring(*f) : nullptr;
    return m ? static_cast<float>(TTF_FontAscent(m)) / kMeasurePx * size : 0.92f * size;
}

float FontChain::LineHeight(bool bold, float size) {
    Face* f = Ready() ? FaceAt(0, bold) : nullptr;
    TTF_Font* m = f ? Measuring(*f) : nullptr;
    return m ? static_cast<float>(TTF_FontLineSkip(m)) / kMeasurePx * size : 1.16f * size;
}

// The font stays owned by the chain and is set up for this run only; a later call for the same
// face may change its size, direction and script, so draw with it first. On null, `scale` and
// `colour` are left unwritten.
TTF_Font* FontChain::Render(const Run& run, bool bold, int pixelSize, float* scale, bool* colour) {
    if (!Ready()) return nullptr;
    Face* f = FaceAt(run.face, bold);
    if (!f) return nullptr;
    TTF_Font* font = f->render.get();
    // A bitmap face cannot change size, so the caller scales the result: 218 pixels wanted from a
    // 109 pixel face gives 2.
    if (f->bitmap) {
        *scale = f->ppem > 0 ? static_cast<float>(pixelSize) / f->ppem : 1.f;
    } else {
        *scale = 1;
        // Setting a size makes SDL_ttf drop its cached glyphs, so it is done only when the size
        // differs.
        if (f->renderPx != pixelSize) {
            TTF_SetFontSize(font, pixelSize);
            f->renderPx = pixelSize;
        }
    }
    *colour = f->colour;
    char tag[5];
    TagName(run.script ? run.script : FaceChoice::Tag("Zyyy"), tag);
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, tag);
    return font;
}

} // namespace platform
