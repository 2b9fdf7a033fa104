// The page's events for the game (src/app/web): pointer, wheel, keys, back, visibility, size.
Module.quizPage = (function () {
  "use strict";
  let canvas = null;
  let probe = null;
  let hadPrevious = false; // a page before the game in this tab's history: back goes there
  let ownEntry = false; // our history entry is on top: the back gesture comes to us first

  function insets() {
    if (!probe) {
      probe = document.createElement("div");
      probe.style.cssText =
        "position:fixed;visibility:hidden;pointer-events:none;top:0;left:0;width:0;height:0;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
        "env(safe-area-inset-left)";
      document.body.appendChild(probe);
    }
    const s = getComputedStyle(probe);
    return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function (v) {
      return parseFloat(v) || 0;
    });
  }

  function resize() {
    const i = insets();
    // A touch screen as the main pointer: a phone or a tablet, which shows a hint when held sideways.
    const handheld = window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
    Module._quiz_resize(
      window.innerWidth,
      window.innerHeight,
      window.devicePixelRatio || 1,
      i[0],
      i[1],
      i[2],
      i[3],
      handheld,
    );
  }

  function point(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }

  function pointer(kind) {
    return function (e) {
      if (kind === 0 && e.pointerType === "mouse" && e.button !== 0) return;
      const p = point(e);
      if (kind === 0 && canvas.setPointerCapture) {
        try {
          canvas.setPointerCapture(e.pointerId);
        } catch (err) {
          // not capturable; moves outside the canvas are lost, the release still comes
        }
      }
      Module._quiz_pointer(kind, e.pointerId, p[0], p[1], e.timeStamp / 1000);
      if (e.cancelable) e.preventDefault();
    };
  }

  // A wheel's notch is 100 CSS px in Chrome, Edge and Safari, 3 lines in Firefox; a touchpad's
  // two-finger scroll comes as many small pixel steps. Positive notches show what lies above.
  const PX_A_NOTCH = 100;
  const LINES_A_NOTCH = 3;
  const NOTCHES_A_PAGE = 10;
  function wheel(e) {
    if (e.ctrlKey) return; // a pinch on a touchpad, or the browser's zoom: not ours
    const unit = e.deltaMode === 1 ? 1 / LINES_A_NOTCH : e.deltaMode === 2 ? NOTCHES_A_PAGE : 1 / PX_A_NOTCH;
    const notches = -e.deltaY * unit;
    if (e.cancelable) e.preventDefault();
    if (!notches) return;
    const p = point(e);
    Module._quiz_wheel(p[0], p[1], notches);
  }

  function pushEntry() {
    if (ownEntry) return;
    history.pushState({ quizgame: true }, "");
    ownEntry = true;
  }

  function attach(realLoop) {
    canvas = document.getElementById("game");
    window.addEventListener("resize", resize);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", resize);
    window.addEventListener("orientationchange", resize);
    resize();
    if (!realLoop) return;
    canvas.addEventListener("pointerdown", pointer(0));
    canvas.addEventListener("pointermove", pointer(1));
    canvas.addEventListener("pointerup", pointer(2));
    canvas.addEventListener("pointercancel", pointer(3));
    canvas.addEventListener("lostpointercapture", pointer(3));
    canvas.addEventListener("wheel", wheel, { passive: false });
    canvas.addEventListener("contextmenu", function (e) {
      e.preventDefault();
    });
    window.addEventListener("keydown", function (e) {
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
      const code = e.code || e.key || "";
      const n = lengthBytesUTF8(code) + 1;
      const p = _malloc(n);
      stringToUTF8(code, p, n);
      const taken = Module._quiz_key(p);
      _free(p);
      if (taken) e.preventDefault();
    });
    // One history entry of our own: the phone's back gesture lands here as the game's back key.
    const onOwn = history.state && history.state.quizgame;
    if (onOwn && history.length > 1) {
      ownEntry = true; // a reload keeps the entry, with the page's own below it
      hadPrevious = history.length > 2;
    } else {
      if (onOwn) history.replaceState(null, "");
      hadPrevious = history.length > 1;
      pushEntry();
    }
    window.addEventListener("popstate", function (e) {
      if (e.state && e.state.quizgame) {
        ownEntry = true;
        return;
      }
      ownEntry = false;
      Module._quiz_back();
    });
    document.addEventListener("visibilitychange", function () {
      Module._quiz_visibility(document.visibilityState === "visible" ? 1 : 0);
    });
    window.addEventListener("pagehide", function () {
      Module._quiz_pagehide();
    });
    window.addEventListener("pageshow", function (e) {
      if (e.persisted) Module._quiz_visibility(1);
    });
    // Opened in a background tab: the game starts in the background.
    if (document.visibilityState === "hidden") Module._quiz_visibility(0);
  }

  // kept: 1 the progress is stored, 0 it could not be.
  function closed(kept) {
    window.quizState = "closed";
    const saved = kept > 0;
    if (typeof window.quizShowClosed === "function") window.quizShowClosed(saved);
    // As a phone's back key does: the game is gone, the browser shows what was before it.
    if (hadPrevious) history.go(ownEntry ? -2 : -1);
  }

  // window[name] set once, when the frame just drawn is on the canvas (drawn by the canvas's
  // worker, where it draws).
  function stamp(name) {
    Module.quizCanvas.shown(function () {
      if (window[name] === undefined) window[name] = performance.now();
    });
  }

  return {
    attach: attach,
    rearm: pushEntry,
    closed: closed,
    firstFrame: function () {
      stamp("quizFirstFrameAt");
    },
    contentFrame: function () {
      stamp("quizContentFrameAt");
    },
    wholeFrame: function () {
      stamp("quizWholeFrameAt");
    },
    // Every sprite the game loads ahead has come (register-sw.js waits for it).
    spritesAhead: function () {
      if (window.quizSpritesAhead) return;
      window.quizSpritesAhead = true;
      window.dispatchEvent(new Event("quizspritesahead"));
    },
    state: function (s) {
      window.quizState = s;
    },
  };
})();
