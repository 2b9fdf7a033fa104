/*
 * Turns text into clusters and gives each a face. Split comes first: it fills the code points and
 * the clusters that index them, and Choose then walks those clusters in runs of one script. For a
 * run without a face already chosen, Choose asks RunFace, and FaceFor settles the clusters that
 * the run's face lacks. ChooseForText applies the same RunFace to a whole text beforehand, and its
 * result is what Choose takes as `chosen`. Nothing is kept between calls; what the faces contain
 * is asked through Faces.
 */
#include "platform/text/FaceChoice.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "platform/text/TextBreaks.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {
bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
} // namespace

uint32_t FaceChoice::ScriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(static_cast<UChar32>(c), &status);
    if (U_FAILURE(status) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED || code == USCRIPT_UNKNOWN)
        return 0;
    if (code == USCRIPT_HIRAGANA || code == USCRIPT_KATAKANA || code == USCRIPT_HAN) return Tag("Hani");
    const char* name = uscript_getShortName(code);
    if (!name || std::strlen(name) != 4) return 0;
    // Packed first letter highest, as Tag does, so the two compare equal: "Latn" is 0x4C61746E.
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

bool FaceChoice::IsIgnorable(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Script 0 counts as own, so a run of nothing but digits or punctuation tries the packaged face
// first.
bool FaceChoice::IsOwnScript(uint32_t script) {
    return script == 0 || script == Tag("Latn") || script == Tag("Hang");
}

// The first code point decides, except that a keycap mark or U+FE0F counts anywhere in the
// cluster. U+00A9 alone is text and with U+FE0F an emoji, while a digit with U+FE0F but no U+20E3
// stays text.
bool FaceChoice::IsEmoji(std::u32string_view cluster) {
    if (cluster.empty()) return false;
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

void FaceChoice::Split(std::string_view utf8, std::u32string& cps, std::vector<Cluster>& out) {
    cps.clear();
    out.clear();
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = Utf8::Decode(utf8, i);
        if (c == '\t') c = ' ';
        // Each replacement is one code point for one, but U+200B takes three bytes, so byte
        // offsets into `text` are not offsets into `utf8`.
        if (c < 0x20 || c == 0x7F) c = 0x200B;
        Utf8::Append(text, c);
    }
    TextBreaks breaks(text);
    for (size_t i = 0; i < text.size();) {
        size_t end = breaks.NextCluster(i);
        if (end <= i) { // a character at least, whatever the segmentation says
            end = i;
            Utf8::Decode(text, end);
            end = std::max(end, i + 1);
        }
        const size_t from = cps.size();
        for (size_t k = i; k < end;)
            cps.push_back(Utf8::Decode(text, k));
        // This view lasts until cps grows again, which may move its storage; that is why a Cluster
        // holds indexes.
        const std::u32string_view cluster(cps.data() + from, cps.size() - from);
        const uint32_t script = ScriptOf(cluster[0]);
        Cluster c;
        c.from = from;
        c.to = cps.size();
        c.script = script;
        c.emoji = IsEmoji(cluster);
        c.letter = script != 0;
        out.push_back(c);
        i = end;
    }
    // Spaces, digits and punctuation belong to the text around them.
    uint32_t last = 0;
    // Emoji are stepped over without resetting `last`, so digits after an emoji still take the
    // script before it. `letter` was set earlier and stays false for them, which keeps them out of
    // RunFace.
    for (Cluster& c : out)
        if (!c.emoji) last = c.script = c.script ? c.script : last;
    // What is still 0 here stands before the first letter: in "1 ш" the digit and the space get
    // their script from this backward pass. A text without letters keeps 0.
    last = 0;
    for (size_t i = out.size(); i-- > 0;)
        if (!out[i].emoji) last = out[i].script = out[i].script ? out[i].script : last;
}

// For a foreign cluster of a letter and a mark, the order is a fallback with both, a fallback with
// the letter alone, then the packaged face. The recursion goes one level deep, since it passes a
// single code point.
int FaceChoice::FaceFor(std::u32string_view cluster, Want want, Faces& faces) {
    if (cluster.empty()) return 0;
    if (want == Want::Own && faces.Covers(0, cluster)) return 0;
    int face = faces.FirstCovering(cluster, want);
    // No face has the whole cluster: the one that has its letter draws it.
    if (face < 0 && cluster.size() > 1) face = FaceFor(cluster.substr(0, 1), want, faces);
    if (face < 0 && want != Want::Own && faces.Covers(0, cluster)) face = 0;
    return face;
}

// Tries at most four different faces, each found from one letter and then checked against all of
// them. With no letters, as in a run of digits after an emoji, Own gives 0 and Foreign gives -1.
int FaceChoice::RunFace(const std::vector<std::u32string_view>& letters, Want want, Faces& faces) {
    const auto coversAll = [&](int face) {
        return std::all_of(letters.begin(), letters.end(),
                           [&](std::u32string_view c) { return faces.Covers(face, c); });
    };
    if (want == Want::Own && coversAll(0)) return 0;
    std::vector<int> tried;
    for (size_t k = 0; k < letters.size() && tried.size() < 4; ++k) {
        // A letter the packaged face has would only lead back to it; the ones it lacks point to a
        // fallback.
        if (want == Want::Own && faces.Covers(0, letters[k])) continue;
        const int f = FaceFor(letters[k], want, faces);
        if (f < 0 || std::find(tried.begin(), tried.end(), f) != tried.end()) continue;
        tried.push_back(f);
        if (coversAll(f)) return f;
    }
    return tried.empty() ? (want == Want::Own ? 0 : -1) : tried.front();
}

FaceChoice::ScriptFaces FaceChoice::ChooseForText(std::string_view utf8, Faces& faces) {
    ScriptFaces out;
    // The cut may fall inside a character; the broken piece decodes to U+FFFD, which has no script
    // and is skipped below.
    const std::string_view text = utf8.substr(0, kChooseBytes);
    if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        return out;
    // Each script's distinct letters, in the order they come.
    std::vector<std::pair<uint32_t, std::vector<std::u32string>>> letters;
    // Repeats are dropped, so RunFace's work grows with the distinct clusters and not with the
    // text's length.
    std::unordered_set<std::u32string> seen;
    TextBreaks breaks(text);
    std::u32string cluster;
    for (size_t i = 0; i < text.size();) {
        // At least one byte on, so the loop ends and `cluster` is never empty when its first code
        // point is read.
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
    std::vector<std::u32string_view> views;
    for (const auto& [script, clusters] : letters) {
        views.assign(clusters.begin(), clusters.end());
        const bool own = IsOwnScript(script);
        const int face = RunFace(views, own ? Want::Own : Want::Foreign, faces);
        // A script of the packaged face's own that it has whole needs no choosing: any piece of
        // it takes the packaged face by itself.
        if (face >= 0 && !(own && face == 0)) out.emplace_back(script, face);
    }
    // Sorted by script so that texts meeting the same scripts in another order give equal lists,
    // which ChosenFaces::Keep compares element by element to reuse an id.
    std::sort(out.begin(), out.end());
    return out;
}

// `clusters` and `cps` must come from the same Split. A cluster's face may end as -1.
void FaceChoice::Choose(std::u32string_view cps, std::vector<Cluster>& clusters, Faces& faces,
                        const ScriptFaces& chosen) {
    const auto view = [cps](const Cluster& c) { return cps.substr(c.from, c.to - c.from); };
    const auto chosenFace = [&chosen](uint32_t script) {
        for (const auto& [s, face] : chosen)
            if (s == script) return face;
        return -1;
    };
    std::vector<std::u32string_view> letters;
    for (size_t i = 0; i < clusters.size();) {
        if (clusters[i].emoji) {
            clusters[i].face = FaceFor(view(clusters[i]), Want::Emoji, faces);
            ++i;
            continue;
        }
        // An emoji ends a run, so letters of one script on either side of it are two runs, which
        // may get different faces unless `chosen` names one for the script.
        size_t j = i;
        while (j < clusters.size() && !clusters[j].emoji && clusters[j].script == clusters[i].script)
            ++j;
        const Want want = IsOwnScript(clusters[i].script) ? Want::Own : Want::Foreign;
        int runFace = chosenFace(clusters[i].script);
        if (runFace < 0) {
            letters.clear();
            for (size_t k = i; k < j; ++k)
                if (clusters[k].letter) letters.push_back(view(clusters[k]));
            runFace = RunFace(letters, want, faces);
        }
        for (size_t k = i; k < j; ++k) {
            Cluster& c = clusters[k];
            // Checked even for a face from `chosen`, which was picked from the letters: a space or
            // sign in the run may be missing from it, and with -1 each cluster finds its own.
            c.face = runFace >= 0 && faces.Covers(runFace, view(c)) ? runFace : FaceFor(view(c), want, faces);
        }
        i = j;
    }
}

} // namespace platform
