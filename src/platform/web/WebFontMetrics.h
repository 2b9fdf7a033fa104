#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/ChosenFaces.h"
#include "platform/text/FaceChoice.h"
#include "platform/text/FontMetrics.h"
#include "platform/web/WebFaces.h"

namespace platform {

// Font metrics of the page's fonts, measured with the canvas: advances at a fixed large size,
// unhinted, scaled to the size asked, so lines break where the desktop breaks them. A line is cut
// into pieces of one face by the rule the desktop's fonts follow (FaceChoice, with what each
// shipped face has), and each piece measured in its face ("QuizFace<n>"; "QuizGothic", all of them
// with the browser's sans-serif behind, for a cluster no shipped face has). Widths are kept per
// text, so laying out a label again costs no trip to the browser. The page loads the fonts before
// the first layout; what is measured before that is measured in the fallback font.
class WebFontMetrics : public FontMetrics {
  public:
    // The family names as the canvas' font shorthand wants them.
    static constexpr const char* kFamily = "\"QuizGothic\", sans-serif";
    static constexpr float kMeasureSize = 1000;

    float Width(std::string_view utf8, float size, bool bold) override {
        return WidthIn(0, utf8, size, bold);
    }
    int Fonts(std::string_view text, bool bold) override;
    float WidthIn(int fonts, std::string_view utf8, float size, bool bold) override;
    float LineHeight(float size, bool bold) override;
    float Ascent(float size, bool bold) override;
    void FacePieces(int fonts, std::string_view utf8, bool bold, std::vector<FacePiece>& out) override;

  private:
    struct Vertical {
        bool known = false;
        float ascent = 0;  // per unit of size
        float descent = 0; // per unit of size
    };
    const Vertical& VerticalOf(bool bold);
    WebFaces& FacesOf(bool bold);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A line (or any piece of a text) cut into pieces of one face, with its advance per unit of
    // size; kept by the fonts' id (4 bytes) and the text.
    struct Laid {
        std::vector<FacePiece> pieces;
        float width = 0;
    };
    const Laid& Lay(int fonts, std::string_view utf8, bool bold);
    std::unordered_map<std::string, Laid, Hash, std::equal_to<>> laid_[2];
    // Of pieces, by the face's place (a byte) and the text.
    std::unordered_map<std::string, float, Hash, std::equal_to<>> pieceWidths_[2];
    Vertical vertical_[2];
    WebFaces faces_[2];
    ChosenFaces chosen_; // Fonts' ids
    bool facesAsked_[2] = {false, false};
    Laid scratch_;                              // scratch
    std::u32string cps_;                        // scratch
    std::vector<FaceChoice::Cluster> clusters_; // scratch
    std::string key_, lineKey_;                 // scratch
};

} // namespace platform
