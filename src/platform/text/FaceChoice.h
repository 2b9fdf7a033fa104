#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Which face draws each character cluster of a text, one rule for every backend. A cluster is
// never split; spaces, digits and punctuation take the script of the text before them (at the
// start, after them); emoji come from the emoji faces alone. A run of one script keeps one face:
// the one chosen for its script over the whole text the run is part of (ChooseForText), else the
// one its own letters need (RunFace); a cluster that face lacks (a sign, a rare letter) takes the
// first face that has it. So a word measured alone, a line and the whole label agree.
// A backend tells what its faces have (Faces); face 0 is the packaged face.
class FaceChoice {
  public:
    // Own: a script the packaged face is made for; Foreign: any other (never the packaged family
    // first); Emoji: an emoji picture.
    enum class Want { Own, Foreign, Emoji };

    class Faces {
      public:
        virtual ~Faces() = default;
        // Whether `face` has every character of the cluster that is drawn (IsIgnorable: none).
        virtual bool Covers(int face, std::u32string_view cluster) = 0;
        // The first of the other faces (1...), in the backend's order for `want`, that has all of
        // the cluster; -1 when none has.
        virtual int FirstCovering(std::u32string_view cluster, Want want) = 0;
    };

    struct Cluster {
        size_t from = 0, to = 0; // code points of the text
        uint32_t script = 0;     // ISO 15924 tag of its letter; then that of the run it is in
        bool emoji = false;
        bool letter = false; // of a script of its own, not shared
        int face = 0;        // -1: no face has it
    };

    // The text as it is drawn, as code points (a tab is a space, an unprintable control takes no
    // room), cut into clusters whose scripts are those of their runs.
    static void Split(std::string_view utf8, std::u32string& cps, std::vector<Cluster>& out);
    // The face of each script's letters over a whole text, by script (the packaged face's own
    // scripts only when another face draws them): a Latin paragraph with one letter the packaged
    // face lacks is drawn by a fallback on every line. Texts are read this far.
    using ScriptFaces = std::vector<std::pair<uint32_t, int>>;
    static constexpr size_t kChooseBytes = 64 * 1024;
    static ScriptFaces ChooseForText(std::string_view utf8, Faces& faces);
    // Sets each cluster's face, the runs of a script in `chosen` taking its face.
    static void Choose(std::u32string_view cps, std::vector<Cluster>& clusters, Faces& faces,
                       const ScriptFaces& chosen = {});
    // The face for a run of one script whose letters are `letters`: the first that has them all
    // (the packaged one first for its own scripts), else the first fallback found for one of them;
    // for the packaged face's own scripts the packaged face when none is found, else -1.
    static int RunFace(const std::vector<std::u32string_view>& letters, Want want, Faces& faces);
    // The face for one cluster: the packaged one first when `want` is Own; the letter's face when
    // none has the whole cluster; the packaged face last; -1 when none has its letter.
    static int FaceFor(std::u32string_view cluster, Want want, Faces& faces);

    // The script of a character (ISO 15924, as HarfBuzz takes it), 0 for characters shared by all.
    // Kana and Han shape alike and go in one run.
    static uint32_t ScriptOf(char32_t c);
    static bool IsEmoji(std::u32string_view cluster);
    // Drawn by no face and never missing: joiners, selectors, direction marks.
    static bool IsIgnorable(char32_t c);
    static bool IsOwnScript(uint32_t script);
    static constexpr uint32_t Tag(const char (&s)[5]) {
        return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
               (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
    }

    FaceChoice() = delete;
};

} // namespace platform
