// The DOM layer over the canvas for AccessibilityLayer.cpp: real buttons and texts where the
// scene shows them, so that screen readers, switch access and the keyboard can play. The layer
// takes no pointer: touches and clicks go through to the canvas as before.
Module.quizA11y = (function () {
  "use strict";
  let layer = null;
  let live = null;
  const nodes = new Map(); // id -> element
  // The focused element went with its screen: focus goes to the next screen's first button.
  let refocus = false;

  const STYLE =
    "#a11y-layer{position:fixed;left:0;top:0;width:100%;height:100%;pointer-events:none;overflow:hidden;" +
    "z-index:1}" +
    "#a11y-layer>*{position:absolute;margin:0;padding:0;border:0;background:transparent;color:transparent;" +
    "font:inherit;font-size:1rem;line-height:1.2;overflow:hidden;white-space:normal;text-align:center;" +
    "box-sizing:border-box;pointer-events:none;-webkit-user-select:none;user-select:none}" +
    "#a11y-layer>button{border-radius:24px;outline:none}" +
    "#a11y-layer>button:focus-visible{outline:4px solid #ffd54a;outline-offset:4px}" +
    ".a11y-live{position:fixed;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);" +
    "white-space:nowrap;left:0;top:0}";

  function setUp() {
    if (layer) return;
    const style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
    layer = document.createElement("div");
    layer.id = "a11y-layer";
    // Enter and Space on a focused button are that button's: the page's own shortcuts must not
    // press the screen's main button as well.
    layer.addEventListener("keydown", function (e) {
      if (e.key === "Enter" || e.key === " " || e.code === "Space") e.stopPropagation();
    });
    live = document.createElement("div");
    live.className = "a11y-live";
    live.setAttribute("aria-live", "polite");
    live.setAttribute("role", "status");
    const canvas = document.getElementById("game");
    const parent = (canvas && canvas.parentNode) || document.body;
    parent.insertBefore(layer, canvas ? canvas.nextSibling : null);
    parent.appendChild(live);
  }

  function press(id) {
    return function () {
      const el = nodes.get(id);
      if (!el || el.getAttribute("aria-disabled") === "true") return;
      Module._quiz_a11y_press(id);
    };
  }

  function element(kind, id) {
    let el = nodes.get(id);
    if (el && el.tagName === (kind === "b" ? "BUTTON" : "P")) return el;
    if (el) el.remove();
    if (kind === "b") {
      el = document.createElement("button");
      el.type = "button";
      el.addEventListener("click", press(id));
    } else {
      el = document.createElement("p");
    }
    el.dataset.id = String(id);
    nodes.set(id, el);
    return el;
  }

  // One line an item: kind, id, disabled, switch state (-1 none, 0 off, 1 on), x, y, w, h (CSS px),
  // name; in reading order.
  function update(text) {
    setUp();
    const focused = layer.contains(document.activeElement) ? document.activeElement : null;
    const keep = new Set();
    let at = 0;
    for (const line of text.split("\n")) {
      if (!line) continue;
      const f = line.split("\t");
      const id = Number(f[1]);
      const el = element(f[0], id);
      keep.add(id);
      if (el.textContent !== f[8]) el.textContent = f[8];
      if (f[0] === "b") {
        if (f[2] === "1") el.setAttribute("aria-disabled", "true");
        else el.removeAttribute("aria-disabled");
        // A settings switch is heard as one, with its state.
        if (f[3] === "-1") {
          el.removeAttribute("role");
          el.removeAttribute("aria-checked");
        } else {
          el.setAttribute("role", "switch");
          el.setAttribute("aria-checked", f[3] === "1" ? "true" : "false");
        }
      }
      const s = el.style;
      const [x, y, w, h] = [f[4], f[5], f[6], f[7]];
      if (s.left !== x + "px") s.left = x + "px";
      if (s.top !== y + "px") s.top = y + "px";
      if (s.width !== w + "px") s.width = w + "px";
      if (s.height !== h + "px") s.height = h + "px";
      // In reading order.
      if (layer.children[at] !== el) layer.insertBefore(el, layer.children[at] || null);
      at++;
    }
    nodes.forEach(function (el, id) {
      if (!keep.has(id)) {
        el.remove();
        nodes.delete(id);
      }
    });
    // An element moved in the reading order loses its focus: it gets it back. One that left took
    // its screen with it.
    if (focused && document.activeElement !== focused) {
      if (layer.contains(focused)) focused.focus({ preventScroll: true });
      else refocus = true;
    }
    if (refocus) {
      const active = document.activeElement;
      if (active && active !== document.body && !layer.contains(active)) {
        refocus = false; // the player has gone elsewhere on the page
      } else if (!active || active === document.body) {
        const first = layer.querySelector('button:not([aria-disabled="true"])');
        if (first) {
          first.focus({ preventScroll: true });
          refocus = false;
        }
      }
    }
  }

  // Said once, politely: a text equal to the last one is put in again so that it is said again.
  function announce(text) {
    setUp();
    if (live.textContent === text) live.textContent = "";
    setTimeout(function () {
      live.textContent = text;
    }, 50);
  }

  return { update: update, announce: announce };
})();
