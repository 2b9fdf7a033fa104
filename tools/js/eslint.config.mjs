// The web backend's scripts run in the page, prepended to the emscripten output, where Module is
// the game's module object and the runtime's helpers are in scope. Run from the repository's root:
//   tools/js/node_modules/.bin/eslint --config tools/js/eslint.config.mjs src/platform/web/js web/raster.js
import js from "@eslint/js";
import globals from "globals";

export default [
  {
    files: ["src/platform/web/js/*.js"],
    ...js.configs.recommended,
  },
  {
    files: ["src/platform/web/js/*.js"],
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: "script",
      globals: {
        ...globals.browser,
        Module: "writable",
        HEAPF32: "readonly",
        HEAPU8: "readonly",
        UTF8ToString: "readonly",
        stringToUTF8: "readonly",
        lengthBytesUTF8: "readonly",
        _malloc: "readonly",
        _free: "readonly",
      },
    },
    rules: {
      "no-unused-vars": ["error", { args: "none", caughtErrors: "none" }],
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
    },
  },
  // The worker that draws the canvas (web/raster.js): a dedicated worker's scope.
  {
    files: ["web/raster.js"],
    ...js.configs.recommended,
  },
  {
    files: ["web/raster.js"],
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: "script",
      globals: { ...globals.worker },
    },
    rules: {
      "no-unused-vars": ["error", { args: "none", caughtErrors: "none" }],
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
    },
  },
];
