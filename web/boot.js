// Starts the game in the page (before quizgame.js runs): fetches the quiz file and the fonts while
// quizgame.js and its .wasm load, puts the quiz file where the game reads it, then runs main() ("--driver" with ?driver).
//
// Page state for tools and tests: window.quizState is "loading", then "running" (the real frame
// loop), "driver" (?driver, once window.quizDriver answers), "closed" (the back key quit) or
// "failed" (a message is shown); window.quizFirstFrameAt is performance.now() at the first frame,
// window.quizContentFrameAt at the first frame drawn with a picture (not the letterbox alone),
// window.quizWholeFrameAt at the first frame drawn with all the sprites it shows.
(function () {
  "use strict";
  var driver = new URLSearchParams(location.search).has("driver");
  var QUIZ_FILE = "assets/Data/quizzes.csv";
  window.quizState = "loading";
  if (typeof window.quizAudioState !== "function") {
    window.quizAudioState = function () {
      return "none";
    };
  }

  function showMessage(text, button, action) {
    document.getElementById("message-text").textContent = text;
    var b = document.getElementById("message-button");
    b.textContent = button;
    b.onclick = action;
    document.getElementById("message").className = "shown";
  }

  // A file that did not come is worth a reload; code the browser will not run is not.
  var FAILURES = {
    load: "The game could not be loaded. Check the connection and try again.",
    compile: "The game could not start: this browser did not run its code (WebAssembly is blocked here or the file is damaged).",
  };
  function fail(why, kind) {
    if (window.quizState === "failed") return;
    window.quizState = "failed";
    console.error("[error] the game cannot start: " + why);
    showMessage(FAILURES[kind] || FAILURES.load, "Reload", function () {
      location.reload();
    });
  }

  window.quizShowClosed = function () {
    document.getElementById("game").style.visibility = "hidden";
    showMessage("The game is closed. Your progress is saved.", "Play again", function () {
      location.replace(location.pathname + location.search);
    });
  };

  // The quiz file is its own file beside the page: a content author replaces it without a rebuild.
  var quizFile = fetch(QUIZ_FILE, { cache: "no-cache" })
    .then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    })
    .catch(function (e) {
      console.error("[error] quiz file " + QUIZ_FILE + " cannot be fetched (" + ((e && e.message) || e) + ")");
      return null;
    });

  // ICU's line-break dictionaries (Thai, Lao, Khmer, Myanmar), fetched only for a quiz file that
  // holds their script (dictionaries.js); without one, a run of that script breaks only where the
  // rules alone allow.
  var dictionaries = quizFile.then(function (quiz) {
    if (!quiz || typeof window.quizDictionariesFor !== "function") return [];
    return Promise.all(
      window.quizDictionariesFor(quiz).map(function (url) {
        return fetch(url)
          .then(function (r) {
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.arrayBuffer();
          })
          .catch(function (e) {
            console.error("[error] line-break dictionary " + url + " cannot be fetched (" + ((e && e.message) || e) +
                          "); its script breaks only where the rules alone allow");
            return null;
          });
      })
    );
  });

  // The Hangul font, with the browser's own sans-serif behind it for any glyph it lacks.
  var fonts = Promise.all(
    [
      ["assets/fonts/NanumGothic.woff2", "400"],
      ["assets/fonts/NanumGothicBold.woff2", "700"],
    ].map(function (f) {
      if (typeof FontFace !== "function") return Promise.resolve();
      var face = new FontFace("QuizGothic", "url(" + f[0] + ") format('woff2')", { weight: f[1] });
      return face.load().then(
        function (loaded) {
          document.fonts.add(loaded);
        },
        function (e) {
          console.error("[error] font " + f[0] + " cannot be loaded (" + ((e && e.message) || e) +
                        "); the browser's own font is used");
        }
      );
    })
  );
  // A font that hangs must not hold the game back for long.
  var fontsOrLate = Promise.race([
    fonts,
    new Promise(function (resolve) {
      setTimeout(resolve, 3000);
    }),
  ]);

  // The title's sprites (the page's image preloads, which the staging step writes): decoded while
  // the .wasm compiles, so the sprite cache finds them ready on its first ask and the title's first
  // frame with a picture has them all. By the path the game asks for (href as written).
  function preloadSprites() {
    var out = {};
    var links = document.querySelectorAll('link[rel="preload"][as="image"]');
    for (var i = 0; i < links.length; i++) {
      var url = links[i].getAttribute("href");
      var entry = { img: new Image(), state: 0, w: 0, h: 0, waiting: [] };
      entry.img.src = url;
      (function (e) {
        var settle = function (state) {
          e.w = e.img.naturalWidth;
          e.h = e.img.naturalHeight;
          e.state = state === 1 && e.w > 0 && e.h > 0 ? 1 : 2;
          e.waiting.forEach(function (f) {
            f();
          });
          e.waiting = null;
        };
        var decoded = e.img.decode ? e.img.decode() : new Promise(function (resolve, reject) {
          e.img.onload = resolve;
          e.img.onerror = reject;
        });
        decoded.then(
          function () {
            settle(1);
          },
          function () {
            settle(2);
          }
        );
      })(entry);
      out[url] = entry;
    }
    return out;
  }
  var preloadedSprites = preloadSprites();

  // The .wasm, fetched and compiled here so that a file that did not come (the network, the host)
  // is told apart from one the browser refused to compile (a Content-Security-Policy without
  // 'wasm-unsafe-eval', a damaged file).
  var WASM_FILE = "quizgame.wasm";
  function instantiateWasm(imports, receive) {
    var fetched = fetch(WASM_FILE, { credentials: "same-origin" }).then(
      function (r) {
        if (!r.ok) throw { kind: "load", why: WASM_FILE + ": HTTP " + r.status };
        return r;
      },
      function (e) {
        throw { kind: "load", why: WASM_FILE + " cannot be fetched (" + ((e && e.message) || e) + ")" };
      }
    );
    fetched
      .then(function (r) {
        var compile = function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        };
        var buffered = function (response) {
          return response.arrayBuffer().then(compile, function (e) {
            throw { kind: "load", why: WASM_FILE + " broke off (" + ((e && e.message) || e) + ")" };
          });
        };
        // Streaming wants application/wasm; a host that sends another type gets the slower road.
        if (typeof WebAssembly.instantiateStreaming !== "function") return buffered(r);
        return WebAssembly.instantiateStreaming(r, imports).catch(function (e) {
          if (e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError) throw e;
          return fetch(WASM_FILE, { credentials: "same-origin" }).then(buffered);
        });
      })
      .then(
        function (result) {
          receive(result.instance, result.module);
        },
        function (e) {
          if (e && e.kind) fail(e.why, e.kind);
          else fail(WASM_FILE + " cannot be compiled (" + ((e && e.message) || e) + ")", "compile");
        }
      );
    return {};
  }

  window.Module = {
    noInitialRun: true,
    quizSprites: preloadedSprites,
    instantiateWasm: instantiateWasm,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
    },
    onAbort: function (what) {
      fail(String(what));
    },
    onRuntimeInitialized: function () {
      Promise.all([quizFile, fontsOrLate, dictionaries]).then(function (loaded) {
        var quiz = loaded[0];
        try {
          loaded[2].forEach(function (data) {
            if (data && !Module.quizAddIcuData(data)) console.error("[error] a line-break dictionary is damaged");
          });
          if (quiz) {
            var path = "/assets/" + QUIZ_FILE.slice("assets/".length);
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
            Module.FS.writeFile(path, new Uint8Array(quiz));
          }
          Module.callMain(driver ? ["--driver"] : []);
        } catch (e) {
          if (e && e.name === "ExitStatus") return;
          fail((e && e.message) || String(e));
        }
      });
    },
  };

  // quizgame.js is loaded by the page itself (seen early by the browser); a script that cannot be
  // fetched fires "error" on its element, which does not bubble but passes the window on its way.
  window.addEventListener(
    "error",
    function (e) {
      var t = e.target;
      if (t && t.tagName === "SCRIPT" && /(^|\/)quizgame\.js(\?|$)/.test(t.src || ""))
        fail("quizgame.js cannot be fetched", "load");
    },
    true
  );
  if (typeof WebAssembly !== "object") fail("this browser has no WebAssembly", "compile");
})();
