// The page's side of the game (emcc's --pre-js): the canvas, the keys, the
// pad, the touch controls, the sound and the clock. Everything else is the
// game's own C++; index.html loads and checks the files.
(function () {
  'use strict';
  var screenWidth = 320, screenHeight = 240;
  var body = document.body;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });
  var image = context.createImageData(screenWidth, screenHeight);
  var imageWords = new Uint32Array(image.data.buffer);
  var hint = document.getElementById('hint');
  var fullButton = document.getElementById('full');
  var touchControls = document.getElementById('touch');
  // RGB565 to the canvas's RGBA bytes (read as one little-endian word).
  var rgba = new Uint32Array(65536);
  for (var p = 0; p < 65536; p++) {
    var r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    rgba[p] = 0xff000000 | (((b << 3) | (b >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((r << 3) | (r >> 2));
  }

  function running() { return body.dataset.state === 'playing'; }
  function ready() { return typeof Module._zqvKey === 'function' && body.dataset.state !== 'ended'; }

  // The picture is the largest whole multiple of 320x240 in device pixels
  // that fits, placed on whole device pixels, so every game pixel is a sharp
  // block at any display scale. The line under it (and on a phone the touch
  // controls) sit in the black around it.
  var barHeight = 24;
  var touchMode = false;
  var laidOut = '';
  function layOut() {
    var ratio = window.devicePixelRatio || 1;
    var width = window.innerWidth, height = window.innerHeight;
    var key = [width, height, ratio, touchMode].join();
    if (key === laidOut) return;
    laidOut = key;
    var portrait = height > width;
    // Room kept for the controls: a line at the bottom, or on a phone the
    // sides (landscape) or the lower part (portrait).
    var side = 0, below = 0;
    if (touchMode) {
      side = portrait ? 0 : Math.min(width / 4, Math.max(96, height * 0.28));
      if (portrait) below = Math.max(170, Math.min(height * 0.45, width * 0.75));
    }
    var fit = function (room) {
      var deviceWidth = Math.floor((width - 2 * side) * ratio), deviceHeight = Math.floor((height - room) * ratio);
      return Math.max(1, Math.floor(Math.min(deviceWidth / screenWidth, deviceHeight / screenHeight)));
    };
    // The line under the picture takes room only where that costs the
    // picture no size; where the window fits the picture exactly it goes
    // (full screen stays on Alt+Enter and F11).
    var scale = fit(below + barHeight);
    var barShown = touchMode || scale === fit(below);
    if (!barShown) scale = fit(below);
    else below += barHeight;
    body.dataset.bar = barShown ? 'shown' : 'hidden';
    var left = Math.max(0, Math.floor((width * ratio - screenWidth * scale) / 2));
    var top = Math.max(0, Math.floor(((height - below) * ratio - screenHeight * scale) / 2));
    if (touchMode && portrait) top = Math.min(top, Math.floor(8 * ratio));
    canvas.style.left = left / ratio + 'px';
    canvas.style.top = top / ratio + 'px';
    canvas.style.width = screenWidth * scale / ratio + 'px';
    canvas.style.height = screenHeight * scale / ratio + 'px';
    canvas.dataset.scale = scale;
    if (touchMode) layOutTouch(width, height, portrait, (top + screenHeight * scale) / ratio,
      left / ratio, (left + screenWidth * scale) / ratio);
  }
  window.addEventListener('resize', layOut);
  // A display's scale can change with no resize (a window moved to another
  // screen, the browser's zoom): a query for the present one says when.
  function watchScale() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      layOut();
      watchScale();
    };
    query.addEventListener('change', changed);
  }
  watchScale();
  document.addEventListener('fullscreenchange', function () {
    fullButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    layOut();
  });
  layOut();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }
  fullButton.addEventListener('click', function (event) {
    toggleFullScreen();
    event.currentTarget.blur();  // Enter and Space belong to the game
  });

  Module.preRun = (Module.preRun || []).concat(function () {
    // SDL's dummy drivers: the page shows the frames and plays the sound.
    ENV.SDL_VIDEODRIVER = 'dummy';
    ENV.SDL_AUDIODRIVER = 'dummy';
  });
  // The clock is told before the game's first reading whether the page is
  // away already: a tab opened in the background starts stopped.
  Module.onRuntimeInitialized = function () { Module._zqvStopClock(away ? 1 : 0); };
  Module.zqvFrames = 0;  // frames handed to the canvas
  Module.zqvShowFrame = function (pixels, pitch, width, height) {
    var words = pitch >> 1, at = pixels >> 1;
    for (var y = 0; y < height && y < screenHeight; y++) {
      var row = at + y * words, out = y * screenWidth;
      for (var x = 0; x < width && x < screenWidth; x++) imageWords[out + x] = rgba[HEAPU16[row + x]];
    }
    context.putImageData(image, 0, 0);
    if (Module.zqvFrames++ === 0) {
      Module.zqvFirstFrameMs = performance.now();
      body.dataset.state = 'playing';
      hint.textContent = touchMode ? 'Touch the screen for sound' : 'Press a key or click for sound';
      keepOffline();
    }
  };
  // Kept by a service worker once the game has run, the page plays again
  // with the network gone. Browsers allow one only on secure origins
  // (https, 127.0.0.1, localhost).
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
  Module.zqvEnded = function () {
    releaseAll();
    body.dataset.state = 'ended';
    var message = document.getElementById('message');
    message.textContent = 'The game has ended.';
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Play again';
    again.addEventListener('click', function () { location.reload(); });
    message.appendChild(document.createElement('br'));
    message.appendChild(again);
    if (document.fullscreenElement) document.exitFullscreen();
    if (audio) audio.close();
    audio = null;
  };

  // Every key, pad button and touch the game holds, by where it came from,
  // and the SDL key symbol it sent.
  var held = {};
  function press(source, symbol) {
    if (held[source] !== undefined) return;
    held[source] = symbol;
    Module._zqvKey(1, symbol);
  }
  function release(source) {
    if (held[source] === undefined) return;
    Module._zqvKey(0, held[source]);
    delete held[source];
  }
  function releaseAll() {
    for (var source in held) release(source);
    releasePad();
    forgetTouches();
  }

  // Keys by the letters on them, as SDL reads them on the desktop (an AZERTY
  // key marked A is A); the keypad by place, as SDL's keypad symbols. Keys
  // with Ctrl, Alt or the system key are the browser's (reload, address
  // line, find, bookmark, back), except Alt+Enter for full screen.
  var namedKeys = { ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Enter: 13, Escape: 27,
    Backspace: 8 };
  var keypad = { NumpadEnter: 271 };
  for (var n = 0; n < 10; n++) keypad['Numpad' + n] = 256 + n;
  function symbolOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return undefined;
    if (keypad[event.code] !== undefined) return keypad[event.code];
    if (event.key && event.key.length === 1) {
      var letter = event.key.toLowerCase();
      return letter >= 'a' && letter <= 'z' ? letter.charCodeAt(0) : undefined;
    }
    return namedKeys[event.key];
  }
  var toggleKey = null;  // its release is swallowed too, as on the desktop
  window.addEventListener('keydown', function (event) {
    if (!ready()) return;
    startSound();
    if (event.code === 'F11' || (event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      toggleKey = event.code;
      return;
    }
    var symbol = symbolOf(event);
    if (symbol === undefined) return;
    event.preventDefault();
    if (event.repeat || !running() || away) return;
    press('key ' + event.code, symbol);
  });
  window.addEventListener('keyup', function (event) {
    if (event.code === toggleKey) {
      toggleKey = null;
      event.preventDefault();
      return;
    }
    if (held['key ' + event.code] === undefined) return;
    event.preventDefault();
    release('key ' + event.code);
  });
  window.addEventListener('pointerdown', function () { startSound(); });

  // Away (hidden, or without the focus) the game's clock stops, the picture
  // says PAUSED, the sound is silent, and whatever was held is let go, since
  // its release would go elsewhere. Read at once: a page can start away.
  var focused = document.hasFocus();
  var away = document.hidden || !focused;
  function noteAway() {
    var now = document.hidden || !focused;
    if (now === away) return;
    away = now;
    if (typeof Module._zqvStopClock !== 'function') return;
    if (away) releaseAll();
    Module._zqvStopClock(away ? 1 : 0);
    if (audio) {
      if (away) audio.suspend();
      else audio.resume();
    }
  }
  document.addEventListener('visibilitychange', noteAway);
  window.addEventListener('blur', function () { focused = false; noteAway(); });
  window.addEventListener('focus', function () { focused = true; noteAway(); });
  Module.zqvAway = function () { return away; };

  // The first pad the browser reports, as the desktop reads an Xbox-style
  // pad on Linux: buttons A, B, X, Y, LB, RB, Back, Start are 0 to 7, the
  // cross is the hat and the left stick axes 0 and 1. The browser's standard
  // layout numbers Back and Start 8 and 9 and the cross 12 to 15.
  var padButtons = [0, 1, 2, 3, 4, 5, 8, 9];
  var hatBits = [[12, 1], [13, 4], [14, 8], [15, 2]];  // up, down, left, right: SDL's hat bits
  var pad = { buttons: [], hat: 0, axes: [0, 0] };
  function pressed(button) { return !!button && (button.pressed || button.value > 0.5); }
  function sendPad(state) {
    for (var i = 0; i < padButtons.length; i++) {
      if (!!state.buttons[i] !== !!pad.buttons[i]) Module._zqvPad(0, i, state.buttons[i] ? 1 : 0);
    }
    if (state.hat !== pad.hat) Module._zqvPad(1, 0, state.hat);
    for (i = 0; i < 2; i++) if (state.axes[i] !== pad.axes[i]) Module._zqvPad(2, i, state.axes[i]);
    pad = state;
  }
  function releasePad() {
    if (typeof Module._zqvPad === 'function') sendPad({ buttons: [], hat: 0, axes: [0, 0] });
  }
  function readPad() {
    requestAnimationFrame(readPad);
    if (!running() || away || !navigator.getGamepads) return;
    var pads = navigator.getGamepads() || [], found = null;
    for (var i = 0; i < pads.length && !found; i++) if (pads[i] && pads[i].connected) found = pads[i];
    if (!found) {
      releasePad();
      return;
    }
    var standard = found.mapping === 'standard';
    var state = { buttons: [], hat: 0, axes: [0, 0] };
    for (i = 0; i < padButtons.length; i++) state.buttons[i] = pressed(found.buttons[standard ? padButtons[i] : i]);
    if (standard) {
      hatBits.forEach(function (bit) { if (pressed(found.buttons[bit[0]])) state.hat |= bit[1]; });
    }
    // To a 32nd of the range: a resting stick's noise sends nothing.
    for (i = 0; i < 2; i++) {
      var value = Number(found.axes[i]) || 0;
      state.axes[i] = Math.max(-32768, Math.min(32767, Math.round(value * 32) * 1024));
    }
    sendPad(state);
  }
  requestAnimationFrame(readPad);

  // Touch play: a stick and the game's buttons in the black around the
  // picture. Each touch belongs to the control it began on; the stick sends
  // the keypad's eight directions, one at a time, the old released first.
  var stick = document.getElementById('stick');
  var knob = document.getElementById('knob');
  var buttons = [].slice.call(touchControls.querySelectorAll('[data-symbol]'));
  var touches = {};  // identifier: the control
  var stickSymbols = [[263, 264, 265], [260, -1, 262], [257, 258, 259]];  // [dy + 1][dx + 1]
  function place(element, x, y, w, h) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = w + 'px';
    element.style.height = h + 'px';
  }
  function layOutTouch(width, height, portrait, pictureBottom, pictureLeft, pictureRight) {
    var size, stickX, stickY, padX, padY, startHeight = 32;
    if (portrait) {
      // START at the top of the room under the picture, the rest below it.
      var top = pictureBottom + startHeight + 12, room = height - barHeight - top;
      size = Math.min(width * 0.42, room - 8);
      stickX = width * 0.05;
      stickY = top + (room - size) / 2;
      padX = width * 0.95 - size;
      padY = stickY;
    } else {
      var sideRoom = Math.min(pictureLeft, width - pictureRight);
      size = Math.min(sideRoom * 0.94, height * 0.5);
      stickX = (pictureLeft - size) / 2;
      stickY = height - barHeight - size - 8;
      padX = pictureRight + (width - pictureRight - size) / 2;
      padY = stickY;
    }
    place(stick, stickX, stickY, size, size);
    // The four buttons two by two: the turns above, the shots below.
    var cell = size * 0.47, gap = size - 2 * cell;
    var spots = [[0, cell + gap], [cell + gap, cell + gap], [cell + gap, 0], [0, 0]];
    for (var i = 0; i < 4; i++) place(buttons[i], padX + spots[i][0], padY + spots[i][1], cell, cell);
    var startWidth = Math.max(64, size * 0.5);
    var startY = portrait ? pictureBottom + 6 : Math.max(4, stickY - startHeight - 12);
    place(buttons[4], portrait ? (width - startWidth) / 2 : padX + (size - startWidth) / 2, startY, startWidth,
      startHeight);
    knobAt(0, 0);
  }
  function knobAt(dx, dy) {
    knob.style.left = 32 + dx * 28 + '%';
    knob.style.top = 32 + dy * 28 + '%';
  }
  function stickDirection(touch) {
    var box = stick.getBoundingClientRect();
    var x = touch.clientX - (box.left + box.width / 2), y = touch.clientY - (box.top + box.height / 2);
    if (Math.hypot(x, y) < box.width * 0.15) return [0, 0];
    // Eight sectors of 45 degrees, the first centred on the right.
    var sector = Math.round(Math.atan2(y, x) / (Math.PI / 4));
    return [[1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0], [-1, -1], [0, -1], [1, -1]][(sector + 8) % 8];
  }
  function moveStick(touch) {
    var d = touch ? stickDirection(touch) : [0, 0];
    var symbol = stickSymbols[d[1] + 1][d[0] + 1];
    if (held.stick !== symbol) {
      release('stick');
      if (symbol >= 0) press('stick', symbol);
    }
    knobAt(d[0], d[1]);
    stick.classList.toggle('held', symbol >= 0);
  }
  function forgetTouches() {
    for (var id in touches) touches[id].classList.remove('held');
    touches = {};
    knobAt(0, 0);
  }
  function onTouch(event) {
    // No scrolling, zooming or swiping back a page; the page's own buttons
    // still take their taps.
    if (event.target.closest && event.target.closest('button')) return;
    event.preventDefault();
    startSound();
    if (!running() || away) return;
    for (var i = 0; i < event.changedTouches.length; i++) {
      var touch = event.changedTouches[i], id = touch.identifier;
      if (event.type === 'touchstart') {
        var hit = document.elementFromPoint(touch.clientX, touch.clientY);
        var control = hit && hit.closest && hit.closest('#touch > div');
        if (!control) continue;
        touches[id] = control;
        if (control === stick) {
          moveStick(touch);
        } else {
          press('touch ' + id, Number(control.dataset.symbol));
          control.classList.add('held');
        }
      } else if (touches[id] === stick) {
        if (event.type === 'touchmove') {
          moveStick(touch);
        } else {
          moveStick(null);
          delete touches[id];
        }
      } else if (touches[id] && event.type !== 'touchmove') {
        release('touch ' + id);
        var still = false;
        for (var other in touches) if (other !== String(id) && touches[other] === touches[id]) still = true;
        if (!still) touches[id].classList.remove('held');
        delete touches[id];
      }
    }
  }
  function useTouch() {
    if (touchMode) return;
    touchMode = true;
    body.dataset.touch = '';
    layOut();
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    document.addEventListener(type, onTouch, { passive: false });
  });
  document.addEventListener('touchstart', useTouch, { passive: true });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  // A phone or tablet shows them at once; a laptop with a touch screen on
  // its first touch.
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouch();
  // Browsers start sound only after a key, a click or a touch. The mixer is
  // asked for each buffer from the audio callback; there are no threads.
  var audio = null;
  var bufferFrames = 1024;
  Module.zqvAudioTap = null;  // a test's listener: function (left, right)
  function startSound() {
    if (audio) {
      if (audio.state === 'suspended' && !away) audio.resume();
      return;
    }
    if (!running()) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Module._zqvAudioRate()) {
      // No sound to start: the game runs silent, as on a broken sound file.
      hint.textContent = '';
      return;
    }
    audio = new Context({ sampleRate: Module._zqvAudioRate() });
    var node = audio.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function (event) {
      var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
      var frames = left.length;
      var mixed = running() && !away ? Module._zqvMixAudio(frames) : 0;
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
    if (away) audio.suspend();
    else audio.resume();
    hint.textContent = '';
  }
  Module.zqvAudioState = function () { return audio ? audio.state : 'none'; };
})();
