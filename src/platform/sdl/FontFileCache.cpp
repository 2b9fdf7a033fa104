/*
 * Finds the file to open for a font and, for a .woff2 one, keeps an unpacked copy in a cache
 * folder. PlainFile looks for that copy first; when there is none, Unpack has FreeType load each
 * table and writes them behind a new sfnt header, and the result is stored for the next run. When
 * the copy cannot be made, the path of the font itself comes back, so the caller has a path to
 * open either way. No state is kept between calls.
 */
#include "platform/sdl/FontFileCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/sdl/CacheFile.h"

namespace platform {

namespace {
// The high byte goes first, as sfnt files are big-endian whatever the machine is.
void PutU16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v >> 16);
    PutU16(out, v & 0xFFFF);
}
// The sfnt table checksum: the sum of the big-endian 32-bit words, wrapping on overflow, with the
// last word filled up with zeros. Six bytes make two words, the second from bytes 4 and 5 and two
// zeros.
std::uint32_t Checksum(const std::string& data) {
    std::uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

std::string FontFileCache::Unpack(const std::string& bytes) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {};
    struct Table {
        FT_ULong tag;
        std::string data;
    };
    std::vector<Table> tables;
    FT_Face face = nullptr;
    bool ok = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                 static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    FT_ULong count = 0;
    // With a null tag FreeType gives the number of tables. The upper bound keeps the header's
    // 16-bit fields from overflowing: 4095 tables * 16 is 65520.
    ok = ok && FT_Sfnt_Table_Info(face, 0, nullptr, &count) == 0 && count > 0 && count < 0x1000;
    for (FT_UInt i = 0; ok && i < count; ++i) {
        FT_ULong tag = 0, length = 0;
        ok = FT_Sfnt_Table_Info(face, i, &tag, &length) == 0;
        Table t{tag, std::string(length, '\0')};
        // (An empty table is listed but cannot be loaded.)
        ok = ok && (length == 0 || FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(t.data.data()),
                                                      &length) == 0);
        tables.push_back(std::move(t));
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) return {};

    // The sfnt directory is ordered by tag, so that readers can search it by halves.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const bool cff = std::any_of(tables.begin(), tables.end(),
                                 [](const Table& t) { return t.tag == FT_MAKE_TAG('C', 'F', 'F', ' '); });
    const unsigned n = static_cast<unsigned>(tables.size());
    // The header's search fields rest on the largest power of two not above n. For 10 tables:
    // power 8 and log2 3, so 128, 3 and 160 - 128 = 32 are written.
    unsigned power = 1, log2 = 0;
    while (power * 2 <= n)
        power *= 2, ++log2;
    std::string out;
    PutU32(out, cff ? FT_MAKE_TAG('O', 'T', 'T', 'O') : 0x00010000u);
    PutU16(out, n);
    PutU16(out, power * 16);
    PutU16(out, log2);
    PutU16(out, n * 16 - power * 16);
    // The first table starts behind the 12-byte header and the 16-byte entries, at 172 for 10
    // tables.
    std::uint32_t offset = 12 + 16 * n;
    for (const Table& t : tables) {
        PutU32(out, static_cast<std::uint32_t>(t.tag));
        PutU32(out, Checksum(t.data));
        PutU32(out, offset);
        PutU32(out, static_cast<std::uint32_t>(t.data.size()));
        // Tables start at multiples of 4: one of 10 bytes moves the offset by 12, while its entry
        // keeps the true length 10. The padding written below must match this rounding.
        offset += static_cast<std::uint32_t>((t.data.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        out += t.data;
        // The outer % 4 gives no padding, rather than 4 bytes, when the size is already a multiple
        // of 4.
        out.append((4 - t.data.size() % 4) % 4, '\0');
    }
    return out;
}

std::string FontFileCache::PlainFile(const std::string& font, const std::string& cacheDir,
                                     std::string* note) {
    namespace fs = std::filesystem;
    const fs::path path(font);
    if (cacheDir.empty() || path.extension() != ".woff2") return font;
    // Known by its place, size and time (reading 2 MB to tell it would cost more than the copy
    // saves on a small device).
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return font;
    const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
    if (ec) return font;
    char tag[40];
    // Size and time are part of the hash, so a replaced font gets another file name and its old
    // copy is no longer picked.
    std::snprintf(tag, sizeof tag, "-%016zx.ttf",
                  std::hash<std::string>{}(font + ":" + std::to_string(size) + ":" + std::to_string(time)));
    const fs::path plain = fs::path(cacheDir) / (path.stem().string() + tag);
    // A missing file sets ec and returns the largest value, which is why > 0 alone is not enough.
    // An empty copy is made again.
    if (fs::file_size(plain, ec) > 0 && !ec) return plain.string();

    const std::string bytes = ReadAll(font);
    if (bytes.empty()) return font;
    const std::string unpacked = Unpack(bytes);
    if (unpacked.empty()) {
        if (note) *note = "font " + font + " could not be unpacked ahead, it is opened as it is";
        return font;
    }
    if (CacheFile::WriteWhole(plain.string(), unpacked)) return plain.string();
    if (note) *note = "the unpacked copy of font " + font + " could not be kept in " + cacheDir;
    return font;
}

} // namespace platform
