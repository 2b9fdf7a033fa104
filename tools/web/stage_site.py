#!/usr/bin/env python3
"""Assembles the static web site from the emscripten build and the game's assets.

    tools/web/stage_site.py --build build-web --out build-web/site

The site is a plain folder any static host can serve: the page shell, quizgame.js + quizgame.wasm,
assets/ (quiz file, SVG sprites, clips as Ogg Vorbis and AAC, the Hangul fonts and the desktop's
fallback faces cut down to the glyphs the game ships), the manifest, icons and a service worker stamped
with the hash of every file it caches. Compressible files but the quiz file get .gz and .br copies
beside them for serve.py (or any host that serves precompressed files). Costly outputs (clips, fonts,
icons) are kept in <build>/site-cache,
keyed by the hash of their inputs, so an unchanged rebuild takes a fraction of a second.
"""

import argparse
import base64
import collections
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FONT_DIR = Path("/usr/share/fonts/truetype/nanum")
FONTS = ("NanumGothic", "NanumGothicBold")
ICON_SIZES = (32, 192, 512)
# Clip formats: Ogg Vorbis for the browsers that decode it, AAC in MP4 for Safari (no Ogg there).
SOUND_FORMATS = ("ogg", "m4a")
COMPRESSIBLE = {".html", ".js", ".wasm", ".csv", ".svg", ".webmanifest", ".json", ".css", ".txt", ".dat"}
# Files a content author replaces on the host without a rebuild.
REPLACEABLE = {"assets/Data/quizzes.csv"}
# ICU's line-break dictionaries (cmake/WebIcu.cmake): fetched by the page only for a quiz file in
# their script, so neither the first visit nor the offline copy's install fetches them.
ICU_DICTIONARIES = ("thaidict", "laodict", "khmerdict", "burmesedict")
# Changing how an output is made must invalidate what the cache holds.
RECIPE = "v3"


def fail(message):
    print(f"stage_site: {message}", file=sys.stderr)
    sys.exit(1)


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


class Cache:
    """Outputs of slow steps, by the hash of everything they were made from."""

    def __init__(self, folder):
        self.folder = folder
        folder.mkdir(parents=True, exist_ok=True)

    def get(self, key, suffix, make):
        path = self.folder / f"{key[:32]}{suffix}"
        if not path.exists():
            tmp = path.with_name(path.name + ".tmp")
            make(tmp)
            os.replace(tmp, path)
        return path


def run(args):
    try:
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
        fail(f"{args[0]} is missing (scripts/web.sh installs it)")
    except subprocess.CalledProcessError as e:
        fail(f"{' '.join(map(str, args))} failed:\n{e.stderr.decode(errors='replace')}")


# Text -------------------------------------------------------------------------------------------

# Typographic marks the text layout may add (the ellipsis of a cut line) or authors type.
TYPOGRAPHIC = "\u2026\u00b7\u2013\u2014\u2018\u2019\u201c\u201d\u00d7\u2022\u00a0\u3000"
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def shipped_text(quiz_file):
    """Every character the game can show: string literals of the sources, the quiz file, ASCII."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update(TYPOGRAPHIC)
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for literal in LITERAL.findall(path.read_text(encoding="utf-8", errors="replace")):
            chars.update(literal)
    for quizzes in [quiz_file, *sorted(quiz_file.parent.glob("quizzes.*.csv"))]:
        chars.update(quizzes.read_text(encoding="utf-8", errors="replace"))
    return "".join(sorted(c for c in chars if c.isprintable() or c in "\u00a0\u3000"))


def shipped_texts(quiz_file):
    """The texts the game shows, a label's at a time: string literals and the quiz file's fields."""
    out = []
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            out += LITERAL.findall(path.read_text(encoding="utf-8", errors="replace"))
    for line in re.split(r"\r\n|\n\r|\n|\r", quiz_file.read_text(encoding="utf-8", errors="replace"))[1:]:
        out += [f.strip('"') for f in re.split(r',(?=(?:[^"]*"[^"]*")*(?![^"]*"))', line)]
    return [p.replace("\\n", "\n") for p in out if p]


def fontconfig_order(pattern, skip_family=None):
    """(file, index) of the faces fontconfig sorts for `pattern`, best first: the desktop's order
    (without the faces of `skip_family`)."""
    try:
        listed = subprocess.run(["fc-match", "-s", "--format", "%{file}\t%{index}\t%{family[0]}\n", pattern],
                                check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return []
    faces = []
    for row in listed.splitlines():
        file, index, family = (row.split("\t") + ["", ""])[:3]
        if file and family != skip_family and (file, int(index or 0)) not in faces:
            faces.append((file, int(index or 0)))
    return faces


class Coverage:
    """Which characters a face has, read once per face."""

    def __init__(self):
        self.cmaps = {}

    def has(self, face, c):
        if face not in self.cmaps:
            from fontTools.ttLib import TTFont

            try:
                font = TTFont(face[0], fontNumber=face[1], lazy=True)
                self.cmaps[face] = set(font.getBestCmap() or {})
            except Exception:  # a face fontconfig lists but fontTools cannot read: never chosen
                self.cmaps[face] = set()
        return ord(c) in self.cmaps[face]


def clusters(paragraph):
    """Characters with the marks, joiners, selectors and modifiers that belong to them."""
    import unicodedata

    out = []
    for c in paragraph:
        joins = out and (unicodedata.category(c).startswith("M") or c in "\u200d\ufe0e\ufe0f" or
                         0x1F3FB <= ord(c) <= 0x1F3FF or 0xE0020 <= ord(c) <= 0xE007F or
                         out[-1][-1] == "\u200d")
        if joins:
            out[-1] += c
        else:
            out.append(c)
    return out


def script_of(cluster):
    """The script of a cluster's letter as its Unicode name begins ("GREEK"); None for a character
    shared by all (digits, punctuation, spaces, symbols). Kana and Han go together, as on the desktop."""
    import unicodedata

    c = cluster[0]
    if not unicodedata.category(c).startswith("L"):
        return None
    word = unicodedata.name(c, "").split(" ")[0]
    return "HAN" if word.startswith(("CJK", "HIRAGANA", "KATAKANA", "IDEOGRAPHIC")) else word


def is_emoji(cluster):
    c = ord(cluster[0])
    return c >= 0x1F000 or "\ufe0f" in cluster or "\u20e3" in cluster or 0x2600 <= c <= 0x27BF


def desktop_orders(bold):
    """The desktop's fallback orders: for the packaged face's own scripts, for other scripts (never
    the packaged family), for emoji."""
    pattern = "sans-serif:weight=%d:slant=0" % (200 if bold else 80)
    text_order = fontconfig_order(pattern)
    return {"own": text_order, "foreign": fontconfig_order(pattern, "NanumGothic"),
            "emoji": fontconfig_order("emoji") + text_order}


def desktop_faces(texts, packaged, orders, coverage, composed):
    """The face the desktop draws each character with, as its font chain chooses (FaceChoice): the
    face of each script's letters chosen over a whole text (the packaged one for its own scripts
    when it has them all, else the first fallback that has them all), a run of a script in that
    face, a cluster it lacks from the first face that has it, a cluster never split, emoji from the
    emoji face. Returns {face: {character: times}}; adds to composed[face] the composed letters it
    draws clusters as."""
    import unicodedata

    ignorable = lambda c: c in "\u200b\u200c\u200d\u200e\u200f\u2060\ufeff\ufe0e\ufe0f\u00ad"
    covers = lambda face, cl: face is not None and all(ignorable(c) or coverage.has(face, c) for c in cl)
    own_script = lambda script: script in (None, "LATIN", "HANGUL")
    found = {}

    def face_for(cl, want):
        key = (cl, want)
        if key not in found:
            face = packaged if want == "own" and covers(packaged, cl) else None
            if face is None:
                face = next((f for f in orders[want] if covers(f, cl)), None)
                if face is None and len(cl) > 1:
                    face = face_for(cl[0], want)
                if face is None and want != "own" and covers(packaged, cl):
                    face = packaged
            found[key] = face
        return found[key]

    def run_face(letters, want):
        if want == "own" and all(covers(packaged, cl) for cl in letters):
            return packaged
        tried = []
        for cl in letters:
            if len(tried) >= 4:
                break
            if want == "own" and covers(packaged, cl):
                continue
            face = face_for(cl, want)
            if face is None or face in tried:
                continue
            tried.append(face)
            if all(covers(face, other) for other in letters):
                return face
        return tried[0] if tried else (packaged if want == "own" else None)

    used = {}
    for text in texts:
        cls = clusters(text)
        emoji = [is_emoji(cl) for cl in cls]
        scripts = [None if e else script_of(cl) for cl, e in zip(cls, emoji)]
        # The faces chosen over the whole text, a script at a time.
        letters = {}
        for cl, script in zip(cls, scripts):
            if script and cl not in letters.setdefault(script, []):
                letters[script].append(cl)
        chosen = {}
        for script, its in letters.items():
            want = "own" if own_script(script) else "foreign"
            face = run_face(its, want)
            if face and not (want == "own" and face == packaged):
                chosen[script] = face
        last = None
        for i in range(len(cls)):  # shared characters take the script before them, else after
            if not emoji[i]:
                scripts[i] = last = scripts[i] or last
        last = None
        for i in reversed(range(len(cls))):
            if not emoji[i]:
                scripts[i] = last = scripts[i] or last
        i = 0
        while i < len(cls):
            if emoji[i]:
                chosen_faces = [face_for(cls[i], "emoji")]
                j = i + 1
            else:
                j = i
                while j < len(cls) and not emoji[j] and scripts[j] == scripts[i]:
                    j += 1
                run = cls[i:j]
                want = "own" if own_script(scripts[i]) else "foreign"
                face = chosen.get(scripts[i]) or run_face([cl for cl in run if script_of(cl)], want)
                chosen_faces = [face if covers(face, cl) else face_for(cl, want) for cl in run]
            for cl, face in zip(cls[i:j], chosen_faces):
                for c in cl:
                    if face and not ignorable(c):
                        used.setdefault(face, {}).setdefault(c, 0)
                        used[face][c] += 1
                # A letter written with its marks apart is drawn as the face's composed letter when
                # it has one, composed a mark at a time (the shaper composes): those go with the face.
                for k in range(2, len(cl) + 1) if face else ():
                    composed[face].update(c for c in unicodedata.normalize("NFC", cl[:k]) if coverage.has(face, c))
            i = j
    return used


def unicode_range(chars):
    """A CSS unicode-range for a set of characters, consecutive ones joined."""
    points = sorted(ord(c) for c in chars)
    parts = []
    for p in points:
        if parts and parts[-1][1] == p - 1:
            parts[-1][1] = p
        else:
            parts.append([p, p])
    return ",".join("U+%X" % a if a == b else "U+%X-%X" % (a, b) for a, b in parts)


def subset_font(source, text, out, index=0):
    import logging

    from fontTools import subset

    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are hinting sources

    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False  # the layout measures unhinted widths, as the desktop does
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    if str(source).endswith(".ttc"):  # a face of a collection (the CJK faces)
        from fontTools.ttLib import TTFont

        font = TTFont(str(source), fontNumber=index, lazy=True)
    else:
        font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(out), options)


def stage_fonts(quiz_file, text, cache, put_file):
    """The Hangul faces cut down to the shipped characters, and the fallback faces the desktop draws
    the shipped texts with, each cut down to the characters it draws there. Each is declared for
    exactly those characters (a unicode-range), so the page picks the desktop's face for every one;
    any other character comes from the browser's own fonts."""
    texts = shipped_texts(quiz_file)
    coverage = Coverage()
    declared = []
    printable = lambda c: ord(c) >= 0x20 and c != "\x7f"
    for name, weight in zip(FONTS, ("400", "700")):
        source = FONT_DIR / f"{name}.ttf"
        if not source.is_file():
            fail(f"{source} is missing: install Debian's fonts-nanum")
        packaged = (str(source), 0)
        orders = desktop_orders(weight == "700")
        composed = collections.defaultdict(set)
        used = desktop_faces(texts, packaged, orders, coverage, composed)
        # In the family of all faces, a character drawn by a fallback in most places is declared
        # for that fallback alone; each face's own family has all it draws.
        owner = {}
        for face, chars in used.items():
            for c, times in chars.items():
                if c not in owner or times > used[owner[c]][c]:
                    owner[c] = face
        own = {c for c in text if coverage.has(packaged, c) and owner.get(c, packaged) == packaged}
        whole = text + "".join(sorted(composed[packaged] - set(text)))
        key = digest(RECIPE, "font", source.read_bytes(), whole)
        woff2 = cache.get(key, ".woff2", lambda tmp, s=source, t=whole: subset_font(s, t, tmp))
        put_file(f"assets/fonts/{name}.woff2", woff2)
        has = "".join(sorted(c for c in set(text) if printable(c) and coverage.has(packaged, c)))
        declared.append({"file": f"assets/fonts/{name}.woff2", "weight": weight, "range": unicode_range(own),
                         "chars": has})
        for face in sorted(f for f in used if f != packaged):
            # With the marks a cut line ends with, wherever the face draws the line's last run.
            chars = "".join(sorted({c for c in used[face] if printable(c)} |
                                   {c for c in TYPOGRAPHIC if coverage.has(face, c)}))
            if not chars:
                continue
            path = Path(face[0])
            stem = re.sub(r"[^A-Za-z0-9-]", "", path.stem) + (f"-{face[1]}" if face[1] else "") + f"-{weight}"
            cut = chars + "".join(sorted(composed[face] - set(chars)))
            key = digest(RECIPE, "fallback", path.stat().st_size, path.stat().st_mtime_ns, face, cut)
            woff2 = cache.get(key, ".woff2", lambda tmp, f=face, t=cut: subset_font(Path(f[0]), t, tmp, f[1]))
            put_file(f"assets/fonts/{stem}.woff2", woff2)
            entry = {"file": f"assets/fonts/{stem}.woff2", "weight": weight,
                     "range": unicode_range(c for c, f in owner.items() if f == face), "chars": chars}
            for want, order in orders.items():
                if face in order:
                    entry[want] = order.index(face)
            declared.append(entry)
    return declared


# The title's sprites ---------------------------------------------------------------------------


def title_sprites():
    """The file names of src/scene/Art.h's TitleSprites, from its own constants."""
    art = (ROOT / "src/scene/Art.h").read_text(encoding="utf-8")
    names = dict(re.findall(r'static constexpr const char\* (\w+) = "([^"]+)";', art))
    found = re.search(r"TitleSprites = \{([^}]*)\}", art)
    if not found:
        fail("src/scene/Art.h has no TitleSprites")
    out = []
    for constant in re.findall(r"\w+", found.group(1)):
        if constant not in names:
            fail(f"src/scene/Art.h: TitleSprites names {constant}, which is no sprite")
        out.append(names[constant])
    return out


def with_title_sprites(page, sprites):
    """The page with the title's sprites inside it (path -> SVG text, an inert JSON block before
    its <style>): boot.js decodes them while the .wasm compiles, and the title's first frame waits
    for no request of its own."""
    mark = "<style>"
    if mark not in page:
        fail("web/index.html has no <style> to put the title's sprites before")
    found = {}
    for name in sprites:
        svg = ROOT / "assets/sprites" / f"{name}.svg"
        if not svg.is_file():
            fail(f"the title's sprite {name} is not in assets/sprites")
        found[f"assets/sprites/{name}.svg"] = svg.read_text(encoding="utf-8")
    # "</" written as "<\/" (the same JSON): no text inside can end the block.
    text = json.dumps(found, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    block = f'<script type="application/json" id="title-sprites">{text}</script>\n'
    return page.replace(mark, block + mark, 1)


# Steps ------------------------------------------------------------------------------------------


def stage(build, out, shell, quiz_file=None):
    quizgame_js = build / "quizgame.js"
    quizgame_wasm = build / "quizgame.wasm"
    for f in (quizgame_js, quizgame_wasm):
        if not f.is_file():
            fail(f"{f} is missing: build the web target first (scripts/web.sh)")
    web = ROOT / "web"
    if not (shell / "index.html").is_file():
        fail(f"{shell / 'index.html'} is missing")

    cache = Cache(build / "site-cache")
    if out.exists():
        if any(out.iterdir()) and not (out / "index.html").exists():
            fail(f"{out} is not empty and holds no site: not replacing it")
        shutil.rmtree(out)
    (out / "assets").mkdir(parents=True)
    files = {}  # site path -> bytes written

    def put(rel, data):
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        files[rel] = data

    def put_file(rel, source):
        put(rel, Path(source).read_bytes())

    # The page shell and the build.
    for folder in sorted({web, shell}):
        for f in sorted(folder.iterdir()):
            if f.is_file() and f.suffix in (".html", ".js", ".css", ".webmanifest") and f.name != "sw.js":
                put_file(f.name, f)
    put("index.html", with_title_sprites(files["index.html"].decode("utf-8"), title_sprites()).encode())
    put_file("quizgame.js", quizgame_js)
    put_file("quizgame.wasm", quizgame_wasm)

    for name in ICU_DICTIONARIES:
        dictionary = build / "icu-data/site" / f"{name}.dat"
        if not dictionary.is_file():
            fail(f"{dictionary} is missing: build the web target first (scripts/web.sh)")
        put_file(f"assets/icu/{name}.dat", dictionary)

    # Content: the quiz file is its own file beside the page, replaceable without a rebuild.
    quiz_file = quiz_file or ROOT / "assets/Data/quizzes.csv"
    put_file("assets/Data/quizzes.csv", quiz_file)
    # A quiz file in a language of its own (quizzes.ko.csv) goes beside it.
    for extra in sorted((ROOT / "assets/Data").glob("quizzes.*.csv")):
        put_file(f"assets/Data/{extra.name}", extra)
    for svg in sorted((ROOT / "assets/sprites").glob("*.svg")):
        put_file(f"assets/sprites/{svg.name}", svg)

    sounds = {fmt: [] for fmt in SOUND_FORMATS}
    for ogg in sorted((ROOT / "assets/sounds").glob("*.ogg")):
        data = ogg.read_bytes()
        put(f"assets/sounds/{ogg.name}", data)
        sounds["ogg"].append(f"assets/sounds/{ogg.name}")

        def encode(tmp, src=ogg):
            # AAC-LC in MP4 (the clips are mono at 22 kHz: 56 kbit/s keeps them whole); ffmpeg writes
            # the encoder delay into an edit list, so loops stay seamless.
            run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", src, "-vn", "-c:a", "aac",
                 "-b:a", "56k", "-movflags", "+faststart", "-f", "mp4", tmp])

        m4a = cache.get(digest(RECIPE, "m4a", data), ".m4a", encode)
        rel = f"assets/sounds/{ogg.stem}.m4a"
        put_file(rel, m4a)
        sounds["m4a"].append(rel)

    text = shipped_text(quiz_file)
    fonts = stage_fonts(quiz_file, text, cache, put_file)
    put("assets/fonts/fonts.json", json.dumps(fonts, indent=1).encode())

    icon = ROOT / "assets/icon.svg"
    for size in ICON_SIZES:
        def render(tmp, size=size):
            run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-width", str(size), "-height",
                 str(size), "-i", icon, "-frames:v", "1", "-pix_fmt", "rgba", "-f", "image2",
                 "-c:v", "png", tmp])

        png = cache.get(digest(RECIPE, "icon", size, icon.read_bytes()), ".png", render)
        put_file(f"icons/icon-{size}.png", png)

    # The tab's icon goes inside the page (under a kilobyte): Chromium asks for an icon file twice
    # on a first visit, and for one the page carries it asks for nothing.
    tab_icon = 'href="icons/icon-32.png"'
    page = files["index.html"].decode("utf-8")
    if tab_icon not in page:
        fail(f"web/index.html has no <link rel=\"icon\" {tab_icon}>")
    inline = "data:image/png;base64," + base64.b64encode(files["icons/icon-32.png"]).decode("ascii")
    put("index.html", page.replace(tab_icon, f'href="{inline}"', 1).encode())

    # The service worker caches what playing needs: not the clips of the format a browser does not
    # use, nor the icons (the browser keeps its own copy of those when the game is installed), nor
    # the dictionaries (kept once a page has fetched them).
    core = sorted(r for r in files if not r.startswith(("assets/sounds/", "icons/", "assets/icu/")))
    version = digest(*(f"{r}:{hashlib.sha256(files[r]).hexdigest()}" for r in sorted(files)))[:16]
    template = (web / "sw.js").read_text(encoding="utf-8")
    # Each file's hash (its first 64 bits: enough to tell two deployments' files apart), so the
    # worker can take the page's copy from the HTTP cache (not of the icons, which it does not keep).
    hashes = {r: hashlib.sha256(files[r]).hexdigest()[:16] for r in sorted(files) if not r.startswith("icons/")}
    hashes["./"] = hashes["index.html"]
    for mark in ("__VERSION__", "__CORE__", "__SOUNDS__", "__HASHES__"):
        if mark not in template:
            fail(f"web/sw.js has no {mark}")
    sw = (template.replace('"__VERSION__"', json.dumps(version))
          .replace('"__CORE__"', json.dumps(["./"] + core, indent=1))
          .replace('"__SOUNDS__"', json.dumps(sounds, indent=1))
          .replace('"__HASHES__"', json.dumps(hashes, indent=1)))
    # The dictionaries' names inside the worker: an imported script is asked for again (a 304) at
    # each install, though the page has just fetched it.
    imported = 'importScripts("dictionaries.js");'
    if imported in sw:
        sw = sw.replace(imported, files["dictionaries.js"].decode("utf-8"), 1)
    put("sw.js", sw.encode())

    # Precompressed copies, written only where they are smaller. Not of the quiz file: authors
    # replace it on the host, and a copy beside it would go on sending the old quizzes.
    for rel, data in list(files.items()):
        if Path(rel).suffix not in COMPRESSIBLE or rel in REPLACEABLE:
            continue
        import brotli

        gz = gzip.compress(data, compresslevel=9, mtime=0)
        br = brotli.compress(data, quality=11)
        if len(gz) < len(data):
            (out / (rel + ".gz")).write_bytes(gz)
        if len(br) < len(data):
            (out / (rel + ".br")).write_bytes(br)

    total = sum(len(d) for d in files.values())
    print(f"stage_site: {out} ({len(files)} files, {total / 1024:.0f} KiB, version {version}, "
          f"fonts cut to {len(text)} characters)")


def debian_python():
    """fonttools and brotli come from Debian's packages: run under Debian's python3 when another
    python3 comes first on PATH."""
    try:
        import brotli  # noqa: F401
        import fontTools  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        fail("python3-fonttools and python3-brotli are missing (scripts/web.sh installs them)")


def main():
    debian_python()
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-web", help="the emscripten build folder")
    parser.add_argument("--out", default=None, help="where the site goes (default <build>/site)")
    parser.add_argument("--shell", default=str(ROOT / "web"), help="folder of the page shell (index.html ...)")
    parser.add_argument("--quizzes", default=None, help="another quiz file to ship (default the game's own)")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    stage(build, Path(args.out).resolve() if args.out else build / "site", Path(args.shell).resolve(),
          Path(args.quizzes).resolve() if args.quizzes else None)


if __name__ == "__main__":
    main()
