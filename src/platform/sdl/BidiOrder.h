#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode bidirectional algorithm (UAX #9, by FriBidi) for one line that is a paragraph of its
// own: each code point's resolved level, the line rule L1 applied, and the order the code points are
// shown in, left to right (rule L2: a right-to-left stretch turns round, marks and all, so a run
// handed to the shaper stays in reading order). Mirroring and shaping are the shaper's.
class BidiOrder {
  public:
    // A paragraph's direction; Auto: that of its first strong character (P2, P3), else left to right.
    enum class Direction { Auto, Ltr, Rtl };

    void Resolve(std::u32string_view text, Direction paragraph);

    int ParagraphLevel() const { return paragraphLevel_; }
    // Per code point of the text.
    const std::vector<int8_t>& Levels() const { return levels_; }
    // The index of the code point at each place on the line, from the left; removed ones included.
    const std::vector<int32_t>& Visual() const { return visual_; }
    // Taken out by rule X9 (embedding and override controls, boundary neutrals): they show nothing,
    // and their level is only that of their neighbours.
    bool Removed(std::size_t i) const;

  private:
    int paragraphLevel_ = 0;
    std::vector<uint32_t> chars_, types_, brackets_;
    std::vector<int8_t> levels_;
    std::vector<int32_t> visual_;
};

} // namespace platform
