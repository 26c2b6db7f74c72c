// The page's side of the web host, linked into the program as a library of JavaScript
// functions that the C++ side calls by name. Its state lives in Module.flonk; the listeners call
// back into the host object whose address they were given.
mergeInto(LibraryManager.library, {
  // `keyText` and `codeText` are where the host reads a key event's `key` and `code`.
  flonk_install: function(host, keyText, codeText, image) {
    var page = Module.flonk = {
      host: host, image: image, keyText: keyText, codeText: codeText, wake: null, timer: 0,
      audio: null, allowed: false, tones: 0, quiet: 0, width: 0, height: 0, volume: 5,
      // The program's waits for its clock's next tick, which the page counts as the picture
      // moving; and for the tests and the measurements: beeps asked for, frames painted, the
      // status the program ended with, and the milliseconds the program ran between its sleeps.
      ticks: 0, beeps: 0, paints: 0, ended: null, busy: 0, resumed: performance.now(),
      canvas: document.getElementById('screen'),
    };
    // Drawn through an offscreen canvas, whose frames go to the screen without a frame of the
    // page's own; the canvas itself has no context then, and the tests read the picture from
    // page.context. The picture at 320x200 is a canvas apart (the source), enlarged in whole
    // multiples with the nearest pixel into a second one (the scaled picture), which the display
    // shows at the size it has in device pixels: only the fraction left over smoothed, so that
    // every row of the picture keeps its height. The display's canvas is the picture's own size
    // because the browser, drawing a canvas of another size, scales all of it again at each frame
    // it composes, where the page scales only what changed (a game in Chromium costs a third less
    // CPU; the menu, which paints 50 times a second, a tenth more).
    var Offscreen = window.OffscreenCanvas;
    var canvas = function(width, height) {
      var made = Offscreen ? new Offscreen(width, height) : document.createElement('canvas');
      made.width = width;
      made.height = height;
      return made;
    };
    var display = Offscreen && page.canvas.transferControlToOffscreen ?
        page.canvas.transferControlToOffscreen() : page.canvas;
    page.context = display.getContext('2d', {alpha: false});
    page.source = canvas(320, 200);
    page.sourceContext = page.source.getContext('2d');
    page.scaled = canvas(320, 200);
    page.scaledContext = page.scaled.getContext('2d', {alpha: false});
    // Rectangles of the source drawn again on the scaled picture, and then from there on the
    // display: the smoothed step blends a rectangle's edges with the pixels around it, which may
    // be in another of the rectangles, so all are scaled first. Where whole multiples fill the
    // picture, the display is the scaled picture itself.
    page.draw = function(rects) {
      var context = page.context;
      var smoothed = page.scaled.width != display.width || page.scaled.height != display.height;
      var scaled = smoothed ? page.scaledContext : context;
      var sx = page.scaled.width / 320, sy = page.scaled.height / 200;
      scaled.imageSmoothingEnabled = false;
      rects.forEach(function(r) {
        scaled.drawImage(page.source, r[0], r[1], r[2], r[3], r[0] * sx, r[1] * sy, r[2] * sx,
                         r[3] * sy);
      });
      if (!smoothed) return;
      // The whole scaled picture is drawn each time, clipped to the rectangle's place, through
      // one transform: a device pixel then comes out the same whichever rectangle it was drawn
      // in. A device pixel blends the scaled pixels within half of one of them of its centre, so
      // the clip takes a device pixel more around the rectangle, whose blends may take in the
      // rectangle's pixels too.
      var fx = display.width / 320, fy = display.height / 200;
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      rects.forEach(function(r) {
        var x0 = Math.floor(r[0] * fx) - 1, y0 = Math.floor(r[1] * fy) - 1;
        context.save();
        context.beginPath();
        context.rect(x0, y0, Math.ceil((r[0] + r[2]) * fx) + 1 - x0,
                     Math.ceil((r[1] + r[3]) * fy) + 1 - y0);
        context.clip();
        context.setTransform(display.width / page.scaled.width, 0, 0,
                             display.height / page.scaled.height, 0, 0);
        context.drawImage(page.scaled, 0, 0);
        context.restore();
      });
    };
    page.resizeDisplay = function(width, height, sx, sy) {
      display.width = width;
      display.height = height;
      page.scaled.width = 320 * sx;
      page.scaled.height = 200 * sy;
      page.draw([[0, 0, 320, 200]]);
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
      var changed = [];
      for (var i = at; i < at + 4 * count; i += 4) changed.push(HEAP32.subarray(i, i + 4));
      page.draw(changed);
      page.paints++;
    };
    // A running audio context costs a few percent of a core even when silent, so it runs only
    // from a beep until kQuietMillis after the last tone: the beeps of a burst, a key held
    // against a full queue, then come at once instead of each waiting for the context to start
    // again (tens of milliseconds with a sound card; up to two seconds in Firefox through
    // PulseAudio's null sink, which is idle in blocks of that length). Making one takes the
    // browser tens of milliseconds, which on the first key would hold that key back from the
    // game, so it is made here. Browsers let it sound once the page has had a key press or a
    // touch; Safari on iOS only once it was resumed in the handler of one, so the page's first
    // keys and touches resume it (allowSound).
    var kQuietMillis = 3000;
    var Audio = window.AudioContext || window.webkitAudioContext;
    if (Audio) {
      page.audio = new Audio();
      page.audio.suspend();
    }
    // The beep's loudness, 0 (off) to 5, kept for the page's origin where the browser lets it
    // (a page opened from the disk may have no storage: then it starts at the loudest). Each
    // step down halves the tone's amplitude, as in the window; off, the audio context is never
    // resumed and a phone does not buzz.
    var kVolumeKey = 'flonk.volume';
    try {
      var kept = Number(window.localStorage.getItem(kVolumeKey));
      if (localStorage.getItem(kVolumeKey) !== null && kept >= 0 && kept <= 5 &&
          Math.floor(kept) === kept) {
        page.volume = kept;
      }
    } catch (e) {}
    page.volumeButton = document.getElementById('volume');
    page.showVolume = function() {
      if (page.volumeButton) {
        page.volumeButton.textContent = page.volume == 0 ? 'Ton aus' : 'Ton ' + page.volume + '/5';
      }
    };
    page.turnDown = function() {
      page.volume = page.volume == 0 ? 5 : page.volume - 1;
      try {
        window.localStorage.setItem(kVolumeKey, String(page.volume));
      } catch (e) {}
      if (page.volume == 0 && page.audio) {
        page.allowed = false;
        page.audio.suspend();
      }
      page.showVolume();
    };
    page.showVolume();
    page.quietLater = function() {
      clearTimeout(page.quiet);
      page.quiet = setTimeout(function() {
        if (page.tones == 0) page.audio.suspend();
      }, kQuietMillis);
    };
    page.allowSound = function() {
      if (!page.audio || page.allowed || page.volume == 0) return;
      page.audio.resume().then(function() {
        page.allowed = true;
      }).catch(function() {});
      if (page.tones == 0) page.quietLater();
    };
    // Without fullscreen for elements (an iPhone) Alt+Enter does nothing.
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
    // `time` is the event's own time stamp (event.timeStamp), by which a key on the screen is
    // held; now when not given. Gives whether the game (or Alt+Enter) took the key, so that the
    // caller may keep it from the browser.
    page.keyEvent = function(down, key, code, ctrl, alt, altGraph, repeat, onScreen, time) {
      stringToUTF8(key, page.keyText, 32);
      stringToUTF8(code, page.codeText, 32);
      var taken = _flonk_web_key(host, down, !!repeat, ctrl, alt, altGraph, !!onScreen,
                                 time === undefined ? performance.now() : time);
      page.wakeUp();
      return !!taken;
    };
    // Said by the keys on the screen, once the page has handled every event before `time`,
    // while a finger is down: a repeat of the key it holds may be due.
    page.stillHeld = function(time) {
      if (_flonk_web_still_held(host, time)) page.wakeUp();
    };
    // The run so far as a download, flonk-YYYYMMDD-HHMMSS.flonkrun by the local time; the tests
    // find its bytes in page.saved.
    page.save = function() {
      _flonk_web_save(host);
    };
    page.download = function(bytes) {
      page.saved = bytes;
      var now = new Date();
      var two = function(n) { return (n < 10 ? '0' : '') + n; };
      var name = 'flonk-' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) +
                 '-' + two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) +
                 '.flonkrun';
      var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    };
    // A replay file's bytes (an ArrayBuffer or a typed array) played in place of what goes on:
    // gives why not, or '' when it plays.
    page.openReplay = function(bytes) {
      var data = new Uint8Array(bytes);
      var at = _flonk_web_replay_buffer(host, data.length);
      HEAPU8.set(data, at);
      var why = UTF8ToString(_flonk_web_open(host));
      page.wakeUp();
      return why;
    };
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

  flonk_turn_down: function() {
    Module.flonk.turnDown();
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
    if (page.width != width || page.height != height) {
      page.width = width;
      page.height = height;
      page.resizeDisplay(width, height, sx, sy);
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

  flonk_ticked: function() {
    Module.flonk.ticks++;
  },

  flonk_beep: function() {
    var page = Module.flonk;
    page.beeps++;
    if (page.volume == 0) return;
    // Phones are often muted: where the device can, it buzzes as long as the tone lasts.
    if (navigator.vibrate) navigator.vibrate(100);
    var audio = page.audio;
    if (!audio) return;
    audio.resume().catch(function() {});
    page.tones++;
    var tone = audio.createOscillator();
    var level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    level.gain.value = 0.1 * Math.pow(2, page.volume - 5);
    tone.connect(level);
    level.connect(audio.destination);
    tone.onended = function() {
      page.tones--;
      page.quietLater();
    };
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  },

  flonk_time_of_day_millis: function() {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
           now.getMilliseconds();
  },

  flonk_download: function(bytes, size) {
    Module.flonk.download(HEAPU8.slice(bytes, bytes + size));
  },

  flonk_show_playing: function() {
    var page = Module.flonk;
    page.ended = null;
    page.wentOff = null;
    page.replayLines = null;
    var notice = document.getElementById('ended');
    if (notice) notice.hidden = true;
    var note = document.getElementById('replay-note');
    if (note) note.textContent = '';
  },

  // What the page says of a replay played to its end: whether it went as recorded, then its
  // result and frames as `flonk --verify` prints them, which the tests compare.
  flonk_show_replay_ended: function(lines, wentOff) {
    var page = Module.flonk;
    page.replayLines = UTF8ToString(lines);
    page.wentOff = UTF8ToString(wentOff);
    var note = document.getElementById('replay-note');
    if (note) {
      note.textContent = (page.wentOff ? 'Die Aufzeichnung lief anders als aufgenommen:\n'
                                       : 'Die Aufzeichnung ist zu Ende, wie aufgenommen:\n') +
                         page.replayLines;
    }
  },

  flonk_show_ended: function(status) {
    Module.flonk.ended = status;
    var notice = document.getElementById('ended');
    if (notice) notice.hidden = false;
  },
});
