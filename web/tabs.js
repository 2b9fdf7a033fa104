// One tab of the game plays at a time on an origin; the others say so and offer to take it over.
//
// The playing tab holds a Web Lock for as long as its game runs. Another tab asks it, over a
// BroadcastChannel, to hand the game over: the playing tab saves, stops for good and only then lets
// go, so the new tab reads the progress after the last write of the old one, and the old one never
// writes again. A tab that does not answer (frozen in the background) has the lock taken after a
// while; when it wakes it stops without writing. Browsers without Web Locks let every tab play.
window.quizTabs = (function () {
  "use strict";
  var LOCK = "quizgame.play";
  var HANDOVER_MS = 2000; // a playing tab answers within this; a lock held longer unanswered is a stuck tab's
  var locks = navigator.locks;
  var channel = null;
  try {
    if (locks && typeof BroadcastChannel === "function") channel = new BroadcastChannel("quizgame.tabs");
  } catch (e) {
    channel = null;
  }

  var held = null; // the lock this tab plays under: { release }
  var onLost = null; // (saved) -> void: the game here must stop

  function post(type) {
    if (channel) channel.postMessage({ type: type, at: Date.now() });
  }

  // Asks for the lock; resolves with its holder ({ release }) once granted, or null when it is not
  // (ifAvailable, or the signal called the wait off); fails where locks cannot be had at all (a
  // browser that keeps no site data). A lock taken from us later calls lose(false).
  function request(options) {
    return new Promise(function (resolve, reject) {
      var mine = null;
      locks
        .request(LOCK, options, function (lock) {
          if (!lock) {
            resolve(null);
            return undefined;
          }
          return new Promise(function (letGo) {
            mine = { release: letGo };
            resolve(mine);
          });
        })
        .catch(function (e) {
          if (mine) {
            if (held === mine) lose(false); // taken by a tab that could not wait for us
          } else if (e && e.name === "AbortError") {
            resolve(null);
          } else {
            reject(e);
          }
        });
    });
  }

  function drop(holder) {
    if (held === holder) held = null;
    holder.release();
  }

  function lose(saved) {
    var h = held;
    held = null;
    if (onLost) onLost(saved);
    if (h) h.release();
  }

  if (channel) {
    channel.onmessage = function (e) {
      var type = e.data && e.data.type;
      if (!held) return;
      if (type === "who") post("playing");
      // A request read late (this tab was frozen) may have been given up on and the lock taken:
      // the other tab may have read the progress already, so nothing is saved from here then.
      else if (type === "takeover") lose(Date.now() - e.data.at < HANDOVER_MS / 2);
    };
  }

  // No locks here: no other tab can be told apart either, and this one plays.
  function unlocked(play) {
    return function (e) {
      console.log("[info] the game does not look for other tabs (" + ((e && e.message) || e) + ")");
      play();
    };
  }

  // Calls play() once this tab may play, or elsewhere() when another tab plays.
  function claim(play, elsewhere) {
    if (!locks) {
      play();
      return;
    }
    request({ ifAvailable: true }).then(function (holder) {
      if (holder) {
        held = holder;
        play();
        return;
      }
      // Held by another tab, or by this tab's page before a reload, which lets go as it unloads:
      // wait for it unless a playing tab answers.
      var shown = false;
      var waiting = new AbortController();
      var show = function () {
        if (shown) return;
        shown = true;
        waiting.abort();
        if (channel) channel.removeEventListener("message", answered);
        elsewhere();
      };
      var answered = function (e) {
        if (e.data && e.data.type === "playing") show();
      };
      if (channel) channel.addEventListener("message", answered);
      request({ signal: waiting.signal }).then(function (holder) {
        if (!holder) return;
        if (shown) {
          drop(holder);
          return;
        }
        held = holder;
        shown = true;
        if (channel) channel.removeEventListener("message", answered);
        play();
      }, unlocked(play));
      post("who");
      setTimeout(show, HANDOVER_MS);
    }, unlocked(play));
  }

  // Takes the game over from the tab that plays; play() once this one holds it.
  function takeOver(play) {
    if (!locks) {
      play();
      return;
    }
    var done = false;
    var waiting = new AbortController();
    request({ signal: waiting.signal }).then(function (holder) {
      if (!holder) return;
      if (done) {
        drop(holder);
        return;
      }
      held = holder;
      done = true;
      play();
    }, unlocked(play));
    post("takeover");
    setTimeout(function () {
      if (done) return;
      done = true;
      waiting.abort();
      request({ steal: true }).then(function (holder) {
        held = holder;
        play();
      }, unlocked(play));
    }, HANDOVER_MS);
  }

  return {
    claim: claim,
    takeOver: takeOver,
    // The game here stops (saved: whether it may still save first); set before claim().
    onLost: function (handler) {
      onLost = handler;
    },
    // The game here quit: another tab may play.
    release: function () {
      if (held) drop(held);
    },
  };
})();
