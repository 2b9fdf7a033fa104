// Which of ICU's line-break dictionaries (cmake/WebIcu.cmake) a quiz file needs: those of the
// scripts of Thai, Lao, Khmer and Myanmar it holds. Shared by the page (boot.js), which hands them
// to ICU, and the offline copy (sw.js), which keeps them.
self.quizDictionariesFor = (function () {
  "use strict";
  var DICTIONARIES = [
    ["thaidict", [[0x0e00, 0x0e7f]]],
    ["laodict", [[0x0e80, 0x0eff]]],
    ["khmerdict", [[0x1780, 0x17ff], [0x19e0, 0x19ff]]],
    ["burmesedict", [[0x1000, 0x109f], [0xa9e0, 0xa9ff], [0xaa60, 0xaa7f]]],
  ];
  // Site paths of the dictionaries `buffer` (the quiz file's bytes) needs. The scripts are all in
  // the Basic Multilingual Plane: UTF-8's three-byte sequences, read off the bytes without decoding.
  return function (buffer) {
    var bytes = new Uint8Array(buffer);
    var wanted = DICTIONARIES.map(function () {
      return false;
    });
    var left = DICTIONARIES.length;
    for (var i = 0; i + 2 < bytes.length && left > 0; i++) {
      var b = bytes[i];
      if (b < 0xe0 || b > 0xea) continue;
      var c = ((b & 0x0f) << 12) | ((bytes[i + 1] & 0x3f) << 6) | (bytes[i + 2] & 0x3f);
      for (var d = 0; d < DICTIONARIES.length; d++) {
        if (wanted[d]) continue;
        var ranges = DICTIONARIES[d][1];
        for (var r = 0; r < ranges.length; r++) {
          if (c >= ranges[r][0] && c <= ranges[r][1]) {
            wanted[d] = true;
            left--;
            break;
          }
        }
      }
      i += 2;
    }
    return DICTIONARIES.filter(function (d, k) {
      return wanted[k];
    }).map(function (d) {
      return "assets/icu/" + d[0] + ".dat";
    });
  };
})();
