// Starts the game in the page (before quizgame.js runs): fetches the quiz file and the fonts while
// quizgame.js and its .wasm load, puts the quiz file where the game reads it, then runs main() ("--driver" with ?driver).
//
// Page state for tools and tests: window.quizState is "loading", then "running" (the real frame
// loop), "driver" (?driver, once window.quizDriver answers), "closed" (the back key quit) or
// "failed" (a message is shown); window.quizFirstFrameAt is performance.now() at the first frame,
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

  function fail(why) {
    if (window.quizState === "failed") return;
    window.quizState = "failed";
    console.error("[error] the game cannot start: " + why);
    showMessage("The game could not be loaded. Check the connection and try again.", "Reload", function () {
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
  // A quiz file in the player's language (quizzes.ko.csv) is taken before the default one.
  function fetchQuizzes(url) {
    return fetch(url, { cache: "no-cache" }).then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    });
  }
  var quizFile = fetchQuizzes(QUIZ_FILE.replace(/\.csv$/, "." + language + ".csv"))
    .catch(function () {
      return fetchQuizzes(QUIZ_FILE);
    })
    .catch(function (e) {
      console.error("[error] quiz file " + QUIZ_FILE + " cannot be fetched (" + ((e && e.message) || e) + ")");
      return null;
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

  window.Module = {
    noInitialRun: true,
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
      Promise.all([quizFile, fontsOrLate]).then(function (loaded) {
        var quiz = loaded[0];
        try {
          if (quiz) {
            var path = "/assets/" + QUIZ_FILE.slice("assets/".length);
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
            Module.FS.writeFile(path, new Uint8Array(quiz));
          }
          Module.callMain((driver ? ["--driver"] : []).concat(["--lang", language]));
        } catch (e) {
          if (e && e.name === "ExitStatus") return;
          fail((e && e.message) || String(e));
        }
      });
    },
  };

  // quizgame.js is loaded by the page itself (seen early by the browser); it reports here when it cannot be.
  window.quizBootFailed = fail;
  if (typeof WebAssembly !== "object") fail("this browser has no WebAssembly");
})();
