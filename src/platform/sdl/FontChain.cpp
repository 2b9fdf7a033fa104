#include "platform/sdl/FontChain.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <unordered_set>

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "platform/log/Log.h"
#include "platform/sdl/BidiOrder.h"
#include "platform/sdl/FontFileCache.h"
#include "platform/text/TextBreaks.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Faces are measured at this many pixels and scaled: large enough that whole-pixel rounding
// does not show, and the same whatever the window's scale.
constexpr int kMeasurePx = 1000;

// Faces are chosen over this much of a text: more than a label shows.
constexpr size_t kChooseBytes = 64 * 1024;
// Distinct choices kept; past them a text's pieces choose for themselves.
constexpr size_t kMostChoices = 4096;

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

constexpr uint32_t Tag(const char (&s)[5]) {
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

// The script a character is written in (ISO 15924, as HarfBuzz takes it), 0 for characters shared
// by all (digits, punctuation, spaces, marks, emoji). Kana and Han shape alike and go in one run.
uint32_t ScriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(static_cast<UChar32>(c), &status);
    if (U_FAILURE(status) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED || code == USCRIPT_UNKNOWN)
        return 0;
    if (code == USCRIPT_HIRAGANA || code == USCRIPT_KATAKANA || code == USCRIPT_HAN) return Tag("Hani");
    const char* name = uscript_getShortName(code);
    if (!name || std::strlen(name) != 4) return 0;
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

bool IsRtl(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return (FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type)) || c == 0x200F || c == 0x202B || c == 0x202E ||
           c == 0x2067;
}

// Drawn by no face and never missing: joiners, selectors, direction marks.
bool IsIgnorable(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The scripts the packaged Hangul face is made for, with what all scripts share.
bool IsOwnScript(uint32_t script) {
    return script == 0 || script == Tag("Latn") || script == Tag("Hang");
}

// A cluster drawn as an emoji picture: by the emoji face, never by a text face.
bool IsEmoji(std::u32string_view cluster) {
    const auto u = static_cast<UChar32>(cluster[0]);
    if (u_hasBinaryProperty(u, UCHAR_REGIONAL_INDICATOR) || u_hasBinaryProperty(u, UCHAR_EMOJI_PRESENTATION))
        return true;
    if (cluster.find(U'\x20E3') != std::u32string_view::npos) return true; // a keycap
    if (!u_hasBinaryProperty(u, UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
    // A pictograph that reads as text by default (a heart, a sun) is an emoji when it asks to be,
    // or when it sits in the blocks text faces leave to the emoji face.
    return cluster.find(U'\xFE0F') != std::u32string_view::npos || u >= 0x1F000 ||
           In(cluster[0], 0x2600, 0x27BF) || In(cluster[0], 0x2B00, 0x2BFF);
}

void TagName(uint32_t tag, char out[5]) {
    out[0] = static_cast<char>(tag >> 24), out[1] = static_cast<char>(tag >> 16);
    out[2] = static_cast<char>(tag >> 8), out[3] = static_cast<char>(tag), out[4] = 0;
}

} // namespace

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
    if (ttfReady_) opener_ = std::thread([this] { OpenPackaged(); });
}

FontChain::~FontChain() {
    if (opener_.joinable()) opener_.join();
    for (auto& weight : faces_)
        weight.clear();
    sorted_.reset();
    if (ttfReady_) TTF_Quit();
}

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
        if (!face->render && w == 1 && !regular.empty()) {
            face->render.reset(open(regular, &face->path));
            face->emboldened = true;
        }
        face->renderPx = kMeasurePx;
        face->opened = true;
        // The measuring copy too, while the first frame is being built.
        if (face->render) Measuring(*face);
        faces_[w].push_back(std::move(face));
    }
    if (!faces_[0][0]->render)
        error_ = "font NanumGothic not available, labels are not drawn: " +
                 (regular.empty() ? std::string("not found") : std::string(TTF_GetError()));
}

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

bool FontChain::Ready() {
    if (!ttfReady_) return false;
    Join();
    return !faces_[0].empty() && faces_[0][0]->render;
}

FontChain::Face* FontChain::FaceAt(int face, bool bold) {
    Join();
    auto& list = faces_[bold ? 1 : 0];
    if (face < 0 || static_cast<size_t>(face) >= list.size()) return nullptr;
    Face& f = *list[static_cast<size_t>(face)];
    if (!f.opened) {
        f.opened = true;
        FT_Library ft = nullptr;
        if (FT_Init_FreeType(&ft) == 0) {
            FT_Face probe = nullptr;
            if (FT_New_Face(ft, f.path.c_str(), f.index, &probe) == 0) {
                f.bitmap = !FT_IS_SCALABLE(probe) && probe->num_fixed_sizes > 0;
                f.colour = FT_HAS_COLOR(probe);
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

bool FontChain::Covers(int face, bool bold, std::u32string_view cluster) {
    for (char32_t c : cluster)
        if (!IsIgnorable(c) && !Has(face, bold, c)) return false;
    return true;
}

int FontChain::FindSystemFace(std::u32string_view cluster, bool bold, Want want) {
    const bool emoji = want == Want::Emoji;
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
                FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
                FcPatternDestroy(p);
                return set;
            };
            sorted_->text[0] = sort("sans-serif", false);
            sorted_->text[1] = sort("sans-serif", true);
            sorted_->emoji = sort("emoji", false);
        }
    }
    for (FcFontSet* set : {emoji ? sorted_->emoji : nullptr, sorted_->text[bold ? 1 : 0]}) {
        if (!set) continue;
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* p = set->fonts[i];
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
            if (!std::all_of(cluster.begin(), cluster.end(),
                             [chars](char32_t c) { return IsIgnorable(c) || FcCharSetHasChar(chars, c); }))
                continue;
            FcChar8* file = nullptr;
            if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
            // The packaged face's own family draws only the scripts it is made for.
            FcChar8* family = nullptr;
            if (want == Want::Foreign && FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch &&
                packagedFamily_ == reinterpret_cast<const char*>(family))
                continue;
            int index = 0, weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(p, FC_INDEX, 0, &index);
            FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
            const std::string path = reinterpret_cast<const char*>(file);
            auto& list = faces_[bold ? 1 : 0];
            int found = -1;
            for (size_t k = 1; k < list.size(); ++k)
                if (list[k]->path == path && list[k]->index == index) found = static_cast<int>(k);
            if (found < 0) {
                auto face = std::make_unique<Face>();
                face->path = path;
                face->index = index;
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

int FontChain::FaceFor(std::u32string_view cluster, bool bold, Want want) {
    if (want == Want::Own && Covers(0, bold, cluster)) return 0;
    auto& known = byCluster_[bold ? 1 : 0];
    const std::u32string key = std::u32string(1, static_cast<char32_t>(want)) + std::u32string(cluster);
    if (const auto it = known.find(key); it != known.end()) return it->second;
    int face = FindSystemFace(cluster, bold, want);
    // No face has the whole cluster: the one that has its letter draws it.
    if (face < 0 && cluster.size() > 1) face = FaceFor(cluster.substr(0, 1), bold, want);
    if (face < 0 && want != Want::Own && Covers(0, bold, cluster)) face = 0;
    if (known.size() > 20000) known.clear(); // a cache, not a record
    known.emplace(key, face);
    return face;
}

int FontChain::RunFace(const std::vector<std::u32string_view>& letters, bool bold, Want want) {
    const auto coversAll = [&](int face) {
        return std::all_of(letters.begin(), letters.end(),
                           [&](std::u32string_view c) { return Covers(face, bold, c); });
    };
    if (want == Want::Own && coversAll(0)) return 0;
    std::vector<int> tried;
    for (size_t k = 0; k < letters.size() && tried.size() < 4; ++k) {
        if (want == Want::Own && Covers(0, bold, letters[k])) continue;
        const int f = FaceFor(letters[k], bold, want);
        if (f < 0 || std::find(tried.begin(), tried.end(), f) != tried.end()) continue;
        tried.push_back(f);
        if (coversAll(f)) return f;
    }
    return tried.empty() ? (want == Want::Own ? 0 : -1) : tried.front();
}

int FontChain::Choose(std::string_view text, bool bold) {
    text = text.substr(0, kChooseBytes);
    if (std::all_of(text.begin(), text.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }) ||
        !Ready())
        return 0;
    // A text is laid out in a few boxes one after the other: chosen once.
    Chosen& last = lastChosen_[bold ? 1 : 0];
    if (last.text == text) return last.id;
    last.text = text;
    last.id = ChooseFor(text, bold);
    return last.id;
}

int FontChain::ChooseFor(std::string_view text, bool bold) {
    // Each script's distinct letters, in the order they come.
    std::vector<std::pair<uint32_t, std::vector<std::u32string>>> letters;
    std::unordered_set<std::u32string> seen;
    TextBreaks breaks(text);
    std::u32string cluster;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::max(breaks.NextCluster(i), i + 1);
        cluster.clear();
        for (size_t k = i; k < end;)
            cluster.push_back(Utf8::Decode(text, k));
        i = end;
        const uint32_t script = ScriptOf(cluster[0]);
        if (script == 0 || IsEmoji(cluster) || !seen.insert(cluster).second) continue;
        auto at =
            std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.first == script; });
        if (at == letters.end()) at = letters.insert(letters.end(), {script, {}});
        at->second.push_back(cluster);
    }
    Choice choice{bold, {}};
    std::vector<std::u32string_view> views;
    for (const auto& [script, clusters] : letters) {
        views.assign(clusters.begin(), clusters.end());
        const bool own = IsOwnScript(script);
        const int face = RunFace(views, bold, own ? Want::Own : Want::Foreign);
        // A script of the packaged face's own that it has whole needs no choosing: any piece of
        // it takes the packaged face by itself.
        if (face >= 0 && !(own && face == 0)) choice.faces.emplace_back(script, face);
    }
    if (choice.faces.empty()) return 0;
    std::sort(choice.faces.begin(), choice.faces.end());
    const auto known = std::find(choices_.begin(), choices_.end(), choice);
    if (known != choices_.end()) return static_cast<int>(known - choices_.begin()) + 1;
    if (choices_.size() >= kMostChoices) return 0;
    choices_.push_back(std::move(choice));
    return static_cast<int>(choices_.size());
}

void FontChain::Runs(std::string_view line, bool bold, std::vector<Run>& out, int* missing,
                     Direction paragraph, int choice) {
    out.clear();
    if (missing) *missing = 0;
    if (line.empty() || !Ready()) return;
    const Choice* chosen = choice > 0 && static_cast<size_t>(choice) <= choices_.size() &&
                                   choices_[static_cast<size_t>(choice) - 1].bold == bold
                               ? &choices_[static_cast<size_t>(choice) - 1]
                               : nullptr;
    const auto chosenFace = [chosen](uint32_t script) {
        if (chosen)
            for (const auto& [s, face] : chosen->faces)
                if (s == script) return face;
        return -1;
    };

    // The common case: printable ASCII, all in the packaged face (unless the whole text has its
    // Latin letters from another).
    bool ascii = true;
    for (unsigned char ch : line)
        ascii = ascii && ch >= 0x20 && ch < 0x7F;
    if (ascii && paragraph != Direction::Rtl && chosenFace(Tag("Latn")) < 0) {
        out.push_back({std::string(line), 0, false, Tag("Latn")});
        return;
    }

    // The text as it is drawn: a tab is a space, an unprintable control takes no room.
    std::string text;
    text.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        char32_t c = Utf8::Decode(line, i);
        if (c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F) c = 0x200B;
        Utf8::Append(text, c);
    }

    // Character clusters, never split between faces or runs.
    struct Cluster {
        size_t from, to; // code points
        uint32_t script; // of its letter; then that of the run it is in
        bool emoji;
        bool letter = false; // of a script of its own, not shared
        int face = 0;
    };
    std::vector<Cluster> clusters;
    cps_.clear();
    TextBreaks breaks(text);
    for (size_t i = 0; i < text.size();) {
        size_t end = breaks.NextCluster(i);
        if (end <= i) { // a character at least, whatever the segmentation says
            end = i;
            Utf8::Decode(text, end);
            end = std::max(end, i + 1);
        }
        const size_t from = cps_.size();
        for (size_t k = i; k < end;)
            cps_.push_back(Utf8::Decode(text, k));
        const std::u32string_view cluster(cps_.data() + from, cps_.size() - from);
        const uint32_t script = ScriptOf(cluster[0]);
        clusters.push_back({from, cps_.size(), script, IsEmoji(cluster), script != 0});
        i = end;
    }
    const size_t n = cps_.size();
    const auto view = [this](const Cluster& c) {
        return std::u32string_view(cps_.data() + c.from, c.to - c.from);
    };

    // Spaces, digits and punctuation belong to the text around them: the script before them, or
    // at the start the one after.
    uint32_t last = 0;
    for (Cluster& c : clusters)
        if (!c.emoji) last = c.script = c.script ? c.script : last;
    last = 0;
    for (size_t i = clusters.size(); i-- > 0;)
        if (!clusters[i].emoji) last = clusters[i].script = clusters[i].script ? clusters[i].script : last;

    // One face for a whole run of a script: the one chosen for the whole text, else the packaged
    // face when it has all of the run's letters, else the first fallback that has them all, else
    // the first found for one of them. A cluster the run's face lacks (a sign, a rare letter) takes
    // the first face that has it.
    const char32_t placeholder = Has(0, bold, kPlaceholder) ? kPlaceholder : U'?';
    const auto markMissing = [&](Cluster& c) {
        if (missing) ++*missing;
        cps_[c.from] = placeholder;
        for (size_t k = c.from + 1; k < c.to; ++k)
            cps_[k] = 0x200B;
        c.face = 0;
    };
    std::vector<std::u32string_view> letters;
    for (size_t i = 0; i < clusters.size();) {
        if (clusters[i].emoji) {
            clusters[i].face = FaceFor(view(clusters[i]), bold, Want::Emoji);
            if (clusters[i].face < 0) markMissing(clusters[i]);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < clusters.size() && !clusters[j].emoji && clusters[j].script == clusters[i].script)
            ++j;
        const Want want = IsOwnScript(clusters[i].script) ? Want::Own : Want::Foreign;
        int runFace = chosenFace(clusters[i].script);
        if (runFace < 0) {
            letters.clear();
            for (size_t k = i; k < j; ++k)
                if (clusters[k].letter) letters.push_back(view(clusters[k]));
            runFace = RunFace(letters, bold, want);
        }
        for (size_t k = i; k < j; ++k) {
            Cluster& c = clusters[k];
            c.face = runFace >= 0 && Covers(runFace, bold, view(c)) ? runFace : FaceFor(view(c), bold, want);
            if (c.face < 0) markMissing(c);
        }
        i = j;
    }

    std::vector<int> face(n, 0);
    std::vector<uint32_t> script(n, 0);
    for (const Cluster& c : clusters)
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
        for (size_t i = s.from; i < s.to; ++i)
            Utf8::Append(r.text, cps_[i]);
        out.push_back(std::move(r));
    }
}

float FontChain::Width(const Run& run, bool bold, float size) {
    if (run.text.empty()) return 0;
    std::string key;
    key.reserve(run.text.size() + 8);
    key += static_cast<char>(bold ? 1 : 0);
    key += static_cast<char>(run.rtl ? 1 : 0);
    key.append(reinterpret_cast<const char*>(&run.face), sizeof run.face);
    key.append(reinterpret_cast<const char*>(&run.script), sizeof run.script);
    key += run.text;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second * size;
    float perUnit = 0;
    if (Face* f = FaceAt(run.face, bold))
        if (TTF_Font* m = Measuring(*f)) {
            char tag[5];
            TagName(run.script ? run.script : Tag("Zyyy"), tag);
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

TTF_Font* FontChain::Render(const Run& run, bool bold, int pixelSize, float* scale, bool* colour) {
    if (!Ready()) return nullptr;
    Face* f = FaceAt(run.face, bold);
    if (!f) return nullptr;
    TTF_Font* font = f->render.get();
    if (f->bitmap) {
        *scale = f->ppem > 0 ? static_cast<float>(pixelSize) / f->ppem : 1.f;
    } else {
        *scale = 1;
        if (f->renderPx != pixelSize) {
            TTF_SetFontSize(font, pixelSize);
            f->renderPx = pixelSize;
        }
    }
    *colour = f->colour;
    char tag[5];
    TagName(run.script ? run.script : Tag("Zyyy"), tag);
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, tag);
    return font;
}

} // namespace platform
