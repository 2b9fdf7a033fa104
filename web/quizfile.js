// The quiz file as the game's page downloads it (boot.js): the game counts each piece as it comes
// (its reader notes where each stage starts), so the title never waits for the whole file, and the
// bytes are kept in one place, Blobs of about a megabyte that the browser holds outside the page's
// heap. A stage's bytes are read from them when the game starts it (src/app/web/WebResources).
//
// Page state for tools and tests: window.quizFileState is "streaming", then "whole" or "failed";
// window.quizFileStages is the number of stages the game has counted so far.
window.quizFileStream = function (response, name, onBytes, dictionaryLoads) {
  "use strict";
  var BLOB_BYTES = 1 << 20;
  var game = null; // the runtime, once the game has started and takes the pieces
  var waiting = []; // pieces come before the game started, not yet counted
  var parts = []; // counted pieces not yet put in a Blob
  var partBytes = 0;
  var blobs = [];
  var whole = null; // one Blob over `blobs`, made again when they change
  var received = 0;
  var end = null; // [whole, why] once the download has ended
  var reader = null;
  window.quizFileState = "streaming";
  window.quizFileStages = 0;

  function heapCall(bytes, call) {
    var at = game._malloc(Math.max(1, bytes.length));
    if (!at) throw new Error("no memory for " + bytes.length + " bytes of the quiz file");
    try {
      game.HEAPU8.set(bytes, at);
      call(at);
    } finally {
      game._free(at);
    }
  }

  function count(piece) {
    heapCall(piece, function (at) {
      game._quiz_file_piece(at, piece.length);
    });
    parts.push(piece);
    partBytes += piece.length;
    if (partBytes >= BLOB_BYTES) keep();
  }

  function keep() {
    if (!parts.length) return;
    blobs.push(new Blob(parts));
    parts = [];
    partBytes = 0;
    whole = null;
  }

  function finish() {
    if (!game || !end) return;
    game.ccall("quiz_file_end", null, ["number", "string"], [end[0] ? 1 : 0, end[1]]);
  }

  function ended(ok, why) {
    if (end) return;
    end = [ok, why];
    if (!ok) console.error("[error] quiz file " + name + " " + why);
    finish();
  }

  response
    .then(function (r) {
      if (!r.body || !r.body.getReader) {
        // No streams here: the file comes whole.
        return r.arrayBuffer().then(function (buffer) {
          take(new Uint8Array(buffer));
          ended(true, "");
        });
      }
      reader = r.body.getReader();
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) return ended(true, "");
          take(step.value);
          return pump();
        });
      };
      return pump().catch(function (e) {
        ended(false, "broke off after " + received + " bytes (" + ((e && e.message) || e) + ")");
      });
    }, function (e) {
      ended(false, "cannot be fetched (" + ((e && e.message) || e) + ")");
    });

  function take(piece) {
    if (window.quizFileState === "failed") return;
    received += piece.length;
    onBytes(piece);
    if (game) count(piece);
    else waiting.push(piece);
  }

  return {
    // The game has started: it counts what came so far and all that comes after.
    start: function (runtime) {
      game = runtime;
      game.quizFile = this;
      waiting.splice(0).forEach(count);
      finish();
    },
    // The game's reader counted `stages` (state 1 while the file comes, 0 whole, 2 failed).
    counted: function (stages, state) {
      window.quizFileStages = stages;
      if (state === 0) window.quizFileState = "whole";
      if (state !== 2) return;
      window.quizFileState = "failed";
      // Nothing of it can be used: the rest is not fetched, nor the bytes kept.
      if (reader) reader.cancel().catch(function () {});
      waiting = parts = blobs = [];
      whole = null;
    },
    // Bytes [offset, offset + length) of what was counted (fewer at the end), for the game. The
    // dictionaries its bytes asked for come first: the stage's texts are laid out with them.
    read: function (offset, length) {
      keep();
      if (!whole) whole = new Blob(blobs);
      var from = Math.min(offset, whole.size);
      var slice = whole.slice(from, Math.min(whole.size, offset + length));
      Promise.all(dictionaryLoads())
        .then(function () {
          return slice.arrayBuffer();
        })
        .then(
          function (buffer) {
            heapCall(new Uint8Array(buffer), function (at) {
              game._quiz_file_range(offset, at, buffer.byteLength);
            });
          },
          function (e) {
            console.error("[error] quiz file " + name + ": bytes from " + offset + " cannot be read (" +
                          ((e && e.message) || e) + ")");
          }
        );
    },
  };
};
