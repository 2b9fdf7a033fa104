// Registers the service worker that keeps the game playable offline. The worker caches the clips in
// the one format this browser plays, chosen by the same rule as the page's sound loader.
(function () {
  "use strict";
  if (!("serviceWorker" in navigator)) return;
  var local = ["localhost", "127.0.0.1", "[::1]"].indexOf(location.hostname) >= 0;
  if (location.protocol !== "https:" && !local) {
    console.log("[info] offline copy off: the page is not served over HTTPS");
    return;
  }
  var sound = "ogg";
  try {
    if (!document.createElement("audio").canPlayType('audio/ogg; codecs="vorbis"')) sound = "m4a";
  } catch (e) {
    sound = "m4a";
  }
  // After load, so the worker's downloads never compete with the game's start. Every online start
  // asks the host for a new deployment (browsers differ in how often they would look by themselves).
  function register() {
    var had = !!navigator.serviceWorker.controller;
    navigator.serviceWorker
      .register("sw.js?sound=" + sound)
      .then(function (registration) {
        if (had && navigator.onLine) return registration.update();
      })
      .catch(function (e) {
        // A browser that keeps no site data here refuses the worker: no offline copy, and no fault.
        if (e && (e.name === "SecurityError" || e.name === "NotSupportedError"))
          console.log("[info] offline copy off: " + e.message);
        else console.error("[error] offline copy not updated: " + e);
      })
      .then(function () {
        window.quizWorkerAsked = true; // this start has asked the host (tools and tests wait on it)
      });
  }
  // The page's own late downloads come first too: the fonts the title does not show, and the
  // sprites of the other screens, which the game loads once its title is whole (the worker then
  // takes the page's copies instead of asking the host again).
  function spritesAhead() {
    return new Promise(function (done) {
      if (window.quizSpritesAhead) return done();
      window.addEventListener("quizspritesahead", done, { once: true });
      setTimeout(done, 20000); // a game that never got that far
    });
  }
  function afterPage() {
    Promise.all([window.quizLateFaces, spritesAhead()]).then(register, register);
  }
  if (document.readyState === "complete") afterPage();
  else addEventListener("load", afterPage);
})();
