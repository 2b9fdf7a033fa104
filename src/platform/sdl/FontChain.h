#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/sdl/BidiOrder.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/text/ChosenFaces.h"
#include "platform/text/FaceChoice.h"

namespace platform {

// The fonts text is drawn with: the packaged Hangul face for Latin and Hangul, the system's fonts in
// fontconfig's order for what it lacks and for other scripts (Greek, Cyrillic, Hebrew, Arabic,
// Devanagari, Thai, CJK, emoji...). A line is cut into runs of one face, one direction and one
// script, in drawing order. A character cluster is never split, and a run of a script keeps one face
// (a Greek sentence is drawn by one font, the spaces and punctuation in it too), and the faces can
// be chosen once for a whole text (a label's), so that each of its lines and each word of it
// measured alone keeps the face its script has in the whole; emoji come from the
// emoji face alone. Right-to-left runs are placed by the Unicode bidirectional algorithm and shaped
// right to left by HarfBuzz inside SDL_ttf. The packaged faces are opened on a thread from the
// start; fontconfig and every other face only when a text first needs them.
class FontChain {
  public:
    struct Run {
        std::string text;    // UTF-8 as drawn: a character no face has is the placeholder
        int face = 0;        // into the weight's faces; 0 is the packaged face
        bool rtl = false;    // shaped right to left
        uint32_t script = 0; // ISO 15924 tag ('Arab'), 0 for none in particular
    };

    // Compressed fonts are unpacked into `fontCache` (see FontFileCache; empty: none).
    FontChain(const ResourceStore& resources, std::string fontCache);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // False when no face could be opened (then nothing is drawn; the log says why).
    bool Ready();
    // A paragraph's direction; Auto: that of the line's first letter.
    using Direction = BidiOrder::Direction;
    // The faces of a whole text, chosen once over it: each script's letters take the face the
    // whole text needs (a Latin paragraph with one letter the packaged face lacks is drawn by a
    // fallback on every line), so any piece of the text, a word measured alone or one of its lines,
    // is drawn and measured alike. An id for Runs; 0: each piece chooses for itself.
    int Choose(std::string_view text, bool bold);
    // The line as runs, left to right on screen. Characters no face has count into *missing.
    // `choice`: from Choose for the text the line is part of (at the same weight).
    void Runs(std::string_view line, bool bold, std::vector<Run>& out, int* missing = nullptr,
              Direction paragraph = Direction::Auto, int choice = 0);
    // Advance width of a run in layout units at `size`, unhinted (measured large and scaled).
    float Width(const Run& run, bool bold, float size);
    float Ascent(bool bold, float size);
    float LineHeight(bool bold, float size);

    // The run's font for drawing at `pixelSize`, set up for its direction and script; null when
    // there is none. A face with fixed bitmap sizes only (colour emoji) draws at its own size:
    // *scale tells how much to scale what it draws. *colour: its glyphs carry their own colours.
    TTF_Font* Render(const Run& run, bool bold, int pixelSize, float* scale, bool* colour);

    static constexpr char32_t kPlaceholder = 0x25A1; // □

  private:
    struct Face;
    void OpenPackaged(); // on the opener thread
    void Join();
    Face* FaceAt(int face, bool bold);
    TTF_Font* Measuring(Face& f);
    // What the faces of one weight have, for FaceChoice: a face's glyphs, fontconfig's faces in
    // its order for what the packaged face lacks.
    class WeightFaces;
    int FindSystemFace(std::u32string_view cluster, bool bold, FaceChoice::Want want);
    bool Has(int face, bool bold, char32_t c);
    bool Covers(int face, bool bold, std::u32string_view cluster);

    const ResourceStore& resources_;
    std::string fontCache_;
    bool ttfReady_ = false;
    std::thread opener_;
    std::vector<std::string> notes_; // from the opener, logged when it is joined
    std::string error_;
    std::vector<std::unique_ptr<Face>> faces_[2];          // regular, bold
    std::unordered_map<std::u32string, int> byCluster_[2]; // fontconfig's face for a cluster, -1: none
    ChosenFaces chosen_;                                   // Choose's ids
    int ChooseFor(std::string_view text, bool bold);
    struct Chosen {
        std::string text;
        int id = 0;
    };
    Chosen lastChosen_[2]; // the last text chosen for, regular and bold
    struct Sorted;
    std::string packagedFamily_;                    // "NanumGothic"
    std::unique_ptr<Sorted> sorted_;                // fontconfig's lists, made at the first need
    std::unordered_map<std::string, float> widths_; // measured run widths per unit of size
    std::u32string cps_;                            // scratch
    std::vector<FaceChoice::Cluster> clusters_;     // scratch
};

} // namespace platform
