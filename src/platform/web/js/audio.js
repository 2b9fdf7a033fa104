// Web Audio for WebAudio.cpp: clips decoded once, one-shots overlapping, sources' own clips looping.
Module.quizAudio = (function () {
  "use strict";
  const Context = typeof window !== "undefined" && (window.AudioContext || window.webkitAudioContext);
  // Made just after the game first preloads its clips (once its first whole frame is shown, while
  // the title's opening is still faint) or at the first touch, not as the page loads: opening the
  // audio output takes tens of milliseconds that the first frame would wait for, and nothing can be
  // heard before a touch anyway.
  let ctx = null;
  let failure = Context ? "" : "this browser has no Web Audio";
  function context() {
    if (!ctx && !failure && !closed) {
      try {
        ctx = new Context();
        if (paused) ctx.suspend().catch(function () {});
      } catch (e) {
        failure = "Web Audio cannot start (" + (e && e.message) + ")";
      }
    }
    return ctx;
  }
  let ext = "ogg";
  try {
    const probe = document.createElement("audio");
    if (!probe.canPlayType || probe.canPlayType('audio/ogg; codecs="vorbis"') === "") ext = "m4a";
  } catch (e) {
    ext = "m4a";
  }
  const clips = new Map(); // name -> Promise of an AudioBuffer, or null when it cannot be played
  const sources = new Map(); // source id -> { own, shots, generation }
  let paused = false;
  let closed = false;
  let silentLogged = false;

  // True when no sound can be played, said once in the log (the context is not made for this).
  function silent() {
    if (failure && !silentLogged) {
      silentLogged = true;
      console.error("[error] " + failure + ": the game plays without sound");
    }
    return !!failure || closed;
  }

  function decode(bytes) {
    // The callback form: older Safari has no promise form.
    return new Promise(function (resolve, reject) {
      if (!context()) {
        silent();
        reject(new Error(failure || "sound is closed"));
        return;
      }
      ctx.decodeAudioData(bytes, resolve, reject);
    });
  }

  // A loop's clip waits for the game's own preload (after its first whole frame) or the first touch:
  // it cannot be heard before a touch, and its bytes would compete with the title's.
  let open = null;
  const opened = new Promise(function (resolve) {
    open = resolve;
  });

  function load(name, waits) {
    if (silent()) return Promise.resolve(null);
    let clip = clips.get(name);
    if (!clip) {
      const url = "assets/sounds/" + name + "." + ext;
      clip = (waits ? opened : Promise.resolve())
        .then(function () {
          return fetch(url);
        })
        .then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.arrayBuffer();
        })
        .then(decode)
        .catch(function (e) {
          console.error(
            "[error] sound clip " +
              url +
              " cannot be played (" +
              ((e && e.message) || e) +
              "); it is skipped",
          );
          return null;
        });
      clips.set(name, clip);
    }
    return clip;
  }

  function entry(id) {
    let s = sources.get(id);
    if (!s) {
      s = { own: null, shots: new Set(), generation: 0 };
      sources.set(id, s);
    }
    return s;
  }

  function start(buffer, volume, loop) {
    const node = ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = loop;
    let out = node;
    if (volume < 1) {
      const gain = ctx.createGain();
      gain.gain.value = Math.max(0, volume);
      node.connect(gain);
      out = gain;
    }
    out.connect(ctx.destination);
    node.start();
    return node;
  }

  function halt(node) {
    try {
      node.stop();
    } catch (e) {
      // already ended
    }
    node.disconnect();
  }

  function playOnce(id, name, volume) {
    // Before the first touch (or while hidden) a one-shot would only pile up for later.
    if (silent() || !ctx || ctx.state !== "running") return;
    const s = entry(id);
    const generation = s.generation;
    load(name).then(function (buffer) {
      if (!buffer || closed || s.generation !== generation || ctx.state !== "running") return;
      const node = start(buffer, volume, false);
      s.shots.add(node);
      node.onended = function () {
        s.shots.delete(node);
      };
    });
  }

  function startLoop(id, name, loop, volume) {
    if (silent()) return;
    stop(id);
    const s = entry(id);
    const generation = s.generation;
    // Started even while sound is still locked: it is heard from the first touch on.
    load(name, true).then(function (buffer) {
      if (!buffer || closed || s.generation !== generation) return;
      s.own = start(buffer, volume, loop);
    });
  }

  function stop(id) {
    const s = sources.get(id);
    if (!s) return;
    s.generation++;
    if (s.own) halt(s.own);
    s.own = null;
    s.shots.forEach(halt);
    s.shots.clear();
  }

  function unlock() {
    open();
    if (!paused && context() && !closed && ctx.state !== "running") ctx.resume().catch(function () {});
  }
  if (typeof window !== "undefined") {
    ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
  }

  function setPaused(p) {
    paused = p;
    if (!ctx || closed) return;
    if (p) ctx.suspend().catch(function () {});
    else unlock();
  }

  function close() {
    if (closed) return;
    sources.forEach(function (s, id) {
      stop(id);
    });
    closed = true;
    if (ctx) ctx.close().catch(function () {});
  }

  if (typeof window !== "undefined") {
    window.quizAudioState = function () {
      return ctx ? ctx.state : "none";
    };
  }
  let soon = false;
  function preload(name) {
    open();
    // In a task of its own: the game preloads from the frame it has just drawn, which the browser
    // shows only once that task ends.
    if (!ctx && !soon) {
      soon = true;
      setTimeout(context, 0);
    }
    return load(name, false);
  }

  return {
    load: preload,
    playOnce: playOnce,
    startLoop: startLoop,
    stop: stop,
    setPaused: setPaused,
    close: close,
    format: ext,
  };
})();
