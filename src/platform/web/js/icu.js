// ICU's data packages for the game (src/platform/web/IcuData): the bytes are copied into the heap
// and handed over for good, as ICU reads a package in place for the rest of the program's life.
Module.quizAddIcuData = function (buffer) {
  "use strict";
  const bytes = new Uint8Array(buffer);
  const at = Module._malloc(bytes.length);
  if (!at) return false;
  HEAPU8.set(bytes, at);
  if (Module._quiz_icu_add_data(at, bytes.length)) return true;
  Module._free(at);
  return false;
};
