#include "platform/text/FaceChoice.h"

#include <algorithm>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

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
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

bool FaceChoice::IsIgnorable(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool FaceChoice::IsOwnScript(uint32_t script) {
    return script == 0 || script == Tag("Latn") || script == Tag("Hang");
}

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
        if (c < 0x20 || c == 0x7F) c = 0x200B;
        Utf8::Append(text, c);
    }
    for (size_t i = 0; i < text.size();) {
        size_t end = Utf8::NextGrapheme(text, i);
        if (end <= i) { // a character at least, whatever the segmentation says
            end = i;
            Utf8::Decode(text, end);
            end = std::max(end, i + 1);
        }
        const size_t from = cps.size();
        for (size_t k = i; k < end;)
            cps.push_back(Utf8::Decode(text, k));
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
    for (Cluster& c : out)
        if (!c.emoji) last = c.script = c.script ? c.script : last;
    last = 0;
    for (size_t i = out.size(); i-- > 0;)
        if (!out[i].emoji) last = out[i].script = out[i].script ? out[i].script : last;
}

int FaceChoice::FaceFor(std::u32string_view cluster, Want want, Faces& faces) {
    if (cluster.empty()) return 0;
    if (want == Want::Own && faces.Covers(0, cluster)) return 0;
    int face = faces.FirstCovering(cluster, want);
    // No face has the whole cluster: the one that has its letter draws it.
    if (face < 0 && cluster.size() > 1) face = FaceFor(cluster.substr(0, 1), want, faces);
    if (face < 0 && want != Want::Own && faces.Covers(0, cluster)) face = 0;
    return face;
}

void FaceChoice::Choose(std::u32string_view cps, std::vector<Cluster>& clusters, Faces& faces) {
    const auto view = [cps](const Cluster& c) { return cps.substr(c.from, c.to - c.from); };
    // A cluster no face has is drawn as the packaged face's placeholder: the face before the next.
    const auto drawnBy = [](const Cluster& c) { return c.face < 0 ? 0 : c.face; };
    for (size_t i = 0; i < clusters.size();) {
        if (clusters[i].emoji) {
            clusters[i].face = FaceFor(view(clusters[i]), Want::Emoji, faces);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < clusters.size() && !clusters[j].emoji && clusters[j].script == clusters[i].script)
            ++j;
        if (!IsOwnScript(clusters[i].script)) {
            // The run takes the first fallback that has its first letter, so it keeps one face
            // whatever part of it is measured.
            int runFace = -1;
            for (size_t k = i; k < j && runFace < 0; ++k)
                if (clusters[k].letter) runFace = FaceFor(view(clusters[k]), Want::Foreign, faces);
            for (size_t k = i; k < j; ++k) {
                Cluster& c = clusters[k];
                c.face = runFace >= 0 && faces.Covers(runFace, view(c))
                             ? runFace
                             : FaceFor(view(c), Want::Foreign, faces);
            }
            i = j;
            continue;
        }
        const auto coversAll = [&](int face) {
            for (size_t k = i; k < j; ++k)
                if (!faces.Covers(face, view(clusters[k]))) return false;
            return true;
        };
        int whole = coversAll(0) ? 0 : -1;
        std::vector<int> tried;
        for (size_t k = i; k < j && whole < 0 && tried.size() < 4; ++k) {
            if (faces.Covers(0, view(clusters[k]))) continue;
            const int f = FaceFor(view(clusters[k]), Want::Own, faces);
            if (f < 0 || std::find(tried.begin(), tried.end(), f) != tried.end()) continue;
            tried.push_back(f);
            if (coversAll(f)) whole = f;
        }
        for (size_t k = i; k < j; ++k) {
            Cluster& c = clusters[k];
            if (whole >= 0) {
                c.face = whole;
                continue;
            }
            const int before = k > i ? drawnBy(clusters[k - 1]) : (tried.empty() ? 0 : tried.front());
            c.face = faces.Covers(before, view(c)) ? before : FaceFor(view(c), Want::Own, faces);
        }
        i = j;
    }
}

} // namespace platform
