// The page's side of the web host, linked into the program as a library of JavaScript
// functions that the C++ side calls by name. Its state lives in Module.flonk; the listeners call
// back into the host object whose address they were given.
mergeInto(LibraryManager.library, {
  flonk_install: function(host, key, code, image) {
    var page = Module.flonk = {
      host: host, image: image, wake: null, timer: 0, audio: null, tones: 0,
      width: 0, height: 0,
      // For the tests and the measurements: beeps asked for, frames painted, the status the
      // program ended with, and the milliseconds the program ran between its sleeps.
      beeps: 0, paints: 0, ended: null, busy: 0, resumed: performance.now(),
      canvas: document.getElementById('screen'),
    };
    // Drawn through an offscreen canvas, whose frames go to the screen without a frame of the
    // page's own; the canvas itself has no context then, and the tests read the picture from
    // page.context. The picture at 320x200 is a canvas apart that the display's copy is
    // enlarged from, in whole multiples.
    var Offscreen = window.OffscreenCanvas;
    var display = Offscreen && page.canvas.transferControlToOffscreen ?
        page.canvas.transferControlToOffscreen() : page.canvas;
    page.context = display.getContext('2d', {alpha: false});
    page.source = Offscreen ? new Offscreen(320, 200) : document.createElement('canvas');
    page.source.width = 320;
    page.source.height = 200;
    page.sourceContext = page.source.getContext('2d');
    // Rectangles of the source drawn again on the display, in whole multiples, so that they
    // meet the pixels already there.
    page.draw = function(x, y, width, height) {
      var scaleX = display.width / 320, scaleY = display.height / 200;
      page.context.imageSmoothingEnabled = false;
      page.context.drawImage(page.source, x, y, width, height, x * scaleX, y * scaleY,
                             width * scaleX, height * scaleY);
    };
    page.resizeDisplay = function(width, height) {
      display.width = width;
      display.height = height;
      page.draw(0, 0, 320, 200);
    };
    // The host's image is new in `count` rectangles at `rects` (x, y, width and height each),
    // which the page reads in place from the program's memory (a view made again whenever the
    // memory has grown). One copy into the source of all that changed, which is cheap, and the
    // display drawn again only in the rectangles themselves, where the cost is: a copy of each
    // rectangle into the source costs more than that.
    page.paint = function(rects, count) {
      if (!page.pixels || page.pixels.data.buffer !== HEAPU8.buffer) {
        page.pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, page.image, 320 * 200 * 4),
                                    320, 200);
      }
      var at = rects >> 2;
      var left = 320, top = 200, right = 0, bottom = 0;
      for (var i = at; i < at + 4 * count; i += 4) {
        left = Math.min(left, HEAP32[i]);
        top = Math.min(top, HEAP32[i + 1]);
        right = Math.max(right, HEAP32[i] + HEAP32[i + 2]);
        bottom = Math.max(bottom, HEAP32[i + 1] + HEAP32[i + 3]);
      }
      page.sourceContext.putImageData(page.pixels, 0, 0, left, top, right - left, bottom - top);
      for (var i = at; i < at + 4 * count; i += 4) {
        page.draw(HEAP32[i], HEAP32[i + 1], HEAP32[i + 2], HEAP32[i + 3]);
      }
      page.paints++;
    };
    // A running audio context costs a few percent of a core even when silent, so it only runs
    // while a tone sounds. Making one takes the browser tens of milliseconds, which on the first
    // key would hold that key back from the game, so it is made here; browsers let it sound
    // once the page has had a key press or a click.
    var Audio = window.AudioContext || window.webkitAudioContext;
    if (Audio) {
      page.audio = new Audio();
      page.audio.suspend();
    }
    page.toggleFullscreen = function() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    };
    page.wakeUp = function() {
      if (!page.wake) return;
      clearTimeout(page.timer);
      var wake = page.wake;
      page.wake = null;
      wake();
    };
    // Every source of keys comes through here: the keyboard, and anything else on the page
    // that stands in for one. `key` and `code` are named as a KeyboardEvent names them;
    // `repeat`, when given, says that a key held down repeats; `onScreen` that the key is one
    // of the page's own, which does not repeat by itself, so the host repeats it while held.
    // Gives whether the game (or Alt+Enter) took the key, so that the caller may keep it from
    // the browser.
    page.keyEvent = function(down, key, code, ctrl, alt, altGraph, repeat, onScreen) {
      stringToUTF8(key, page.key, 32);
      stringToUTF8(code, page.code, 32);
      var taken = _flonk_web_key(host, down, !!repeat, ctrl, alt, altGraph, !!onScreen);
      page.wakeUp();
      return !!taken;
    };
    page.key = key;
    page.code = code;
    page.listeners = {
      keydown: function(e) {
        if (page.keyEvent(true, e.key, e.code, e.ctrlKey, e.altKey,
                          e.getModifierState('AltGraph'), e.repeat)) {
          e.preventDefault();
        }
      },
      keyup: function(e) {
        page.keyEvent(false, e.key, e.code, e.ctrlKey, e.altKey, e.getModifierState('AltGraph'));
      },
      // The picture fills the stage, the page's room for it: the whole window, or what the
      // keys on a touch screen leave. A change of the device pixel ratio changes no size the
      // observer sees.
      resize: function() {
        var ratio = window.devicePixelRatio || 1;
        _flonk_web_layout(host, Math.round(page.stage.clientWidth * ratio),
                          Math.round(page.stage.clientHeight * ratio));
      },
    };
    page.stage = page.canvas.parentElement;
    for (var name in page.listeners) window.addEventListener(name, page.listeners[name]);
    // The stage changes its size without a resize of the window when the keys appear, and it is
    // told before the frame is drawn, so that a turned phone is laid out within that frame.
    page.stageObserver = new ResizeObserver(page.listeners.resize);
    page.stageObserver.observe(page.stage);
    page.listeners.resize();
  },

  flonk_toggle_fullscreen: function() {
    Module.flonk.toggleFullscreen();
  },

  flonk_uninstall: function() {
    var page = Module.flonk;
    for (var name in page.listeners) window.removeEventListener(name, page.listeners[name]);
    page.stageObserver.disconnect();
    page.wakeUp();
  },

  flonk_set_layout: function(x, y, width, height, sx, sy) {
    var page = Module.flonk;
    var ratio = window.devicePixelRatio || 1;
    var style = page.canvas.style;
    style.left = (x / ratio) + 'px';
    style.top = (y / ratio) + 'px';
    style.width = (width / ratio) + 'px';
    style.height = (height / ratio) + 'px';
    if (page.width != 320 * sx || page.height != 200 * sy) {
      page.width = 320 * sx;
      page.height = 200 * sy;
      page.resizeDisplay(page.width, page.height);
    }
  },

  flonk_paint: function(rects, count) {
    Module.flonk.paint(rects, count);
  },

  // The program's one sleep: the wasm stack is put aside until the promise settles (the link
  // names it among Asyncify's imports).
  flonk_sleep__deps: ['$Asyncify'],
  flonk_sleep: function(millis) {
    return Asyncify.handleAsync(async function() {
      var page = Module.flonk;
      page.busy += performance.now() - page.resumed;
      await new Promise(function(resolve) {
        page.wake = resolve;
        // Timers count whole milliseconds and would fire short of the deadline; the wait after
        // that would be held to the few milliseconds browsers give a timer set from a timer.
        page.timer = setTimeout(page.wakeUp, Math.ceil(millis));
        page.wakeAt = performance.now() + millis;
      });
      page.resumed = performance.now();
    });
  },

  flonk_beep: function() {
    var page = Module.flonk;
    page.beeps++;
    // Phones are often muted: where the device can, it buzzes as long as the tone lasts.
    if (navigator.vibrate) navigator.vibrate(100);
    var audio = page.audio;
    if (!audio) return;
    audio.resume();
    page.tones++;
    var tone = audio.createOscillator();
    var level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    level.gain.value = 0.1;
    tone.connect(level);
    level.connect(audio.destination);
    tone.onended = function() {
      if (--page.tones == 0) audio.suspend();
    };
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  },

  flonk_time_of_day_millis: function() {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
           now.getMilliseconds();
  },

  flonk_show_ended: function(status) {
    Module.flonk.ended = status;
    var notice = document.getElementById('ended');
    if (notice) notice.hidden = false;
  },
});
