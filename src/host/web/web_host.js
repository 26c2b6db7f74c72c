// The page's side of the web host, linked into the program as a library of JavaScript
// functions that the C++ side calls by name. Its state lives in Module.flonk; the listeners call
// back into the host object whose address they were given.
mergeInto(LibraryManager.library, {
  flonk_install: function(host, key, code, image, rows) {
    var page = Module.flonk = {
      host: host, image: image, rows: rows, wake: null, timer: 0, frame: 0, audio: null,
      tones: 0, width: 0, height: 0,
      // For the tests and the measurements: beeps asked for, frames painted, the status the
      // program ended with, and the milliseconds the program ran between its sleeps.
      beeps: 0, paints: 0, ended: null, busy: 0, resumed: performance.now(),
      canvas: document.getElementById('screen'),
      source: document.createElement('canvas'),
    };
    page.source.width = 320;
    page.source.height = 200;
    page.sourceContext = page.source.getContext('2d');
    page.pixels = page.sourceContext.createImageData(320, 200);
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.paint = function(time, resized) {
      page.frame = 0;
      var start = performance.now();
      _flonk_web_paint(host);
      page.busy += performance.now() - start;
      // Only the rows that changed since the last paint are new in the image and are drawn
      // again, in whole multiples, so that they meet the rows already there; a resized canvas,
      // which starts out cleared, gets all of them.
      var top = HEAP32[page.rows >> 2], bottom = HEAP32[(page.rows >> 2) + 1];
      if (resized) {
        top = 0;
        bottom = 200;
      } else if (top >= bottom) {
        return;
      }
      var rowBytes = 320 * 4;
      page.pixels.data.set(
          HEAPU8.subarray(page.image + top * rowBytes, page.image + bottom * rowBytes),
          top * rowBytes);
      page.sourceContext.putImageData(page.pixels, 0, 0, 0, top, 320, bottom - top);
      var scale = page.canvas.height / 200;
      page.context.imageSmoothingEnabled = false;
      page.context.drawImage(page.source, 0, top, 320, bottom - top, 0, top * scale,
                             page.canvas.width, (bottom - top) * scale);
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
    // `repeat`, when given, says that a key held down repeats. Gives whether the game (or
    // Alt+Enter) took the key, so that the caller may keep it from the browser.
    page.keyEvent = function(down, key, code, ctrl, alt, altGraph, repeat) {
      stringToUTF8(key, page.key, 32);
      stringToUTF8(code, page.code, 32);
      var taken = _flonk_web_key(host, down, !!repeat, ctrl, alt, altGraph);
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
      resize: function() {
        var ratio = window.devicePixelRatio || 1;
        _flonk_web_layout(host, Math.round(innerWidth * ratio), Math.round(innerHeight * ratio));
      },
    };
    for (var name in page.listeners) window.addEventListener(name, page.listeners[name]);
    page.listeners.resize();
  },

  flonk_toggle_fullscreen: function() {
    Module.flonk.toggleFullscreen();
  },

  flonk_uninstall: function() {
    var page = Module.flonk;
    for (var name in page.listeners) window.removeEventListener(name, page.listeners[name]);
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
      page.canvas.width = page.width = 320 * sx;
      page.canvas.height = page.height = 200 * sy;
      page.paint(0, true);
    }
  },

  flonk_request_paint: function() {
    var page = Module.flonk;
    if (!page.frame) page.frame = requestAnimationFrame(page.paint);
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
      });
      page.resumed = performance.now();
    });
  },

  flonk_beep: function() {
    var page = Module.flonk;
    page.beeps++;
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
