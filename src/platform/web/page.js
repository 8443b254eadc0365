// The page's side of the game (emcc's --pre-js): the canvas, the keys, the
// sound and the clock. Everything else is the game's own C++.
(function () {
  'use strict';
  var screenWidth = 320, screenHeight = 240;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });
  var image = context.createImageData(screenWidth, screenHeight);
  var imageWords = new Uint32Array(image.data.buffer);
  // RGB565 to the canvas's RGBA bytes (read as one little-endian word).
  var rgba = new Uint32Array(65536);
  for (var p = 0; p < 65536; p++) {
    var r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    rgba[p] = 0xff000000 | (((b << 3) | (b >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((r << 3) | (r >> 2));
  }

  // The largest whole multiple of the picture that fits the window.
  function fitScreen() {
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth / screenWidth, window.innerHeight / screenHeight)));
    canvas.style.width = screenWidth * scale + 'px';
    canvas.style.height = screenHeight * scale + 'px';
  }
  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  fitScreen();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('full').addEventListener('click', function (event) {
    toggleFullScreen();
    event.currentTarget.blur();  // Enter and Space belong to the game
  });

  Module.preRun = (Module.preRun || []).concat(function () {
    // SDL's dummy drivers: the page shows the frames and plays the sound.
    ENV.SDL_VIDEODRIVER = 'dummy';
    ENV.SDL_AUDIODRIVER = 'dummy';
  });
  Module.zqvFrames = 0;
  Module.zqvShowFrame = function (pixels, pitch, width, height) {
    var words = pitch >> 1, at = pixels >> 1;
    for (var y = 0; y < height && y < screenHeight; y++) {
      var row = at + y * words, out = y * screenWidth;
      for (var x = 0; x < width && x < screenWidth; x++) imageWords[out + x] = rgba[HEAPU16[row + x]];
    }
    context.putImageData(image, 0, 0);
    if (Module.zqvFrames++ === 0) {
      Module.zqvFirstFrameMs = performance.now();
      document.body.dataset.state = 'playing';
    }
  };
  Module.zqvEnded = function () {
    document.body.dataset.state = 'ended';
    if (audio) audio.close();
    audio = null;
  };

  // The desktop's keys, as SDL 1.2's key symbols.
  var keySymbols = { ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Enter: 13,
    NumpadEnter: 271, Escape: 27, Backspace: 8, F11: 292 };
  for (var n = 0; n < 10; n++) keySymbols['Numpad' + n] = 256 + n;
  for (var c = 0; c < 26; c++) keySymbols['Key' + String.fromCharCode(65 + c)] = 97 + c;
  var held = {};
  var toggleKey = null;  // its release is swallowed too, as on the desktop

  function running() { return document.body.dataset.state === 'playing'; }
  function releaseAll() {
    for (var code in held) Module._zqvKey(0, held[code]);
    held = {};
  }
  window.addEventListener('keydown', function (event) {
    startSound();
    if (event.code === 'F11' || (event.code === 'Enter' && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      toggleKey = event.code;
      return;
    }
    var symbol = keySymbols[event.code];
    if (symbol === undefined) return;
    event.preventDefault();
    if (event.repeat || held[event.code] !== undefined || !running()) return;
    held[event.code] = symbol;
    Module._zqvKey(1, symbol);
  });
  window.addEventListener('keyup', function (event) {
    if (event.code === toggleKey) {
      toggleKey = null;
      event.preventDefault();
      return;
    }
    if (held[event.code] === undefined) return;
    event.preventDefault();
    Module._zqvKey(0, held[event.code]);
    delete held[event.code];
  });
  window.addEventListener('pointerdown', startSound);

  // The game's clock stops while the page is hidden or out of focus; the keys
  // held then are let go, since their releases would go elsewhere.
  function stopClock(stopped) {
    if (!running()) return;
    if (stopped) releaseAll();
    Module._zqvStopClock(stopped ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () { stopClock(document.hidden || !document.hasFocus()); });
  window.addEventListener('blur', function () { stopClock(true); });
  window.addEventListener('focus', function () { stopClock(document.hidden); });

  // Browsers start sound only after a key or a click. The mixer is asked for
  // each buffer from the audio callback; there are no threads.
  var audio = null;
  var bufferFrames = 1024;
  Module.zqvAudioTap = null;  // a test's listener: function (left, right)
  function startSound() {
    if (audio || !running()) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Module._zqvAudioRate()) {
      // No sound to start: the game runs silent, as on a broken sound file.
      document.getElementById('hint').style.display = 'none';
      return;
    }
    audio = new Context({ sampleRate: Module._zqvAudioRate() });
    var node = audio.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function (event) {
      var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
      var frames = left.length;
      var mixed = running() ? Module._zqvMixAudio(frames) : 0;
      if (!mixed) {
        left.fill(0);
        right.fill(0);
      } else {
        var at = mixed >> 1;
        for (var i = 0; i < frames; i++) {
          left[i] = HEAP16[at + 2 * i] / 32768;
          right[i] = HEAP16[at + 2 * i + 1] / 32768;
        }
      }
      if (Module.zqvAudioTap) Module.zqvAudioTap(left, right);
    };
    node.connect(audio.destination);
    audio.resume();
    document.getElementById('hint').style.display = 'none';
  }
})();
