// The game's canvas, drawn off the page's thread: the page (canvas.js) decides every frame as
// before and records its Canvas 2D calls; this worker replays them on the canvas the page handed
// over (transferControlToOffscreen), so that rasterising the frame, the longest part of it on a
// phone that draws canvases on its CPU, no longer holds up the page's touches and script.
//
// Messages from the page, in order:
//   { type: "init", canvas, throttle }   the canvas; throttle > 1 slows this thread as the
//                                          page's is slowed in a benchmark (DevTools cannot)
//   { type: "font", family, bytes, descriptors }
//   { type: "batch", n, size, drop, bitmaps, cmds, strings, watch }
//       the frames recorded since the last batch: pictures to forget (ids) and new ones
//       ([id, ImageBitmap]), the canvas's new size ([w, h] or null), the calls (cmds, numbers;
//       strings by index; pixel reads among them, in their place); `watch` ([x, y, w, h] or null)
//       is sampled after the frame for the press probe
// Answers: { type: "ready" }, { type: "done", n, at, spent, sample } (at: ms on the shared clock,
// performance.timeOrigin + now; spent: ms of drawing, before any slowing), { type: "pixels", id,
// width, height, data }, { type: "restored" }.
"use strict";

// The calls, as canvas.js records them (the numbers after each are its arguments).
const TRANSFORM = 1, // a b c d e f
  SAVE = 2,
  RESTORE = 3,
  BEGIN = 4,
  RECT = 5, // x y w h
  CLIP = 6,
  FILL_RECT = 7, // x y w h
  IMAGE = 8, // picture id, colour (0xrrggbb multiplied in, -1: none), steady (0, 1), sx sy sw sh, dx dy dw dh
  MOVE = 9, // x y
  LINE = 10, // x y
  CLOSE = 11,
  TEXT = 12, // string, x y
  ALPHA = 13, // value
  FILL = 14, // string
  FONT = 15, // string
  DIRECTION = 16, // string
  ALIGN = 17, // string
  READ = 18; // read id, x y w h: the pixels so far, answered as they are here

let canvas = null;
let ctx = null;
let throttle = 1;
const bitmaps = new Map();
// Tinted copies of the pictures: per picture id, the steady colours' ({ colour -> canvas }) and
// one that a changing colour is tinted in anew.
const tints = new Map();
const MOST_TINTS = 64;

// `base` (w x h) with the colour multiplied in, alpha kept, drawn into `cx`.
function tint(cx, base, w, h, colour) {
  cx.globalCompositeOperation = "copy";
  cx.drawImage(base, 0, 0);
  cx.globalCompositeOperation = "multiply";
  cx.fillStyle = "#" + (0x1000000 + colour).toString(16).substring(1);
  cx.fillRect(0, 0, w, h);
  cx.globalCompositeOperation = "destination-in";
  cx.drawImage(base, 0, 0);
  cx.globalCompositeOperation = "source-over";
}

function tinted(id, colour, steady) {
  const base = bitmaps.get(id);
  if (!base || colour < 0) return base;
  let t = tints.get(id);
  if (!t) {
    t = { steady: new Map(), moving: null, movingColour: -1 };
    tints.set(id, t);
  }
  let pic = steady ? t.steady.get(colour) : null;
  if (pic) return pic;
  if (!steady && t.moving && t.movingColour === colour) return t.moving;
  if (steady && t.moving && t.movingColour === colour) {
    // A colour that has come to rest keeps the copy it was last tinted in.
    pic = t.moving;
    t.moving = null;
    t.movingColour = -1;
  } else {
    pic = (!steady && t.moving) || new OffscreenCanvas(base.width, base.height);
    tint(pic.getContext("2d"), base, base.width, base.height, colour);
  }
  if (steady) {
    if (t.steady.size >= MOST_TINTS) t.steady.clear();
    t.steady.set(colour, pic);
  } else {
    t.moving = pic;
    t.movingColour = colour;
  }
  return pic;
}

function context() {
  ctx = canvas.getContext("2d", { alpha: false, desynchronized: true });
}

function replay(c, s) {
  const n = c.length;
  let i = 0;
  while (i < n) {
    const op = c[i];
    switch (op) {
      case TRANSFORM:
        ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
        i += 7;
        break;
      case SAVE:
        ctx.save();
        i += 1;
        break;
      case RESTORE:
        ctx.restore();
        i += 1;
        break;
      case BEGIN:
        ctx.beginPath();
        i += 1;
        break;
      case RECT:
        ctx.rect(c[i + 1], c[i + 2], c[i + 3], c[i + 4]);
        i += 5;
        break;
      case CLIP:
        ctx.clip();
        i += 1;
        break;
      case FILL_RECT:
        ctx.fillRect(c[i + 1], c[i + 2], c[i + 3], c[i + 4]);
        i += 5;
        break;
      case IMAGE: {
        const b = tinted(c[i + 1], c[i + 2], c[i + 3] === 1);
        if (b)
          ctx.drawImage(b, c[i + 4], c[i + 5], c[i + 6], c[i + 7], c[i + 8], c[i + 9], c[i + 10], c[i + 11]);
        i += 12;
        break;
      }
      case MOVE:
        ctx.moveTo(c[i + 1], c[i + 2]);
        i += 3;
        break;
      case LINE:
        ctx.lineTo(c[i + 1], c[i + 2]);
        i += 3;
        break;
      case CLOSE:
        ctx.closePath();
        i += 1;
        break;
      case TEXT:
        ctx.fillText(s[c[i + 1]], c[i + 2], c[i + 3]);
        i += 4;
        break;
      case ALPHA:
        ctx.globalAlpha = c[i + 1];
        i += 2;
        break;
      case FILL:
        ctx.fillStyle = s[c[i + 1]];
        i += 2;
        break;
      case FONT:
        ctx.font = s[c[i + 1]];
        i += 2;
        break;
      case DIRECTION:
        ctx.direction = s[c[i + 1]];
        i += 2;
        break;
      case ALIGN:
        ctx.textAlign = s[c[i + 1]];
        i += 2;
        break;
      case READ: {
        const p = pixels(c[i + 2], c[i + 3], c[i + 4], c[i + 5]);
        postMessage({ type: "pixels", id: c[i + 1], width: p.width, height: p.height, data: p.data }, [
          p.data.buffer,
        ]);
        i += 6;
        break;
      }
      default:
        // A call this worker does not know: the rest of the list cannot be read.
        console.error("[error] raster: unknown call " + op + "; the rest of the frame is left out");
        return;
    }
  }
}

function pixels(x, y, w, h) {
  if (!(w > 0 && h > 0)) return { width: 0, height: 0, data: new Uint8ClampedArray(0) };
  const d = ctx.getImageData(x, y, w, h);
  return { width: d.width, height: d.height, data: d.data };
}

function batch(m) {
  const started = performance.now();
  for (const id of m.drop) {
    const b = bitmaps.get(id);
    if (b) b.close();
    bitmaps.delete(id);
    tints.delete(id);
  }
  for (const [id, b] of m.bitmaps) {
    const old = bitmaps.get(id);
    if (old && old !== b) old.close();
    bitmaps.set(id, b);
    tints.delete(id);
  }
  if (m.size && (canvas.width !== m.size[0] || canvas.height !== m.size[1])) {
    canvas.width = m.size[0];
    canvas.height = m.size[1];
  }
  // Every batch starts from the canvas's plain state, as the page's recorder assumes.
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  try {
    replay(m.cmds, m.strings);
  } catch (e) {
    console.error("[error] raster: a frame could not be drawn (" + ((e && e.message) || e) + ")");
  }
  let sample = null;
  if (m.watch) sample = pixels(m.watch[0], m.watch[1], m.watch[2], m.watch[3]).data;
  else if (throttle > 1) pixels(0, 0, 1, 1); // the frame rasterised now, inside the time slowed below
  const spent = performance.now() - started;
  if (throttle > 1) {
    const until = performance.now() + spent * (throttle - 1);
    while (performance.now() < until) {
      // a slower CPU
    }
  }
  postMessage({
    type: "done",
    n: m.n,
    at: performance.timeOrigin + performance.now(),
    spent: spent,
    sample: sample,
  });
}

// A face the page has is loaded here before the next frame is drawn: the page draws its texts in
// it once it has it, and the frames that do wait for it here (a few milliseconds).
let loading = 0;
const waiting = [];
function font(m) {
  if (typeof FontFace !== "function" || !self.fonts) return;
  loading++;
  new FontFace(m.family, m.bytes, m.descriptors)
    .load()
    .then(
      function (face) {
        self.fonts.add(face);
      },
      function (e) {
        console.error(
          "[error] raster: font " + m.family + " cannot be loaded (" + ((e && e.message) || e) + ")",
        );
      },
    )
    .then(function () {
      loading--;
      while (loading === 0 && waiting.length) batch(waiting.shift());
    });
}

onmessage = function (e) {
  const m = e.data;
  if (m.type === "batch") {
    if (!ctx) return;
    if (loading > 0) waiting.push(m);
    else batch(m);
  } else if (m.type === "font") font(m);
  else if (m.type === "init") {
    canvas = m.canvas;
    throttle = m.throttle > 1 ? m.throttle : 1;
    context();
    if (canvas.addEventListener)
      canvas.addEventListener("contextrestored", function () {
        postMessage({ type: "restored" });
      });
  }
};

postMessage({ type: "ready" });
