// Builds the comparison pages with esbuild (bundled, minified ES modules, split where a library
// loads parts on demand) into <out>/<page>/, each with the staged site's sprites and font subsets
// and brotli and gzip copies as the site has.
//   node bench/anchors/build.mjs SITE_DIR OUT_DIR
import { build } from "esbuild";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { FONTS, LETTERBOX, SPRITES } from "./src/title.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
const PAGES = ["canvas", "pixi", "phaser"];
const COMPRESSIBLE = new Set([".html", ".js", ".svg"]);

const html = (canvas) => `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<title>Quiz Stage</title><link rel="icon" href="data:,">
<style>html,body{margin:0;width:100%;height:100%;overflow:hidden;background:${LETTERBOX};touch-action:none}
canvas{display:block;${canvas ? "position:fixed;left:0;top:0;width:100%;height:100%" : ""}}</style>
</head><body>${canvas ? '<canvas id="game"></canvas>' : ""}<script type="module" src="main.js"></script></body></html>
`;

function files(dir) {
  return readdirSync(dir).flatMap((n) => (statSync(path.join(dir, n)).isDirectory() ? files(path.join(dir, n)) : [path.join(dir, n)]));
}

for (const page of PAGES) {
  const dir = path.join(out, page);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(path.join(dir, "assets/sprites"), { recursive: true });
  mkdirSync(path.join(dir, "assets/fonts"), { recursive: true });
  await build({
    entryPoints: { main: path.join(here, "src", `${page}.mjs`) },
    bundle: true,
    minify: true,
    format: "esm",
    splitting: true,
    target: "es2020",
    outdir: dir,
    logLevel: "warning",
  });
  writeFileSync(path.join(dir, "index.html"), html(page === "canvas"));
  for (const name of SPRITES) copyFileSync(path.join(site, "assets/sprites", `${name}.svg`), path.join(dir, "assets/sprites", `${name}.svg`));
  for (const font of FONTS) copyFileSync(path.join(site, font.file), path.join(dir, font.file));
  for (const file of files(dir)) {
    if (!COMPRESSIBLE.has(path.extname(file))) continue;
    const data = readFileSync(file);
    writeFileSync(file + ".br", brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }));
    writeFileSync(file + ".gz", gzipSync(data, { level: 9 }));
  }
  console.log(`anchors: ${page} built in ${path.relative(process.cwd(), dir)}`);
}
