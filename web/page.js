// What the page adds around the game for phones and tablets: keys on the screen that feed the
// game as the keyboard does, the screen kept awake while the program runs, and the offline copy
// of the page.
'use strict';
(function() {

  const root = document.documentElement;

  // The key an element with data-key stands for, as a keyboard with the US layout names it.
  function keyOf(element) {
    const key = element.dataset.key;
    return {key, code: /^[0-9]$/.test(key) ? 'Digit' + key : key === 'Shift' ? 'ShiftLeft' : key};
  }

  // A key of the screen's does not repeat by itself: the program repeats the one pressed last,
  // as a keyboard does, until it is let go.
  function send(down, element) {
    const page = window.Module && Module.flonk;
    if (!page || !page.keyEvent) return;
    const {key, code} = keyOf(element);
    page.keyEvent(down, key, code, false, false, false, false, true);
  }

  // Each finger holds the key it is on.
  const held = new Map();
  let framing = false;

  // While a finger is down, Chromium holds the page's timers back, expecting a gesture, and with
  // them the program's sleep: a tap would reach the game only as the finger is lifted, and a
  // held key would not repeat. The display's frames go on, so while a finger is down each frame
  // wakes a program whose sleep is over (its sleep ends at the next repeat too).
  function onFrame() {
    framing = held.size > 0;
    if (!framing) return;
    const now = performance.now();
    const page = window.Module && Module.flonk;
    if (page && page.wake && now >= page.wakeAt) page.wakeUp();
    requestAnimationFrame(onFrame);
  }

  function press(element) {
    element.classList.add('down');
    send(true, element);
  }

  function release(element) {
    element.classList.remove('down');
    send(false, element);
  }

  // The key under a finger, or null; a finger moves on to the key it slides onto.
  function keyAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element && element.closest('[data-key]');
  }

  function moveTo(pointer, element) {
    const before = held.get(pointer) || null;
    if (element === before) return;
    if (before) release(before);
    if (element) {
      if (!framing) requestAnimationFrame(onFrame);
      framing = true;
      held.set(pointer, element);
      press(element);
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
      moveTo(e.pointerId, element);
    },
    pointermove: function(e) {
      if (held.has(e.pointerId)) moveTo(e.pointerId, keyAt(e.clientX, e.clientY));
    },
    pointerup: function(e) { moveTo(e.pointerId, null); },
    pointercancel: function(e) { moveTo(e.pointerId, null); },
    // A screen reader or a keyboard presses a button without a pointer.
    click: function(e) {
      const element = e.target.closest && e.target.closest('button[data-key]');
      if (!element || e.detail !== 0) return;
      send(true, element);
      send(false, element);
    },
    contextmenu: function(e) { e.preventDefault(); },
  };
  for (const name in listeners) window.addEventListener(name, listeners[name]);
  // A page put away lets go of every key, as a keyboard does when the window loses focus.
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) for (const pointer of [...held.keys()]) moveTo(pointer, null);
    awake.paints = -1;  // back in sight: awake until the next look shows a still picture
    keepAwake();
  });

  // The screen stays on while the picture moves (the intro, a game, the letters, the menu's
  // blinking entry) and the page is seen, as a film would; a picture that waits for a touch,
  // the title or the end, lets the device dim it as it likes. The browser drops the lock of a
  // hidden page by itself, so it is asked for again when the page is back.
  const kStillMillis = 4000;
  const awake = {lock: null, asking: false, paints: -1};
  function keepAwake() {
    const page = window.Module && Module.flonk;
    const paints = page ? page.paints : 0;
    const moving = paints !== awake.paints && !document.hidden && page && page.ended === null;
    awake.paints = paints;
    if (!moving) {
      if (awake.lock) awake.lock.release().catch(function() {});
      awake.lock = null;
      return;
    }
    if (awake.lock || awake.asking || !navigator.wakeLock) return;
    awake.asking = true;
    navigator.wakeLock.request('screen').then(function(lock) {
      awake.lock = lock;
      lock.addEventListener('release', function() {
        if (awake.lock === lock) awake.lock = null;
      });
    }).catch(function() {}).finally(function() { awake.asking = false; });
  }
  setInterval(function() {
    if (!document.hidden) keepAwake();
  }, kStillMillis);

  // The page's files kept for playing offline; where service workers are not to be had (a page
  // opened from a file, or over plain HTTP from elsewhere than this machine) it plays as before.
  if (navigator.serviceWorker) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function() {});
    });
  }
})();
