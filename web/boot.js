// Starts the game in the page (before quizgame.js runs): fetches the quiz file and the fonts while
// quizgame.js and its .wasm load, then runs main() and hands the game the quiz file as it streams
// in (quizfile.js); with ?driver the file is put whole where the game reads it first ("--driver").
//
// One tab plays at a time (tabs.js); the driver's page, a tool on virtual time, takes no part.
//
// Page state for tools and tests: window.quizState is "loading", then "running" (the real frame
// loop), "driver" (?driver, once window.quizDriver answers), "elsewhere" (another tab plays; a
// message offers to take over), "closed" (the back key quit) or "failed" (a message is shown);
// window.quizFirstFrameAt is performance.now() at the first frame,
// window.quizContentFrameAt at the first frame drawn with a picture (not the letterbox alone),
// window.quizWholeFrameAt at the first frame drawn with all the sprites it shows.
(function () {
  "use strict";
  var params = new URLSearchParams(location.search);
  var driver = params.has("driver");
  var QUIZ_FILE = "assets/Data/quizzes.csv";
  // The interface's language: ?lang=, else the first of the browser's languages that the game has
  // a table for (src/scene: Korean, English), else English; the driver takes only ?lang=.
  var LANGUAGES = ["ko", "en"];
  var language = (function () {
    var wanted = params.has("lang") ? [params.get("lang")] : driver ? [] : navigator.languages || [navigator.language];
    for (var i = 0; i < wanted.length; i++) {
      var tag = String(wanted[i] || "").toLowerCase().split(/[-_.@]/)[0];
      if (LANGUAGES.indexOf(tag) >= 0) return tag;
    }
    return "en";
  })();
  document.documentElement.lang = language;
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

  function hideGame() {
    document.getElementById("game").style.visibility = "hidden";
  }

  // kept: whether the storage kept the progress to the end.
  window.quizShowClosed = function (kept) {
    hideGame();
    if (window.quizTabs) window.quizTabs.release();
    var text = kept
      ? "The game is closed. Your progress is saved."
      : "The game is closed. Your progress could not be saved on this device.";
    showMessage(text, "Play again", function () {
      location.replace(location.pathname + location.search);
    });
  };

  // The game starts once this tab may play and the runtime is ready. Another tab plays: taking
  // over here starts the game, or, where it ran before, a fresh page (it reads the progress the
  // other tab left).
  var playHere = false; // this tab may play
  var started = false; // main() ran here
  var runtimeReady = null; // set below; resolves once main() may run
  function startGame() {
    if (window.quizState === "failed") return;
    playHere = true;
    document.getElementById("message").className = "";
    document.getElementById("game").style.visibility = "";
    runtimeReady.then(function () {
      if (!playHere || started || window.quizState === "failed") return;
      started = true;
      try {
        Module.callMain(["--lang", language]);
        if (quizStream) quizStream.start(Module);
      } catch (e) {
        if (e && e.name === "ExitStatus") return;
        fail((e && e.message) || String(e));
      }
    });
  }
  function showElsewhere() {
    if (window.quizState === "failed") return;
    window.quizState = "elsewhere";
    hideGame();
    showMessage("The game is open in another tab.", "Play here", function () {
      this.disabled = true;
      window.quizTabs.takeOver(
        started
          ? function () {
              location.replace(location.pathname + location.search);
            }
          : startGame
      );
    });
    document.getElementById("message-button").disabled = false;
  }
  if (window.quizTabs) {
    window.quizTabs.onLost(function (saved) {
      playHere = false;
      if (started) Module._quiz_yield(saved ? 1 : 0);
      showElsewhere();
    });
  }

  // The quiz file is its own file beside the page: a content author replaces it without a rebuild.
  // A quiz file in the player's language (quizzes.ko.csv) is taken before the default one.
  function fetchQuizFile(url) {
    return fetch(url, { cache: "no-cache" }).then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r;
    });
  }
  var quizResponse = fetchQuizFile(QUIZ_FILE.replace(/\.csv$/, "." + language + ".csv")).catch(function () {
    return fetchQuizFile(QUIZ_FILE);
  });

  // ICU's line-break dictionaries (Thai, Lao, Khmer, Myanmar), fetched only for a quiz file that
  // holds their script (dictionaries.js), as soon as its bytes show one; without one, a run of that
  // script breaks only where the rules alone allow.
  var dictionaryUrls = {};
  var dictionaryData = []; // fetched, not yet handed to ICU (the runtime is not ready)
  var dictionaryLoads = [];
  var icuReady = false;
  function giveDictionary(data) {
    if (data && !Module.quizAddIcuData(data)) console.error("[error] a line-break dictionary is damaged");
  }
  function needDictionaries(bytes) {
    if (typeof window.quizDictionariesFor !== "function") return;
    window.quizDictionariesFor(bytes).forEach(function (url) {
      if (dictionaryUrls[url]) return;
      dictionaryUrls[url] = true;
      dictionaryLoads.push(
        fetch(url)
          .then(function (r) {
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.arrayBuffer();
          })
          .then(
            function (data) {
              if (icuReady) giveDictionary(data);
              else dictionaryData.push(data);
            },
            function (e) {
              console.error("[error] line-break dictionary " + url + " cannot be fetched (" + ((e && e.message) || e) +
                            "); its script breaks only where the rules alone allow");
            }
          )
      );
    });
  }

  // The game's page counts the quiz file as it comes (js/quizfile.js), so the title does not wait
  // for it; the driver's page, on virtual time, takes it whole before main().
  var quizStream = driver || !window.quizFileStream ? null : window.quizFileStream(quizResponse, QUIZ_FILE, needDictionaries,
                                                                                    function () { return dictionaryLoads; });
  var quizFile = driver
    ? quizResponse
        .then(function (r) {
          return r.arrayBuffer().then(function (buffer) {
            needDictionaries(buffer);
            return buffer;
          });
        })
        .catch(function (e) {
          console.error("[error] quiz file " + QUIZ_FILE + " cannot be fetched (" + ((e && e.message) || e) + ")");
          return null;
        })
    : Promise.resolve(null);
  var dictionaries = quizFile.then(function () {
    return Promise.all(dictionaryLoads);
  });

  // The Hangul faces and the fallbacks the desktop draws the shipped texts with, each declared for
  // the characters it draws there (assets/fonts/fonts.json, written when the site is staged); the
  // browser's own sans-serif stands behind them for any other character.
  var fontList = fetch("assets/fonts/fonts.json")
    .then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.json();
    })
    .catch(function () {
      return [
        { file: "assets/fonts/NanumGothic.woff2", weight: "400" },
        { file: "assets/fonts/NanumGothicBold.woff2", weight: "700" },
      ];
    });
  // Each face is also a family of its own, "QuizFace<place in the list>", which the game names
  // for a run it draws in that face (what each has and the desktop's order: Module.quizFaces).
  // `keep` picks the faces loaded now; the places stay those of the whole list.
  function loadFaces(list, keep) {
    return Promise.all(
      list.map(function (f, place) {
        if (typeof FontFace !== "function" || !keep(f)) return Promise.resolve();
        var descriptors = { weight: f.weight };
        if (f.range) descriptors.unicodeRange = f.range;
        // A face that draws no character most often has no part in "QuizGothic" (range "").
        var inGothic = f.range !== "";
        if (!inGothic && !f.chars) return Promise.resolve();
        // The file is fetched once for both of its families (index.html preloads the bold one).
        return fetch(f.file)
          .then(function (r) {
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.arrayBuffer();
          })
          .then(function (bytes) {
            var face = inGothic ? new FontFace("QuizGothic", bytes, descriptors) : null;
            var own = f.chars ? new FontFace("QuizFace" + place, bytes, { weight: f.weight }) : null;
            return Promise.all([face && face.load(), own && own.load()]).then(function (loaded) {
              // Kept for the worker that draws the canvas when asked to (canvas.js, ?raster=worker),
              // which has fonts of its own.
              if (!/[?&]raster=worker(&|$)/.test(location.search)) return loaded;
              var files = (window.quizFontFiles = window.quizFontFiles || []);
              var hand = function (family, d) {
                var entry = { family: family, bytes: bytes, descriptors: d };
                files.push(entry);
                if (window.quizOnFont) window.quizOnFont(entry);
              };
              if (face) hand("QuizGothic", descriptors);
              if (own) hand("QuizFace" + place, { weight: f.weight });
              return loaded;
            });
          })
          .then(
          function (loaded) {
            loaded.forEach(function (l) {
              if (l) document.fonts.add(l);
            });
          },
          function (e) {
            console.error("[error] font " + f.file + " cannot be loaded (" + ((e && e.message) || e) +
                          "); the browser's own font is used");
          }
        );
      })
    );
  }
  // The title's texts are all bold: the other faces come after its whole first frame (or after
  // 3 s), and the game measures its texts again when they arrive. The offline copy's install waits
  // for them (register-sw.js), so that it finds them in the HTTP cache.
  function afterWholeFrame(run) {
    var done = false;
    var once = function () {
      if (!done) run();
      done = true;
    };
    setTimeout(once, 3000); // a page opened in the background draws no frame
    (function wait() {
      if (done) return;
      if (typeof window.quizWholeFrameAt === "number" || window.quizState === "failed") once();
      else requestAnimationFrame(wait);
    })();
  }
  var fonts = fontList.then(function (list) {
    window.Module.quizFaces = list;
    return loadFaces(list, function (f) {
      return f.weight === "700";
    });
  });
  window.quizLateFaces = fontList.then(function (list) {
    return new Promise(function (resolve) {
      afterWholeFrame(function () {
        loadFaces(list, function (f) {
          return f.weight !== "700";
        }).then(resolve);
      });
    });
  });
  // A font that hangs must not hold the game back for long.
  var fontsOrLate = Promise.race([
    fonts,
    new Promise(function (resolve) {
      setTimeout(resolve, 3000);
    }),
  ]);

  // The title's sprites (inside the page, which the staging step writes: path -> SVG text): decoded
  // while the .wasm compiles, so the sprite cache finds them ready on its first ask and the title's
  // first frame with a picture has them all, with no request of its own. By the path the game asks for.
  function preloadSprites() {
    var out = {};
    var block = document.getElementById("title-sprites");
    var inside = {};
    try {
      inside = block ? JSON.parse(block.textContent) : {};
    } catch (e) {
      console.error("[error] the page's title sprites cannot be read (" + e.message + "): they are fetched");
    }
    Object.keys(inside).forEach(function (url) {
      var entry = { img: new Image(), state: 0, w: 0, h: 0, waiting: [] };
      entry.img.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(String(inside[url]));
      (function (e) {
        var settle = function (state) {
          e.w = e.img.naturalWidth;
          e.h = e.img.naturalHeight;
          e.state = state === 1 && e.w > 0 && e.h > 0 ? 1 : 2;
          // Each picture is rasterised now, at its own size, while the page waits for its scripts:
          // the first frame draws from it rather than rasterising it at the size it shows (tens of
          // milliseconds for the background and the glow), which is made between the frames after.
          if (e.state === 1 && e.w * e.h <= 4096 * 4096) {
            var c = document.createElement("canvas");
            c.width = e.w;
            c.height = e.h;
            var cx = c.getContext("2d");
            cx.imageSmoothingQuality = "high";
            cx.drawImage(e.img, 0, 0, e.w, e.h);
            // Read back one pixel so the browser rasterises it here, not at its first use.
            cx.getImageData(0, 0, 1, 1);
            e.picture = c;
          }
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
    });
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

  var runtimeInitialized;
  runtimeReady = new Promise(function (resolve) {
    runtimeInitialized = resolve;
  });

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
        // Once in the game's file system, the page's own copy of the file goes.
        loaded[0] = null;
        quizFile = null;
        try {
          icuReady = true;
          dictionaryData.splice(0).forEach(giveDictionary);
          if (quiz) {
            var path = "/assets/" + QUIZ_FILE.slice("assets/".length);
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
            Module.FS.writeFile(path, new Uint8Array(quiz));
          }
          if (driver) Module.callMain(["--driver", "--lang", language]);
        } catch (e) {
          if (e && e.name === "ExitStatus") return;
          fail((e && e.message) || String(e));
          return;
        }
        if (!driver) runtimeInitialized();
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
  // Whether this tab may play is asked at once, while the game loads.
  else if (!driver && window.quizTabs) window.quizTabs.claim(startGame, showElsewhere);
  else if (!driver) startGame();
})();
