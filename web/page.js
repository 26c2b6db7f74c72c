// What the page adds around the game for phones and tablets: keys on the screen that feed the
// game as the keyboard does, the screen kept awake while the picture moves by itself, and the
// offline copy of the page.
'use strict';
(function() {

  const root = document.documentElement;

  // The key an element with data-key stands for, as a keyboard with the US layout names it.
  function keyOf(element) {
    const key = element.dataset.key;
    return {key, code: /^[0-9]$/.test(key) ? 'Digit' + key : key === 'Shift' ? 'ShiftLeft' : key};
  }

  // A key of the screen's does not repeat by itself: the program repeats the one pressed last,
  // as a keyboard does, until it is let go, by the time the finger went down and came up, which
  // is the event's and not the moment a busy page got round to it.
  function send(down, element, time) {
    const page = window.Module && Module.flonk;
    if (!page || !page.keyEvent) return;
    const {key, code} = keyOf(element);
    page.keyEvent(down, key, code, false, false, false, false, true, time);
  }

  // Each finger holds the key it is on.
  const held = new Map();
  let framing = false;

  // While a finger is down, Chromium holds the page's timers back, expecting a gesture, and with
  // them the program's sleep: a tap would reach the game only as the finger is lifted, and a
  // held key would not repeat. The display's frames go on, so while a finger is down each frame
  // wakes a program whose sleep is over.
  //
  // A frame is also where the page tells the program until when the finger is known to be down,
  // for its repeats; never later than the frame before (what happened in between may not have
  // been handed to the page yet), nor than the page is behind the browser's input now, as the
  // last event's own time stamp showed. Taking the frame's own time instead was tried: a page
  // held up for a second after a finger went down had its first frames before the browser sent
  // the finger's end (Chromium sends a touch's next event only once the page took the one
  // before), so a tap of 60 ms repeated as a hold of a second.
  let lastFrame = 0;
  let behind = 0;
  function onFrame() {
    framing = held.size > 0;
    if (!framing) return;
    const now = performance.now();
    const page = window.Module && Module.flonk;
    if (page && page.stillHeld) page.stillHeld(Math.min(lastFrame, now - behind));
    lastFrame = now;
    if (page && page.wake && now >= page.wakeAt) page.wakeUp();
    requestAnimationFrame(onFrame);
  }
  function measure(e) {
    const late = performance.now() - e.timeStamp;
    // A browser whose time stamps are of another clock tells nothing.
    if (late >= 0 && late < 60000) behind = late;
  }
  for (const name of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart',
                      'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(name, measure, {capture: true, passive: true});
  }

  function press(element, time) {
    element.classList.add('down');
    send(true, element, time);
  }

  function release(element, time) {
    element.classList.remove('down');
    send(false, element, time);
  }

  // The key under a finger, or null; a finger moves on to the key it slides onto.
  function keyAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element && element.closest('[data-key]');
  }

  function moveTo(pointer, element, time) {
    const before = held.get(pointer) || null;
    if (element === before) return;
    if (before) release(before, time);
    if (element) {
      if (!framing) {
        requestAnimationFrame(onFrame);
        lastFrame = performance.now();
      }
      framing = true;
      held.set(pointer, element);
      press(element, time);
    } else {
      held.delete(pointer);
    }
  }

  function showKeys() {
    root.classList.add('touch');
  }

  if (matchMedia('(pointer: coarse)').matches) showKeys();
  const listeners = {
    pointerdown: function(e) {
      if (e.pointerType === 'touch') showKeys();
      const element = e.target.closest && e.target.closest('[data-key]');
      if (!element) return;
      // No focus for the button (Enter would press it again), no text selection, no delay.
      e.preventDefault();
      moveTo(e.pointerId, element, e.timeStamp);
    },
    pointermove: function(e) {
      if (held.has(e.pointerId)) moveTo(e.pointerId, keyAt(e.clientX, e.clientY), e.timeStamp);
    },
    pointerup: function(e) { moveTo(e.pointerId, null, e.timeStamp); },
    pointercancel: function(e) { moveTo(e.pointerId, null, e.timeStamp); },
    // A screen reader or a keyboard presses a button without a pointer.
    click: function(e) {
      const element = e.target.closest && e.target.closest('button[data-key]');
      if (!element || e.detail !== 0) return;
      send(true, element, e.timeStamp);
      send(false, element, e.timeStamp);
    },
    contextmenu: function(e) { e.preventDefault(); },
  };
  for (const name in listeners) window.addEventListener(name, listeners[name]);
  // A page put away lets go of every key, as a keyboard does when the window loses focus.
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) {
      for (const pointer of [...held.keys()]) moveTo(pointer, null, performance.now());
    }
    look(true);  // back in sight: awake until the next look finds the picture still
  });

  // The screen stays on while the picture moves by itself (the intro, the letters, a game) and
  // the page is seen, as a film would; a screen that waits for the player (the title, the
  // menu, the prompt, the victory) lets the device dim it as it likes, though something
  // blinks on it. The program says which is which: only a moving picture waits for the
  // clock's tick. The browser drops the lock of a hidden page by itself, so it is asked for
  // again when the page is back.
  const kStillMillis = 4000;
  const awake = {lock: null, asking: false, refused: false, moving: false, ticks: 0};
  function look(assumeMoving = false) {
    const page = window.Module && Module.flonk;
    const ticks = page ? page.ticks : 0;
    awake.moving = (assumeMoving || ticks !== awake.ticks) && !document.hidden && !!page &&
                   page.ended === null;
    awake.ticks = ticks;
    keepAwake();
  }
  function keepAwake() {
    if (!awake.moving) {
      if (awake.lock) awake.lock.release().catch(function() {});
      awake.lock = null;
      return;
    }
    if (awake.lock || awake.asking || !navigator.wakeLock) return;
    awake.asking = true;
    navigator.wakeLock.request('screen').then(function(lock) {
      awake.lock = lock;
      awake.refused = false;
      lock.addEventListener('release', function() {
        if (awake.lock === lock) awake.lock = null;
      });
    }).catch(function() { awake.refused = true; }).finally(function() { awake.asking = false; });
  }
  setInterval(function() {
    if (!document.hidden) look();
  }, kStillMillis);

  // Some browsers grant what needs the user's consent only in the handler of a key or a touch
  // (Esc is none): WebKit refuses the wake lock before the first, Safari on iOS lets an audio
  // context sound only once it was resumed in one. A refused lock is asked for again at the
  // next such event, not at the next look, seconds later. A mouse button consents as it goes
  // down, a finger as it is lifted.
  function gesture() {
    if (awake.refused) keepAwake();
    const page = window.Module && Module.flonk;
    if (page && page.allowSound) page.allowSound();
  }
  for (const name of ['keydown', 'pointerdown', 'pointerup', 'touchend']) {
    window.addEventListener(name, gesture, true);
  }

  // The page's files kept for playing offline; where service workers are not to be had (a page
  // opened from a file, or over plain HTTP from elsewhere than this machine) it plays as before.
  if (navigator.serviceWorker) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function() {});
    });
  }
})();
