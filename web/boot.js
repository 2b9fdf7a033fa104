// Starts the game in the page (before quizgame.js runs): fetches the quiz file and the fonts while
// quizgame.js and its .wasm load, puts the quiz file where the game reads it, then runs main() ("--driver" with ?driver).
//
// Page state for tools and tests: window.quizState is "loading", then "running" (the real frame
// loop), "driver" (?driver, once window.quizDriver answers), "closed" (the back key quit) or
// "failed" (a message is shown); window.quizFirstFrameAt is performance.now() at the first frame,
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
  var quizFile = fetch(QUIZ_FILE, { cache: "no-cache" })
    .then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    })
    .catch(function (e) {
      console.error("[error] quiz file " + QUIZ_FILE + " cannot be fetched (" + ((e && e.message) || e) + ")");
      return null;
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
  var fonts = fontList.then(function (list) {
    return Promise.all(
      list.map(function (f) {
        if (typeof FontFace !== "function") return Promise.resolve();
        var descriptors = { weight: f.weight };
        if (f.range) descriptors.unicodeRange = f.range;
        var face = new FontFace("QuizGothic", "url(" + f.file + ") format('woff2')", descriptors);
        return face.load().then(
          function (loaded) {
            document.fonts.add(loaded);
          },
          function (e) {
            console.error("[error] font " + f.file + " cannot be loaded (" + ((e && e.message) || e) +
                          "); the browser's own font is used");
          }
        );
      })
    );
  });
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
          Module.callMain(driver ? ["--driver"] : []);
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
