#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text/FaceChoice.h"

namespace platform {

// The faces the page ships for one weight, as the site's font list names them: the packaged
// Hangul face first, then the desktop's fallbacks, each with the characters it was cut down to
// and its place in the desktop's order for each kind of text. A face is known to the canvas by
// its place in the list (its own family, "QuizFace<place>"). Read from the page once the list
// has come; before that the page has no face of its own (every cluster is the browser's).
class WebFaces : public FaceChoice::Faces {
  public:
    // One row a face of the list: "place weight own foreign emoji chars", the order places -1
    // where the face is not in that order.
    void Load(std::string_view rows, int weight);
    bool Loaded() const { return !faces_.empty(); }
    // The list's place of face `face` (0: the packaged one), -1 for none.
    int Place(int face) const;

    bool Covers(int face, std::u32string_view cluster) override;
    int FirstCovering(std::u32string_view cluster, FaceChoice::Want want) override;

  private:
    struct Face {
        int place = -1;
        int rank[3] = {-1, -1, -1}; // in the desktop's order for Own, Foreign, Emoji
        std::unordered_set<char32_t> chars;
    };
    std::vector<Face> faces_;
    std::vector<int> order_[3]; // faces (1...) by rank
};

} // namespace platform
