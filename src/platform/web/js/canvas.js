// The canvas side of WebRenderer.cpp: executes a frame's draw list (DrawList, as numbers) with
// Canvas 2D. It decides nothing about what is drawn; it keeps the pictures a sprite is drawn from,
// and leaves out what a panel's opaque middle drawn later would cover (the pixels are the same).
//
// The list, as WebRenderer writes it:
//   header       canvas width, height, then the layout's rectangle x, y, w, h (device px)
//   1 clip       x y w h: clip what follows (until 2) to a device rectangle
//   2            end of the innermost clip
//   3 image      device bounds x0 y0 x1 y1, sprite id (-1: plain), transform a b c d e f,
//                size w h (layout units), raster w h (device px), r g b (0..255), alpha (0..1),
//                flags (1: steady colour, 2: a changing size), kind (0 whole, 1 nine-slice,
//                2 radial), border, count n,
//                then for a radial fan n points (u, v), for a nine-slice n pieces
//                (u0 v0 u1 v1 of its rectangle, s0 t0 s1 t1 of the picture, as fractions)
//   4 text       device bounds x0 y0 x1 y1, transform a b c d e f, box w h, r g b, alpha,
//                font size, bold, clip, lines n, then n (text id, x, baseline y, face); a
//                right-to-left line's id is stored as -(id + 1); face: the place of its face in
//                the page's font list (Module.quizFaces), -1 for "QuizGothic" (a face a character)
// Transforms map a rectangle's own space (origin top-left, y down, layout units) to device px.
//
// The top layer: one picture shown above the canvas (its own element, which the browser moves
// and fades), taken out of the list while it moves over the rest (WebRenderer, TopLayer).
//
// With `?raster=worker`, where the browser can, the canvas itself is drawn by a worker (raster.js):
// the list is drawn here as always, into a recorder of the calls, and the worker replays them on
// the canvas, with copies of the pictures they draw from, tinting them itself. It takes the
// rasterising off the page's thread, which smooths the card change on a phone that draws
// canvases on its CPU, but a press on a title still settling waited longer for its frame there,
// so the page draws the canvas unless asked.
Module.quizCanvas = (function () {
  "use strict";
  const noSprites = [];
  const d = {
    texts: [],
    canvas: null,
    ctx: null,
    // The worker that draws the canvas: starting, then ready or failed; the canvas is handed to
    // it at the first frame when it is ready by then (or within WORKER_WAIT_MS of it), else drawn
    // here.
    worker: null,
    workerState: "none", // none, starting, ready, failed
    remote: false,
    undecidedSince: 0,
    size: [0, 0], // the canvas's drawing size (device px)
    frameNo: 0,
    inFlight: false, // a batch the worker has not answered yet
    out: null, // what goes with the next batch: { size, drop, bitmaps }
    sent: new Map(), // picture -> { id, version, used }: the copies the worker holds
    nextPicture: 1,
    reads: new Map(), // read id -> resolve
    nextRead: 1,
    watch: null, // [x y w h] (device px) sampled after each frame, for the press probe
    watching: false,
    onFrame: null, // while watching: called with { at, rect, sample } of each frame as it is shown
    inFlightWatch: null,
    shownPending: [], // called once the frames not yet sent are drawn
    shownInFlight: [], // once the batch the worker draws now is
    shot: null,
    shotCtx: null,
    // Pictures made between frames, a slice at a time, and the device rectangles drawn from a
    // stand-in until theirs was made (WebRenderer draws them again).
    jobs: [],
    timer: 0,
    slicePixelMs: 0, // what a pixel of a picture made between frames costs here
    stale: [],
    opBounds: null,
    base: null, // the untinted picture the last image op drew from
    // The top layer: a picture above the canvas that the browser moves and fades.
    top: null,
    topCanvas: null,
    topSrc: null,
    topSprite: null,
    topPending: null, // { src, sprite, bitmap, failed }: the bitmap asked for the layer's next picture
    topTint: null, // the colour matrix the browser multiplies the top layer's picture by
    topColour: 0xffffff,
    topStyle: "",
    cssPerDevice: 1,
    sync: false,
    sink: null,
    generation: 0,
    fontsArrived: false,
    cull: true, // what a panel's opaque middle hides is left out
    hidden: 0,
    png: "",
    sw: 0,
    sh: 0,
    // Of the frames drawn on the page's canvas: how many, and the largest share of it one redrew;
    // how many pictures were made of each sprite at each size (in a frame or between frames); how
    // many ops were left out under a panel drawn later, and how many were drawn only around one.
    drawn: { frames: 0, most: 0, made: {}, top: 0, under: 0, around: 0 },
    colours: new Map(),
    fontNames: new Map(),
    panels: new WeakMap(),
  };

  function newCanvas(w, h) {
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }

  // The calls draw() makes on a canvas, recorded for the worker (raster.js has the same numbers).
  const REC = {
    TRANSFORM: 1,
    SAVE: 2,
    RESTORE: 3,
    BEGIN: 4,
    RECT: 5,
    CLIP: 6,
    FILL_RECT: 7,
    IMAGE: 8,
    MOVE: 9,
    LINE: 10,
    CLOSE: 11,
    TEXT: 12,
    ALPHA: 13,
    FILL: 14,
    FONT: 15,
    DIRECTION: 16,
    ALIGN: 17,
    READ: 18,
  };

  // Stands in for a 2D context in draw(): each call appends its numbers (strings by index) to
  // the calls of the frames not yet sent. The state draw() reads back (direction) is kept here.
  function recorder() {
    const r = { c: new Float64Array(1 << 14), n: 0, strings: [], ids: new Map(), dir: "ltr", quizFont: null };
    function room(k) {
      if (r.n + k <= r.c.length) return;
      const c = new Float64Array(Math.max(r.c.length * 2, r.n + k));
      c.set(r.c.subarray(0, r.n));
      r.c = c;
    }
    function put(op, a, b, c, dd, e, f) {
      room(7);
      const n = arguments.length;
      r.c[r.n] = op;
      for (let k = 1; k < n; k++) r.c[r.n + k] = arguments[k];
      r.n += n;
    }
    function str(x) {
      let i = r.ids.get(x);
      if (i === undefined) {
        i = r.strings.length;
        r.strings.push(x);
        r.ids.set(x, i);
      }
      return i;
    }
    r.setTransform = function (a, b, c, dd, e, f) {
      put(REC.TRANSFORM, a, b, c, dd, e, f);
    };
    r.save = function () {
      put(REC.SAVE);
    };
    r.restore = function () {
      put(REC.RESTORE);
    };
    r.beginPath = function () {
      put(REC.BEGIN);
    };
    r.rect = function (x, y, w, h) {
      put(REC.RECT, x, y, w, h);
    };
    r.clip = function () {
      put(REC.CLIP);
    };
    r.fillRect = function (x, y, w, h) {
      put(REC.FILL_RECT, x, y, w, h);
    };
    r.moveTo = function (x, y) {
      put(REC.MOVE, x, y);
    };
    r.lineTo = function (x, y) {
      put(REC.LINE, x, y);
    };
    r.closePath = function () {
      put(REC.CLOSE);
    };
    r.fillText = function (t, x, y) {
      put(REC.TEXT, str(t), x, y);
    };
    // The colour the pictures drawn next are multiplied by (-1: none), steady or changing.
    r.quizRecorder = true;
    r.tint = -1;
    r.steady = 1;
    r.tintNext = function (colour, steady) {
      r.tint = colour;
      r.steady = steady ? 1 : 0;
    };
    r.drawImage = function (src, sx, sy, sw, sh, dx, dy, dw, dh) {
      const id = picture(src);
      put(REC.IMAGE, id, r.tint, r.steady);
      if (arguments.length === 5) {
        put(0, 0, src.width, src.height);
        put(sx, sy, sw, sh);
      } else {
        put(sx, sy, sw, sh);
        put(dx, dy, dw, dh);
      }
    };
    r.read = function (id, x, y, w, h) {
      put(REC.READ, id, x, y, w, h);
    };
    Object.defineProperty(r, "globalAlpha", {
      set: function (v) {
        put(REC.ALPHA, v);
      },
    });
    Object.defineProperty(r, "fillStyle", {
      set: function (v) {
        put(REC.FILL, str(v));
      },
    });
    Object.defineProperty(r, "font", {
      set: function (v) {
        put(REC.FONT, str(v));
      },
    });
    Object.defineProperty(r, "textAlign", {
      set: function (v) {
        put(REC.ALIGN, str(v));
      },
    });
    Object.defineProperty(r, "direction", {
      get: function () {
        return r.dir;
      },
      set: function (v) {
        r.dir = v;
        put(REC.DIRECTION, str(v));
      },
    });
    // The calls so far, and a fresh start (the worker starts each batch in the plain state).
    r.take = function () {
      const taken = { cmds: r.c.slice(0, r.n), strings: r.strings };
      r.clear();
      return taken;
    };
    r.clear = function () {
      r.n = 0;
      r.strings = [];
      r.ids = new Map();
      r.dir = "ltr";
      r.quizFont = null;
    };
    r.empty = function () {
      return r.n === 0;
    };
    return r;
  }

  // The id of the worker's copy of a picture drawn from, sent with the next batch when it has
  // none yet or the picture was drawn on since (quizVersion).
  function picture(src) {
    let e = d.sent.get(src);
    const version = src.quizVersion || 0;
    if (!e) {
      e = { id: d.nextPicture++, version: -1, used: 0 };
      d.sent.set(src, e);
    }
    if (e.version !== version) {
      const w = Math.max(1, src.width),
        h = Math.max(1, src.height);
      const copy = new OffscreenCanvas(w, h);
      copy.getContext("2d").drawImage(src, 0, 0);
      d.out.bitmaps.push([e.id, copy.transferToImageBitmap()]);
      e.version = version;
    }
    e.used = d.frameNo;
    return e.id;
  }

  // Copies not drawn from for a while are let go, on both sides (a picture drawn again is sent
  // again).
  const KEEP_FRAMES = 240;
  function tidy() {
    if (d.frameNo % 120 !== 0) return;
    d.sent.forEach(function (e, src) {
      if (e.used < d.frameNo - KEEP_FRAMES) {
        d.out.drop.push(e.id);
        d.sent.delete(src);
      }
    });
  }

  function emptyOut() {
    return { size: null, drop: [], bitmaps: [] };
  }

  // The frames recorded since the last batch go to the worker, once it has answered that one.
  function send() {
    if (!d.remote || d.inFlight) return;
    const out = d.out;
    if (d.ctx.empty() && !out.size && out.drop.length === 0 && out.bitmaps.length === 0) return;
    const taken = d.ctx.take();
    const transfer = [taken.cmds.buffer];
    for (const b of out.bitmaps) transfer.push(b[1]);
    d.worker.postMessage(
      {
        type: "batch",
        n: d.frameNo,
        size: out.size,
        drop: out.drop,
        bitmaps: out.bitmaps,
        cmds: taken.cmds,
        strings: taken.strings,
        watch: d.watch,
      },
      transfer,
    );
    d.out = emptyOut();
    d.inFlight = true;
    d.inFlightWatch = d.watch;
    d.shownInFlight = d.shownPending;
    d.shownPending = [];
  }

  // The fonts the page loaded (boot.js keeps their bytes), and those it loads later, for the
  // worker's own text drawing.
  function sendFonts(worker) {
    const post = function (f) {
      worker.postMessage({ type: "font", family: f.family, bytes: f.bytes, descriptors: f.descriptors });
    };
    (window.quizFontFiles || []).forEach(post);
    window.quizOnFont = post;
  }

  function answered(e) {
    const m = e.data;
    if (m.type === "done") {
      d.inFlight = false;
      const shown = d.shownInFlight;
      d.shownInFlight = [];
      for (const f of shown) f();
      if (d.watching) logFrame(m.at - performance.timeOrigin, d.inFlightWatch, m.sample, m.spent);
      send();
    } else if (m.type === "pixels") {
      const done = d.reads.get(m.id);
      d.reads.delete(m.id);
      if (done) done({ width: m.width, height: m.height, data: m.data });
    } else if (m.type === "restored") {
      d.generation++; // the worker's canvas was lost: drawn again whole
    } else if (m.type === "ready") {
      d.workerState = "ready";
    }
  }

  function logFrame(at, rect, sample, spent) {
    if (d.onFrame) d.onFrame({ at: at, rect: rect, sample: sample, spent: spent });
  }

  // Each animation frame while watching, after the game's: on the page, the frame just drawn;
  // with the worker, a frame that had nothing to draw (it is shown on time), the others being
  // logged as the worker answers them.
  function watchFrame() {
    if (!d.remote) {
      const w = d.watch;
      logFrame(performance.now(), w, w && d.ctx ? d.ctx.getImageData(w[0], w[1], w[2], w[3]).data : null);
    } else if (!d.inFlight && d.ctx.empty()) logFrame(performance.now(), d.watch, null);
    requestAnimationFrame(watchFrame);
  }

  // Started as this script runs, so that it loads while the game's code compiles.
  function startWorker() {
    const params = new URLSearchParams(location.search);
    const able =
      typeof Worker === "function" &&
      typeof OffscreenCanvas === "function" &&
      typeof HTMLCanvasElement === "function" &&
      typeof HTMLCanvasElement.prototype.transferControlToOffscreen === "function";
    if (!able || params.get("raster") !== "worker") return;
    try {
      d.worker = new Worker("raster.js");
    } catch (e) {
      console.error(
        "[error] the canvas's worker cannot start (" + ((e && e.message) || e) + "): drawn on the page",
      );
      return;
    }
    d.workerState = "starting";
    d.worker.onmessage = answered;
    d.worker.onerror = function (e) {
      console.error("[error] the canvas's worker failed (" + ((e && e.message) || "no script") + ")");
      if (!d.remote) d.workerState = "failed";
      if (e && e.preventDefault) e.preventDefault();
    };
  }
  startWorker();

  const WORKER_WAIT_MS = 1500;

  // Whether the canvas is drawn by the worker or here, decided at the first frame that can.
  function settle() {
    if (d.ctx) return true;
    if (!d.undecidedSince) d.undecidedSince = performance.now();
    const waited = performance.now() - d.undecidedSince > WORKER_WAIT_MS;
    if (d.workerState === "ready") {
      try {
        const off = d.canvas.transferControlToOffscreen();
        const throttle = Number(new URLSearchParams(location.search).get("rasterThrottle")) || 1;
        d.worker.postMessage({ type: "init", canvas: off, throttle: throttle }, [off]);
        sendFonts(d.worker);
        d.remote = true;
        d.out = emptyOut();
        d.out.size = d.size.slice();
        d.ctx = recorder();
      } catch (e) {
        console.error(
          "[error] the canvas cannot go to its worker (" + ((e && e.message) || e) + "): drawn on the page",
        );
      }
    } else if (d.workerState === "starting" && !waited) return false;
    if (!d.ctx) {
      if (d.worker) d.worker.terminate();
      d.worker = null;
      d.workerState = "none";
      d.ctx = pageContext();
    }
    d.generation++; // the frames not drawn while deciding are drawn whole
    return true;
  }

  function pageContext() {
    // Low latency: the canvas is handed to the compositor without a copy of its pixels each frame.
    const ctx = d.canvas.getContext("2d", { alpha: false, desynchronized: true });
    if (d.size[0] > 0) {
      d.canvas.width = d.size[0];
      d.canvas.height = d.size[1];
    }
    return ctx;
  }

  function init() {
    if (d.canvas) return;
    d.canvas = document.getElementById("game");
    if (!d.canvas) {
      console.error('[error] no <canvas id="game"> on the page: drawing offscreen');
      d.canvas = document.createElement("canvas");
      if (d.worker) d.worker.terminate();
      d.worker = null;
      d.workerState = "none";
    }
    d.size = [d.canvas.width, d.canvas.height];
    settle();
    // What was drawn may be gone: a canvas restored after the browser took its memory is blank,
    // and so are the kept pictures; a font that arrives late measures differently.
    d.canvas.addEventListener("contextrestored", function () {
      const s = Module.webSprites;
      if (s)
        s.list.forEach(function (sprite) {
          if (sprite) sprite.sizes.clear();
        });
      d.topSrc = null; // its picture is blank too: the top layer takes a new one
      d.generation++;
    });
    if (document.fonts && document.fonts.addEventListener)
      document.fonts.addEventListener("loadingdone", function () {
        d.fontsArrived = true;
        d.generation++;
      });
  }

  // Colour and font strings are made once each, not on every frame that draws them.
  function rgb(r, g, b) {
    const key = (r << 16) | (g << 8) | b;
    let c = d.colours.get(key);
    if (c === undefined) {
      c = "rgb(" + r + "," + g + "," + b + ")";
      if (d.colours.size > 4096) d.colours.clear();
      d.colours.set(key, c);
    }
    return c;
  }

  function setFont(ctx, px, bold, face) {
    const key = (Math.round(px * 64) * 2 + (bold ? 1 : 0)) * 256 + (face + 1);
    let font = d.fontNames.get(key);
    if (font === undefined) {
      const family =
        face >= 0 ? '"QuizFace' + face + '", "QuizGothic", sans-serif' : '"QuizGothic", sans-serif';
      font = (bold ? "700 " : "400 ") + Math.round(px * 64) / 64 + "px " + family;
      if (d.fontNames.size > 4096) d.fontNames.clear();
      d.fontNames.set(key, font);
    }
    if (ctx.quizFont !== font) {
      ctx.font = font;
      ctx.quizFont = font;
    }
  }

  // `base` (sw x sh) drawn into `ctx` at w x h with the colour multiplied in, alpha kept.
  function tint(ctx, base, sw, sh, w, h, r, g, b) {
    ctx.globalCompositeOperation = "copy";
    ctx.drawImage(base, 0, 0, sw, sh, 0, 0, w, h);
    ctx.globalCompositeOperation = "multiply";
    ctx.fillStyle = rgb(r, g, b);
    ctx.fillRect(0, 0, w, h);
    ctx.globalCompositeOperation = "destination-in";
    ctx.drawImage(base, 0, 0, sw, sh, 0, 0, w, h);
    ctx.globalCompositeOperation = "source-over";
  }

  // A kept picture of the sprite a little larger than rw, else a little smaller.
  function near(sp, rw) {
    let best = null;
    sp.sizes.forEach(function (sized) {
      const w = sized.canvas.width;
      if (w >= rw && w * 2 <= rw * 3 && (!best || best.canvas.width < rw || w < best.canvas.width))
        best = sized;
      else if (w < rw && w * 100 >= rw * 84 && (!best || (best.canvas.width < rw && w > best.canvas.width)))
        best = sized;
    });
    return best;
  }

  function made(sp, rw, rh) {
    const name = sp.name || sp.img.src;
    const key = name.substring(name.lastIndexOf("/") + 1) + " " + rw + "x" + rh;
    d.drawn.made[key] = (d.drawn.made[key] || 0) + 1;
  }

  // Of the kept pictures of a sprite, the one nearest in scale to rw x rh, within 5x: shown for
  // the few frames until its own is made, so softer is better than a frame held back (a glow
  // drawn at four times its picture's size is rasterised in 30 ms).
  function standIn(sp, rw, rh) {
    let best = null,
      bestRatio = 5;
    sp.sizes.forEach(function (sized) {
      const w = sized.canvas.width,
        h = sized.canvas.height;
      const k = Math.max(w / rw, rw / w, h / rh, rh / h);
      if (k < bestRatio) {
        best = sized;
        bestRatio = k;
      }
    });
    return best;
  }

  // A picture of the sprite at rw x rh, made between frames (`bounds`: where it was wanted).
  function queue(sp, rw, rh, bounds) {
    const key = rw * 8192 + rh;
    let job = null;
    for (const j of d.jobs) if (j.sp === sp && j.key === key) job = j;
    if (!job) {
      job = { sp: sp, key: key, rw: rw, rh: rh, canvas: null, y: 0, bounds: [] };
      d.jobs.push(job);
      if (!d.timer) d.timer = setTimeout(work, 0);
    }
    // A picture asked for again where it was (or, from the top layer, nowhere) is kept once.
    const last = job.bounds[job.bounds.length - 1];
    const same =
      last &&
      bounds &&
      last.every(function (v, k) {
        return v === bounds[k];
      });
    if (bounds && !same && job.bounds.length < 16) job.bounds.push(bounds);
  }

  // A slice of the first picture waiting: a band of its rows, the SVG drawn clipped to it. A band
  // is as tall as fits in SLICE_MS of the page's thread at what the last ones cost a pixel (a slow
  // phone gets thinner bands), so that a touch never waits long behind one; one is not started
  // while input waits.
  const SLICE_MS = 4;
  const FIRST_SLICE_PIXELS = 1 << 16;
  const MOST_SLICE_PIXELS = 1 << 18; // bands too quick for the clock to time stay this size
  // The job to work on: the first one for a sprite with no picture at all (a frame that drew it
  // would rasterise it whole, in the frame), else the first.
  function nextJob() {
    for (let k = 0; k < d.jobs.length; k++) if (d.jobs[k].sp.sizes.size === 0) return k;
    return 0;
  }

  function work() {
    d.timer = 0;
    const at = nextJob();
    const job = d.jobs[at];
    if (!job) return;
    const sched = navigator.scheduling;
    if (sched && sched.isInputPending && sched.isInputPending()) {
      d.timer = setTimeout(work, 0);
      return;
    }
    const sp = job.sp;
    // A stand-in made ahead is not needed once the sprite has a picture of any size.
    const late = job.bounds.length === 0 && sp.sizes.size > 0 && !job.canvas;
    if (sp.state !== 1 || sp.sizes.has(job.key) || late) {
      d.jobs.splice(at, 1);
    } else {
      if (!job.canvas) {
        job.canvas = newCanvas(job.rw, job.rh);
        job.cx = job.canvas.getContext("2d");
        job.cx.imageSmoothingQuality = "high";
      }
      const pixels =
        d.slicePixelMs > 0 ? Math.min(MOST_SLICE_PIXELS, SLICE_MS / d.slicePixelMs) : FIRST_SLICE_PIXELS;
      const y1 = Math.min(job.rh, job.y + Math.max(8, Math.floor(pixels / job.rw)));
      const started = performance.now();
      const cx = job.cx;
      cx.save();
      cx.beginPath();
      cx.rect(0, job.y, job.rw, y1 - job.y);
      cx.clip();
      cx.drawImage(sp.img, 0, 0, job.rw, job.rh);
      cx.restore();
      // The canvas records what is drawn on it until it is read: drawn from now, so that the
      // rasterising happens in this slice and not in the frame that first uses the picture.
      if (!d.sink) d.sink = newCanvas(1, 1).getContext("2d");
      d.sink.drawImage(job.canvas, 0, job.y, 1, 1, 0, 0, 1, 1);
      const cost = (performance.now() - started) / ((y1 - job.y) * job.rw);
      d.slicePixelMs = d.slicePixelMs > 0 ? (d.slicePixelMs + cost) / 2 : cost;
      job.y = y1;
      if (y1 >= job.rh) {
        d.jobs.splice(at, 1);
        made(sp, job.rw, job.rh);
        const S = Module.webSprites;
        sp.sizes.set(job.key, { canvas: job.canvas, used: S ? S.frame : 0, tints: new Map() });
        for (const b of job.bounds) d.stale.push(b);
      }
    }
    if (d.jobs.length) d.timer = setTimeout(work, 0);
  }

  // The picture to draw a sprite from (rw x rh device px, the size the draw list asks for), kept
  // per size; a size that keeps changing is drawn from a kept picture of a nearby size when there
  // is one. A size with no picture yet is drawn from a kept one of another size while its own is
  // made between frames; only a sprite with none at all is rasterised in the frame. A steady
  // colour has its tinted copy kept too, a changing one is tinted in a copy the picture keeps for
  // that. The part of the picture to draw is d.sw x d.sh from its top left.
  // `later`: the colour may be left to the canvas's worker (d.tint, d.tintSteady), which tints
  // its own copy of the picture returned. `whole`: the picture is drawn whole at rw x rh (not in
  // slices), so a tinted copy may be made at that size when the picture is larger.
  function source(sp, rw, rh, r, g, b, steadyColour, changingSize, frame, later, whole) {
    const wantW = rw,
      wantH = rh;
    let key = rw * 8192 + rh;
    let sized = sp.sizes.get(key);
    if (!sized && changingSize) sized = near(sp, rw);
    if (!sized && !d.sync) {
      sized = standIn(sp, rw, rh);
      if (sized) queue(sp, rw, rh, d.opBounds);
    }
    if (sized) {
      rw = sized.canvas.width;
      rh = sized.canvas.height;
      key = rw * 8192 + rh;
    }
    d.sw = rw;
    d.sh = rh;
    if (!sized) {
      const c = newCanvas(rw, rh);
      const cx = c.getContext("2d");
      cx.imageSmoothingQuality = "high";
      cx.drawImage(sp.img, 0, 0, rw, rh);
      if (!d.sync) made(sp, rw, rh);
      sized = { canvas: c, used: frame, tints: new Map() };
      sp.sizes.set(key, sized);
    }
    sized.used = frame;
    d.base = sized.canvas;
    if (r === 255 && g === 255 && b === 255) return sized.canvas;
    const key2 = (r << 16) | (g << 8) | b;
    if (later) {
      d.tint = key2;
      d.tintSteady = steadyColour;
      return sized.canvas;
    }
    // A picture larger than it is drawn (a stand-in, a near size) is tinted at the drawn size: the
    // tint's three passes cost by the pixel, a few milliseconds for a 256 px picture on a slow phone.
    const small = whole && wantW < rw && wantH < rh;
    const tw = small ? wantW : rw,
      th = small ? wantH : rh;
    if (!steadyColour) {
      // Its own size: a canvas being drawn from is copied when written again, all of it.
      const m = sized.moving;
      if (!m || m.width < tw || m.height < th || m.width * 2 > tw * 3) {
        sized.moving = newCanvas(tw, th);
        sized.movingCtx = sized.moving.getContext("2d");
        sized.moving.quizVersion = 0;
      }
      const mw = sized.moving.width,
        mh = sized.moving.height;
      sized.movingCtx.clearRect(0, 0, mw, mh);
      tint(sized.movingCtx, sized.canvas, rw, rh, mw, mh, r, g, b);
      sized.moving.quizVersion++;
      sized.movingColour = key2;
      d.sw = mw;
      d.sh = mh;
      return sized.moving;
    }
    let t = sized.tints.get(key2);
    if (!t && sized.moving && sized.movingColour === key2) {
      // A colour that has come to rest (a press's shade) keeps the copy it was last tinted in.
      t = { canvas: sized.moving, used: frame };
      sized.tints.set(key2, t);
      sized.moving = null;
    }
    // A copy made smaller serves while it is no smaller than the draw; a sliced draw takes the
    // picture's own size.
    if (t && (t.canvas.width < tw || t.canvas.height < th)) t = null;
    if (!t) {
      const tc = newCanvas(tw, th);
      tint(tc.getContext("2d"), sized.canvas, rw, rh, tw, th, r, g, b);
      t = { canvas: tc, used: frame };
      sized.tints.set(key2, t);
    }
    t.used = frame;
    d.sw = t.canvas.width;
    d.sh = t.canvas.height;
    return t.canvas;
  }

  // The colour of the part s0 t0 s1 t1 (texels) of a picture when every texel of it is that
  // opaque colour, else null; found once per picture and part.
  function solid(pic, s0, t0, s1, t1) {
    if (!pic.quizSolid) pic.quizSolid = new Map();
    const x0 = Math.floor(s0),
      y0 = Math.floor(t0);
    const w = Math.ceil(s1) - x0,
      h = Math.ceil(t1) - y0;
    const key = x0 + "," + y0 + "," + w + "," + h;
    let found = pic.quizSolid.get(key);
    if (found !== undefined) return found;
    found = null;
    if (w > 0 && h > 0 && w * h <= 1 << 20) {
      const px = pic.getContext("2d").getImageData(x0, y0, w, h).data;
      found = [px[0], px[1], px[2]];
      for (let i = 0; i < px.length && found; i += 4)
        if (
          px[i + 3] !== 255 ||
          Math.abs(px[i] - found[0]) > 1 ||
          Math.abs(px[i + 1] - found[1]) > 1 ||
          Math.abs(px[i + 2] - found[2]) > 1
        )
          found = null;
    }
    pic.quizSolid.set(key, found);
    return found;
  }

  // The fill of a nine-slice's middle piece (of `base`, the untinted picture, tinted r g b) when
  // it is one plain colour: a rectangle filled is many times cheaper than a picture stretched.
  function centreFill(base, sw, sh, f, p, n, r, g, b) {
    if (n !== 9 || !base) return null;
    const q = p + 8 * 4;
    const c = solid(base, f[q + 4] * sw, f[q + 5] * sh, f[q + 6] * sw, f[q + 7] * sh);
    return c
      ? rgb(Math.round((c[0] * r) / 255), Math.round((c[1] * g) / 255), Math.round((c[2] * b) / 255))
      : null;
  }

  // The pieces of a nine-slice (n of them from f[p], as the list has them) of `src` (sw x sh),
  // each at (ox + sx * u, oy + sy * v) on whole pixels; the middle one filled with `centre` when
  // that is given.
  function slices(ctx, src, sw, sh, f, p, n, sx, sy, ox, oy, centre) {
    for (let k = 0; k < n; k++) {
      const q = p + 8 * k;
      const x0 = Math.round(ox + sx * f[q]),
        y0 = Math.round(oy + sy * f[q + 1]);
      const x1 = Math.round(ox + sx * f[q + 2]),
        y1 = Math.round(oy + sy * f[q + 3]);
      const s0 = f[q + 4] * sw,
        t0 = f[q + 5] * sh;
      const s1 = f[q + 6] * sw,
        t1 = f[q + 7] * sh;
      if (x1 <= x0 || y1 <= y0 || s1 <= s0 || t1 <= t0) continue;
      if (k === 4 && centre) {
        ctx.fillStyle = centre;
        ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
      } else ctx.drawImage(src, s0, t0, s1 - s0, t1 - t0, x0, y0, x1 - x0, y1 - y0);
    }
  }

  // A nine-slice put together at pw x ph, kept with the picture it is made from (made again
  // when that picture was tinted anew).
  function panel(src, sw, sh, f, p, n, w, h, pw, ph, border, frame, centre) {
    let byKey = d.panels.get(src);
    if (!byKey) {
      byKey = new Map();
      d.panels.set(src, byKey);
    }
    const key =
      pw + "x" + ph + ":" + sw + "x" + sh + ":" + border.toFixed(2) + ":" + w.toFixed(2) + "," + h.toFixed(2);
    const version = src.quizVersion || 0;
    let known = byKey.get(key);
    if (known && known.version === version) {
      known.used = frame;
      return known.canvas;
    }
    if (!known) {
      known = { canvas: newCanvas(pw, ph), used: frame, version: version };
      byKey.set(key, known);
      if (byKey.size > 8)
        byKey.forEach(function (v, k) {
          if (v.used < frame - 1) byKey.delete(k);
        });
    }
    known.used = frame;
    known.version = version;
    const c = known.canvas;
    c.quizVersion = (c.quizVersion || 0) + 1; // drawn on again: the worker's copy is stale
    const cx = c.getContext("2d");
    cx.clearRect(0, 0, pw, ph);
    slices(cx, src, sw, sh, f, p, n, pw / w, ph / h, 0, 0, centre);
    return c;
  }

  function touch(sp, rw, rh, r, g, b, frame) {
    const sized = sp && sp.sizes.get(rw * 8192 + rh);
    if (!sized) return;
    sized.used = frame;
    const t = sized.tints.get((r << 16) | (g << 8) | b);
    if (t) t.used = frame;
  }

  // Where the op after the image op at i (its bounds left out) starts.
  function afterImage(f, i) {
    return i + 20 + (f[i + 17] === 1 ? 8 : 2) * f[i + 19];
  }

  function image(ctx, f, i, sprites, frame) {
    const id = f[i + 1],
      A = f[i + 2],
      B = f[i + 3],
      C = f[i + 4],
      D = f[i + 5],
      E = f[i + 6],
      F = f[i + 7];
    const w = f[i + 8],
      h = f[i + 9],
      rw = f[i + 10],
      rh = f[i + 11];
    const r = f[i + 12],
      g = f[i + 13],
      b = f[i + 14];
    const kind = f[i + 17],
      border = f[i + 18],
      n = f[i + 19];
    const next = afterImage(f, i);
    let src = null;
    let sw = rw,
      sh = rh;
    d.base = null;
    d.tint = -1;
    // Unrotated, unmirrored pictures land on whole device pixels: sharp edges, no seams.
    const straight = Math.abs(B) < 1e-4 && Math.abs(C) < 1e-4 && A > 0 && D > 0;
    if (id >= 0) {
      const sp = sprites[id];
      if (!sp || sp.state === 0) return next;
      if (sp.state === 1) {
        // A turned panel is put together here from the tinted picture (panel), the rest is tinted
        // by the worker when it draws the canvas.
        const later = ctx.quizRecorder === true && !(kind === 1 && !straight);
        const flags = f[i + 16];
        src = source(sp, rw, rh, r, g, b, (flags & 1) !== 0, (flags & 2) !== 0, frame, later, kind !== 1);
        sw = d.sw;
        sh = d.sh;
      }
    }
    ctx.globalAlpha = f[i + 15];
    if (!src) ctx.fillStyle = rgb(r, g, b);
    if (ctx.quizRecorder === true) ctx.tintNext(d.tint, d.tintSteady);
    if (kind === 2) {
      ctx.save();
      ctx.setTransform(A, B, C, D, E, F);
      ctx.beginPath();
      ctx.moveTo(f[i + 20], f[i + 21]);
      for (let k = 1; k < n; k++) ctx.lineTo(f[i + 20 + 2 * k], f[i + 21 + 2 * k]);
      ctx.closePath();
      ctx.clip();
      if (src) ctx.drawImage(src, 0, 0, sw, sh, 0, 0, w, h);
      else ctx.fillRect(0, 0, w, h);
      ctx.restore();
      ctx.quizFont = null;
      return next;
    }
    if (kind === 1 && src) {
      const centre = centreFill(d.base, sw, sh, f, i + 20, n, r, g, b);
      if (straight) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        slices(ctx, src, sw, sh, f, i + 20, n, A, D, E, F, centre);
        return next;
      }
      // Turned or mirrored: its pieces would leave seams where they meet off the pixel grid, so
      // they are put together unturned first and drawn as one picture.
      const pw = Math.max(1, Math.min(4096, Math.round(w * Math.hypot(A, B))));
      const ph = Math.max(1, Math.min(4096, Math.round(h * Math.hypot(C, D))));
      const whole = panel(src, sw, sh, f, i + 20, n, w, h, pw, ph, border, frame, centre);
      ctx.setTransform(A, B, C, D, E, F);
      ctx.drawImage(whole, 0, 0, pw, ph, 0, 0, w, h);
      return next;
    }
    if (straight) {
      const x0 = Math.round(E),
        y0 = Math.round(F);
      const x1 = Math.round(E + A * w),
        y1 = Math.round(F + D * h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      if (x1 <= x0 || y1 <= y0) return next;
      if (src) ctx.drawImage(src, 0, 0, sw, sh, x0, y0, x1 - x0, y1 - y0);
      else ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    } else {
      ctx.setTransform(A, B, C, D, E, F);
      if (src) ctx.drawImage(src, 0, 0, sw, sh, 0, 0, w, h);
      else ctx.fillRect(0, 0, w, h);
    }
    return next;
  }

  // A line's text by its id, the canvas set to its direction (x stays the line's left edge).
  function line(ctx, id) {
    const rtl = id < 0;
    if (rtl) id = -id - 1;
    const dir = rtl ? "rtl" : "ltr";
    if (ctx.direction !== dir) {
      ctx.direction = dir;
      ctx.textAlign = "left";
    }
    return d.texts[id];
  }

  // A text op's lines: text id, x, baseline, face each.
  const LINE = 4;
  function afterText(f, i) {
    return i + 17 + LINE * f[i + 16];
  }

  function text(ctx, f, i) {
    const A = f[i + 1],
      B = f[i + 2],
      C = f[i + 3],
      D = f[i + 4],
      E = f[i + 5],
      F = f[i + 6];
    const w = f[i + 7],
      h = f[i + 8];
    const size = f[i + 13],
      bold = f[i + 14] === 1,
      clip = f[i + 15] === 1,
      n = f[i + 16];
    const next = afterText(f, i);
    ctx.globalAlpha = f[i + 12];
    ctx.fillStyle = rgb(f[i + 9], f[i + 10], f[i + 11]);
    if (clip) {
      ctx.save();
      ctx.setTransform(A, B, C, D, E, F);
      ctx.beginPath();
      ctx.rect(0, 0, w, h);
      ctx.clip();
    }
    if (Math.abs(B) < 1e-4 && Math.abs(C) < 1e-4 && A > 0 && Math.abs(A - D) < 1e-4 * A) {
      // Unrotated text is set at its size in device pixels, on whole-pixel baselines.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      for (let k = 0; k < n; k++) {
        const j = i + 17 + LINE * k;
        const s = line(ctx, f[j]);
        setFont(ctx, size * A, bold, f[j + 3]);
        if (s) ctx.fillText(s, E + A * f[j + 1], Math.round(F + A * f[j + 2]));
      }
    } else {
      ctx.setTransform(A, B, C, D, E, F);
      for (let k = 0; k < n; k++) {
        const j = i + 17 + LINE * k;
        const s = line(ctx, f[j]);
        setFont(ctx, size, bold, f[j + 3]);
        if (s) ctx.fillText(s, f[j + 1], f[j + 2]);
      }
    }
    line(ctx, 0);
    if (clip) {
      ctx.restore();
      ctx.quizFont = null;
    }
    return next;
  }

  // The opaque middles of the panels in the list at f[at..end): each a nine-slice drawn unturned at
  // full opacity whose middle piece is one opaque colour, as { at: where its op starts, x0 y0 x1
  // y1: the device pixels it fills, inside the clip it is drawn in }. What is drawn before one of
  // them and under it does not show.
  function occluders(f, at, end, sprites) {
    const found = [];
    const clips = [[-1e9, -1e9, 1e9, 1e9]];
    let i = at;
    while (i < end) {
      const op = f[i];
      if (op === 3) {
        const j = i + 4;
        const sp = f[j + 1] >= 0 ? sprites[f[j + 1]] : null;
        const A = f[j + 2],
          D = f[j + 5];
        const straight = Math.abs(f[j + 3]) < 1e-4 && Math.abs(f[j + 4]) < 1e-4 && A > 0 && D > 0;
        if (sp && sp.state === 1 && f[j + 15] === 1 && f[j + 17] === 1 && f[j + 19] === 9 && straight) {
          let pic = sp.sizes.get(f[j + 10] * 8192 + f[j + 11]);
          if (!pic) pic = sp.sizes.values().next().value;
          const q = j + 20 + 8 * 4;
          const w = pic ? pic.canvas.width : 0,
            h = pic ? pic.canvas.height : 0;
          if (pic && solid(pic.canvas, f[q + 4] * w, f[q + 5] * h, f[q + 6] * w, f[q + 7] * h)) {
            // As the pieces are placed (slices): the middle on whole pixels.
            const c = clips[clips.length - 1];
            const x0 = Math.max(c[0], Math.round(f[j + 6] + A * f[q])),
              y0 = Math.max(c[1], Math.round(f[j + 7] + D * f[q + 1]));
            const x1 = Math.min(c[2], Math.round(f[j + 6] + A * f[q + 2])),
              y1 = Math.min(c[3], Math.round(f[j + 7] + D * f[q + 3]));
            if (x1 > x0 && y1 > y0) found.push({ at: i, x0: x0, y0: y0, x1: x1, y1: y1 });
          }
        }
        i = afterImage(f, j);
      } else if (op === 4) i = afterText(f, i + 4);
      else if (op === 1) {
        const c = clips[clips.length - 1];
        clips.push([
          Math.max(c[0], f[i + 1]),
          Math.max(c[1], f[i + 2]),
          Math.min(c[2], f[i + 1] + f[i + 3]),
          Math.min(c[3], f[i + 2] + f[i + 4]),
        ]);
        i += 5;
      } else if (op === 2) {
        if (clips.length > 1) clips.pop();
        i += 1;
      } else break;
    }
    return found;
  }

  const REACH = 16;

  // Of the opaque middles drawn after the op at `i` (bounds x0 y0 x1 y1), the one that hides most
  // of it, or null; d.hidden is how much it hides (device px).
  function hiding(hide, i, x0, y0, x1, y1) {
    let best = null,
      most = 0;
    for (const o of hide) {
      if (o.at <= i) continue;
      const w = Math.min(x1, o.x1) - Math.max(x0, o.x0),
        h = Math.min(y1, o.y1) - Math.max(y0, o.y0);
      if (w > 0 && h > 0 && w * h > most) {
        best = o;
        most = w * h;
      }
    }
    d.hidden = most;
    return best;
  }

  // Draws the list at f[at..end), or of it only what falls in the n rectangles (x y w h each)
  // from f[rects] (n 0: all of it).
  function draw(ctx, f, at, count, rects, n) {
    const end = at + count;
    const S = Module.webSprites;
    const sprites = S ? S.list : noSprites;
    const frame = S ? S.frame : 0;
    const areas = [];
    for (let k = 0; k < n; k++) {
      const x = f[rects + 4 * k],
        y = f[rects + 4 * k + 1];
      areas.push([x, y, x + f[rects + 4 * k + 2], y + f[rects + 4 * k + 3]]);
    }
    if (areas.length === 0) areas.push([0, 0, f[at], f[at + 1]]);
    const touches = function (x0, y0, x1, y1) {
      for (const a of areas) if (x0 < a[2] && x1 > a[0] && y0 < a[3] && y1 > a[1]) return true;
      return false;
    };
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.save();
    ctx.beginPath();
    for (const a of areas) ctx.rect(a[0], a[1], a[2] - a[0], a[3] - a[1]);
    ctx.clip();
    ctx.fillStyle = "rgb(12,14,24)";
    for (const a of areas) ctx.fillRect(a[0], a[1], a[2] - a[0], a[3] - a[1]);
    ctx.fillStyle = "#000";
    ctx.fillRect(f[at + 2], f[at + 3], f[at + 4], f[at + 5]);
    ctx.beginPath();
    ctx.rect(f[at + 2], f[at + 3], f[at + 4], f[at + 5]);
    ctx.clip();
    const hide = d.cull ? occluders(f, at + 6, end, sprites) : noSprites;
    let i = at + 6;
    while (i < end) {
      const op = f[i];
      if (op === 3 || op === 4) {
        // Ops start with the device rectangle they can touch.
        const x0 = f[i + 1],
          y0 = f[i + 2],
          x1 = f[i + 3],
          y1 = f[i + 4];
        const over = touches(x0, y0, x1, y1) ? hiding(hide, i, x0, y0, x1, y1) : null;
        // What an op draws may reach a little past its rectangle (a glyph's overhang, a soft edge).
        const m = REACH;
        const hidden =
          over && over.x0 <= x0 - m && over.y0 <= y0 - m && over.x1 >= x1 + m && over.y1 >= y1 + m;
        if (hidden) d.drawn.under++;
        if (!touches(x0, y0, x1, y1) || hidden) {
          // Not drawn this time, but still shown: its pictures are kept.
          if (op === 3 && f[i + 5] >= 0)
            touch(sprites[f[i + 5]], f[i + 14], f[i + 15], f[i + 16], f[i + 17], f[i + 18], frame);
          i = op === 3 ? afterImage(f, i + 4) : afterText(f, i + 4);
        } else if (over && d.hidden >= 1 << 14 && d.hidden * 4 >= (x1 - x0) * (y1 - y0)) {
          // Much of it under a panel drawn later: drawn only around its opaque middle, a band at a
          // time (each band draws the whole op again, clipped).
          d.drawn.around++;
          const X0 = x0 - m,
            Y0 = y0 - m,
            X1 = x1 + m,
            Y1 = y1 + m;
          const bands = [
            [X0, Y0, X1, over.y0],
            [X0, over.y1, X1, Y1],
            [X0, Math.max(Y0, over.y0), over.x0, Math.min(Y1, over.y1)],
            [over.x1, Math.max(Y0, over.y0), X1, Math.min(Y1, over.y1)],
          ];
          let next = i;
          for (const b of bands) {
            if (b[2] <= b[0] || b[3] <= b[1] || !touches(b[0], b[1], b[2], b[3])) continue;
            ctx.save();
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.beginPath();
            ctx.rect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
            ctx.clip();
            d.opBounds = b;
            next = op === 3 ? image(ctx, f, i + 4, sprites, frame) : text(ctx, f, i + 4);
            ctx.restore();
            ctx.quizFont = null;
          }
          if (next === i) {
            if (op === 3 && f[i + 5] >= 0)
              touch(sprites[f[i + 5]], f[i + 14], f[i + 15], f[i + 16], f[i + 17], f[i + 18], frame);
            next = op === 3 ? afterImage(f, i + 4) : afterText(f, i + 4);
          }
          i = next;
        } else if (op === 3) {
          d.opBounds = [x0, y0, x1, y1];
          i = image(ctx, f, i + 4, sprites, frame);
        } else i = text(ctx, f, i + 4);
      } else if (op === 1) {
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
        ctx.clip();
        i += 5;
      } else if (op === 2) {
        ctx.restore();
        ctx.quizFont = null;
        i += 1;
      } else break;
    }
    ctx.restore();
    ctx.quizFont = null;
  }

  function topLayer() {
    if (d.top) return;
    const box = document.createElement("div");
    box.setAttribute("aria-hidden", "true");
    box.style.cssText = "position:fixed;left:0;top:0;overflow:hidden;pointer-events:none;display:none";
    const c = newCanvas(1, 1);
    c.style.cssText = "position:absolute;left:0;top:0;transform-origin:0 0;will-change:transform,opacity";
    box.appendChild(c);
    // The top layer's colour is a filter the browser applies as it composites, not a tinted copy
    // rasterised in the frame that first shows it (the flash over a right answer, half a
    // megapixel, cost its frame 30-40 ms on a slow phone).
    const svg = "http://www.w3.org/2000/svg";
    const defs = document.createElementNS(svg, "svg");
    defs.setAttribute("width", "0");
    defs.setAttribute("height", "0");
    defs.setAttribute("aria-hidden", "true");
    defs.style.cssText = "position:absolute";
    const filter = document.createElementNS(svg, "filter");
    filter.setAttribute("id", "quizTopTint");
    filter.setAttribute("color-interpolation-filters", "sRGB");
    const matrix = document.createElementNS(svg, "feColorMatrix");
    matrix.setAttribute("type", "matrix");
    filter.appendChild(matrix);
    defs.appendChild(filter);
    d.topTint = matrix;
    // Beside the layer, not in it: a filter inside an element that is not displayed may not apply.
    if (d.canvas.parentNode) {
      d.canvas.parentNode.insertBefore(box, d.canvas.nextSibling);
      d.canvas.parentNode.insertBefore(defs, box);
    }
    d.top = box;
    d.topCanvas = c;
  }

  function placeTop() {
    if (!d.top) return;
    d.top.style.width = d.canvas.style.width;
    d.top.style.height = d.canvas.style.height;
  }

  function hideTop() {
    if (d.top && d.top.style.display !== "none") d.top.style.display = "none";
    d.topSrc = null;
    dropPending();
  }

  function dropPending() {
    const p = d.topPending;
    if (p && p.bitmap) p.bitmap.close();
    d.topPending = null;
  }

  // A bitmap of `src` (a picture of `sp`) for the layer, made off the frame: a snapshot of the
  // picture, never drawn on again. Copying it into an OffscreenCanvas in the frame cost 15-20 ms a
  // megapixel on a slow phone, in the very frame that judged an answer.
  function askBitmap(src, sp) {
    dropPending();
    const p = { src: src, sprite: sp, bitmap: null, failed: false };
    d.topPending = p;
    const refused = function (e) {
      p.failed = true;
      console.warn("the top layer's picture is copied in the frame instead: " + e);
    };
    let made;
    try {
      made = createImageBitmap(src);
    } catch (e) {
      return refused(e);
    }
    made.then(function (bitmap) {
      if (d.topPending === p) p.bitmap = bitmap;
      else bitmap.close();
    }, refused);
  }

  function sizeTop(w, h) {
    const c = d.topCanvas;
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
  }

  // Puts `src` (sw x sh from its top left) on the layer in this frame.
  function copyToTop(src, sw, sh) {
    sizeTop(sw, sh);
    const c = d.topCanvas;
    const view = typeof OffscreenCanvas === "function" ? c.getContext("bitmaprenderer") : null;
    if (view) {
      // Handed over as a finished bitmap where the browser can: an element with a 2D context of
      // its own is copied to the compositor on every frame it shows.
      const off = new OffscreenCanvas(sw, sh);
      off.getContext("2d").drawImage(src, 0, 0, sw, sh, 0, 0, sw, sh);
      view.transferFromImageBitmap(off.transferToImageBitmap());
    } else {
      const cx = c.getContext("2d");
      cx.clearRect(0, 0, sw, sh);
      cx.drawImage(src, 0, 0, sw, sh, 0, 0, sw, sh);
    }
  }

  // Makes the layer show `src`, a picture of `sp`, or the nearest to it that is ready: a bitmap of
  // the sprite made since, else the picture it shows now, else (the sprite's first frame on the
  // layer, its bitmap not made yet) nothing; false for nothing.
  function placeTopPicture(sp, src, sw, sh) {
    const p = d.topPending;
    if (p && p.bitmap && p.sprite === sp) {
      sizeTop(p.bitmap.width, p.bitmap.height);
      d.topCanvas.getContext("bitmaprenderer").transferFromImageBitmap(p.bitmap);
      d.topPending = null;
      d.topSrc = p.src;
      d.topSprite = sp;
    }
    if (src === d.topSrc) return true;
    const later =
      typeof OffscreenCanvas === "function" &&
      typeof createImageBitmap === "function" &&
      src.width === sw &&
      src.height === sh &&
      !(p && p.src === src && p.failed);
    if (later) {
      if (!d.topPending || d.topPending.src !== src) askBitmap(src, sp);
    } else {
      dropPending();
      copyToTop(src, sw, sh);
      d.topSrc = src;
      d.topSprite = sp;
    }
    return !!d.topSrc && d.topSprite === sp;
  }

  const TOP_STRETCH = 2;

  // Shows a sprite on the top layer: v[at..] is raster w h, r g b, alpha, the transform a b c d e
  // f (own space -> device px) and the own size w h, as an image op has them.
  function showTop(id, v, at) {
    const S = Module.webSprites;
    const sp = S && S.list[id];
    if (!sp || sp.state !== 1) return hideTop();
    topLayer();
    const r = v[at + 2],
      g = v[at + 3],
      b = v[at + 4];
    d.opBounds = null;
    const colour = (r << 16) | (g << 8) | b;
    const rw = v[at],
      rh = v[at + 1];
    // A picture growing or shrinking keeps the bitmap it is shown from while its size stays within
    // 2x of it, as a compositor's layer does: the browser scales it, and another picture at each
    // size would be rasterised in the frame.
    const kept = d.topSrc && d.topSprite === sp ? d.topSrc : null;
    const keep =
      kept && Math.max(kept.width / rw, rw / kept.width, kept.height / rh, rh / kept.height) <= TOP_STRETCH;
    const src = keep ? kept : source(sp, rw, rh, 255, 255, 255, true, true, S.frame);
    const sw = keep ? kept.width : d.sw,
      sh = keep ? kept.height : d.sh;
    if (keep) touch(sp, sw, sh, 255, 255, 255, S.frame);
    if (colour !== d.topColour) {
      d.topTint.setAttribute(
        "values",
        r / 255 + " 0 0 0 0 0 " + g / 255 + " 0 0 0 0 0 " + b / 255 + " 0 0 0 0 0 1 0",
      );
      d.topCanvas.style.filter = colour === 0xffffff ? "" : "url(#quizTopTint)";
      d.topColour = colour;
    }
    // The picture is the untinted one, never drawn on again: put on the layer when it is another.
    // A sprite's first picture there shows a frame or two late (the start of a burst) rather than
    // hold back the frame that shows the canvas's own change.
    if (src !== d.topSrc && !placeTopPicture(sp, src, sw, sh)) {
      if (d.top.style.display !== "none") d.top.style.display = "none";
      return;
    }
    const shownW = d.topCanvas.width,
      shownH = d.topCanvas.height;
    const k = d.cssPerDevice,
      w = v[at + 12],
      h = v[at + 13];
    const style =
      "matrix(" +
      [
        (v[at + 6] * w * k) / shownW,
        (v[at + 7] * w * k) / shownW,
        (v[at + 8] * h * k) / shownH,
        (v[at + 9] * h * k) / shownH,
        v[at + 10] * k,
        v[at + 11] * k,
      ]
        .map(function (x) {
          return x.toFixed(4);
        })
        .join(",") +
      ")";
    if (style !== d.topStyle) {
      d.topCanvas.style.transform = style;
      d.topStyle = style;
    }
    const opacity = v[at + 5].toFixed(3);
    if (d.topCanvas.style.opacity !== opacity) d.topCanvas.style.opacity = opacity;
    if (d.top.style.display === "none") {
      placeTop();
      d.top.style.display = "block";
    }
    d.drawn.top++;
  }

  return {
    init: init,
    top: showTop,
    hideTop: hideTop,
    resize: function (width, height, cssWidth, cssHeight) {
      const changed = d.size[0] !== width || d.size[1] !== height;
      d.size = [width, height];
      if (d.remote) {
        if (changed) {
          // The worker's canvas is cleared by its new size, and the next frame draws all of it.
          d.ctx.clear();
          d.out.size = [width, height];
          send();
        }
      } else if (d.ctx) {
        if (d.canvas.width !== width) d.canvas.width = width;
        if (d.canvas.height !== height) d.canvas.height = height;
      }
      d.canvas.style.width = cssWidth + "px";
      d.canvas.style.height = cssHeight + "px";
      if (d.ctx) d.ctx.quizFont = null;
      d.cssPerDevice = width > 0 ? cssWidth / width : 1;
      placeTop();
    },
    frame: function (f, at, count, rects, n) {
      if (!settle()) return;
      // A frame drawn whole covers whatever the frames the worker has not been sent yet drew.
      if (d.remote && n === 0) d.ctx.clear();
      draw(d.ctx, f, at, count, rects, n);
      if (d.remote) {
        d.frameNo++;
        tidy();
        send();
      }
      let area = 0;
      for (let k = 0; k < n; k++) area += f[rects + 4 * k + 2] * f[rects + 4 * k + 3];
      const share = n === 0 ? 1 : area / Math.max(1, f[at] * f[at + 1]);
      d.drawn.frames++;
      d.drawn.most = Math.max(d.drawn.most, share);
    },
    // A loaded sprite gets a picture at its natural size between frames: a stand-in for the first
    // frame that shows it at a size of its own.
    prepare: function (sp) {
      const w = Math.round(sp.w),
        h = Math.round(sp.h);
      if (sp.picture && sp.picture.width === w && sp.picture.height === h) {
        // Made by the page before the game ran.
        const S = Module.webSprites;
        sp.sizes.set(w * 8192 + h, { canvas: sp.picture, used: S ? S.frame : 0, tints: new Map() });
        sp.picture = null;
      } else if (sp.w > 0 && sp.h > 0 && sp.w * sp.h <= 4096 * 4096) queue(sp, w, h, null);
    },
    // The rectangles drawn from a stand-in whose own picture has been made since, x0 y0 x1 y1
    // each into f[at..], at most `most` of them (more are joined into one); how many.
    takeStale: function (f, at, most) {
      const s = d.stale;
      if (s.length === 0) return 0;
      d.stale = [];
      if (s.length > most) {
        const all = [1e9, 1e9, -1e9, -1e9];
        for (const b of s) {
          all[0] = Math.min(all[0], b[0]);
          all[1] = Math.min(all[1], b[1]);
          all[2] = Math.max(all[2], b[2]);
          all[3] = Math.max(all[3], b[3]);
        }
        s.length = 0;
        s.push(all);
      }
      for (let k = 0; k < s.length; k++) {
        f[at + 4 * k] = s[k][0];
        f[at + 4 * k + 1] = s[k][1];
        f[at + 4 * k + 2] = s[k][2];
        f[at + 4 * k + 3] = s[k][3];
      }
      return s.length;
    },
    // What the frames drawn since the last call redrew (for the browser tests): how many, the
    // largest share of the canvas one redrew, the pictures made, the frames that showed the top
    // layer, whether it shows now, and the ops left out or drawn around under panels.
    takeDrawn: function () {
      const drawn = d.drawn;
      drawn.topShown = !!d.top && d.top.style.display !== "none";
      d.drawn = { frames: 0, most: 0, made: {}, top: 0, under: 0, around: 0 };
      return drawn;
    },
    generation: function () {
      return d.generation;
    },
    // Calls `f` once the frames drawn so far are on the canvas: now on the page, when the worker
    // has drawn them where it draws.
    shown: function (f) {
      if (!d.remote) f();
      else if (!d.ctx.empty()) d.shownPending.push(f);
      else if (d.inFlight) d.shownInFlight.push(f);
      else f();
    },
    // False while the worker has a batch to draw and the frames of another wait for it.
    ready: function () {
      return !d.remote || !d.inFlight || d.ctx.empty();
    },
    // Whether the canvas is drawn by the worker (raster.js), and its drawing size.
    drawnOffPage: function () {
      return d.remote;
    },
    size: function () {
      return d.size.slice();
    },
    // The canvas's pixels x y w h (device px) as drawn by the frames so far: a promise of
    // { width, height, data } (RGBA).
    pixels: function (x, y, w, h) {
      if (!d.remote) {
        if (!d.ctx || !(w > 0 && h > 0))
          return Promise.resolve({ width: 0, height: 0, data: new Uint8ClampedArray(0) });
        const img = d.ctx.getImageData(x, y, w, h);
        return Promise.resolve({ width: img.width, height: img.height, data: img.data });
      }
      const id = d.nextRead++;
      return new Promise(function (resolve) {
        d.reads.set(id, resolve);
        d.ctx.read(id, x, y, w, h);
        send();
      });
    },
    // For the press probe: `onFrame` is told the time of each frame from now on, with the pixels
    // of `rect` (x y w h, device px; null for none: no reading, which costs a frame time) after it,
    // as { at, rect, sample, spent } (spent: the worker's ms drawing it, where it draws).
    watch: function (rect, onFrame) {
      d.watch = rect;
      if (onFrame) d.onFrame = onFrame;
      if (d.watching) return;
      d.watching = true;
      requestAnimationFrame(function () {
        requestAnimationFrame(watchFrame);
      });
    },
    // True while pictures are being made between frames, or rectangles drawn from a stand-in wait
    // to be drawn again (the browser tests wait for the canvas to settle).
    busy: function () {
      return d.jobs.length > 0 || d.stale.length > 0;
    },
    // Whether what a panel hides is left out (the browser tests compare the canvas with it drawn);
    // the next frame draws all of the canvas.
    cull: function (on) {
      d.cull = !!on;
      d.generation++;
    },
    // True when fonts arrived since the last call.
    fontsArrived: function () {
      const arrived = d.fontsArrived;
      d.fontsArrived = false;
      return arrived;
    },
    setText: function (id, s) {
      d.texts[id] = s;
    },
    forgetTexts: function () {
      d.texts = [];
    },
    // Draws into the screenshot canvas and keeps its PNG (base64); returns the PNG's length.
    shot: function (f, at, count, width, height) {
      if (!d.shot || d.shot.width !== width || d.shot.height !== height) {
        d.shot = newCanvas(width, height);
        d.shotCtx = d.shot.getContext("2d", { alpha: false });
      }
      d.sync = true; // every picture at its own size
      draw(d.shotCtx, f, at, count, 0, 0);
      d.sync = false;
      const url = d.shot.toDataURL("image/png");
      d.png = url.substring(url.indexOf(",") + 1);
      return d.png.length;
    },
    takeShot: function () {
      const png = d.png;
      d.png = "";
      return png;
    },
  };
})();
