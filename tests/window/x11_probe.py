#!/usr/bin/env python3
"""Reads the game's window through Xlib, for the desktop tests.

  x11_probe.py wait WINDOW SCREEN SECONDS   until the window shows SCREEN (status 1 if not)
  x11_probe.py marker WINDOW                the marker's cell as "column row", or "none"
  x11_probe.py size WINDOW                  the window's inside as "width height"
  x11_probe.py close WINDOW                 a window manager's close request
  x11_probe.py other SECONDS FILE           a window of its own that takes the focus, creates
                                            FILE once the server says it has it, then goes

SCREEN is one of intro, title, letters, menu, prompt, game, victory. The picture is found in
the window as the host places it: the largest rectangle of its shape that fits, centred; the
shape is 320x200 (--no-aspect), or 320x240 with PROBE_ASPECT=4:3 in the environment.
"""
import ctypes
import os
import sys
import time

from xlib import ClientMessage, XEvent, x

# The colours the probes look for, as the VGA palette's 6-bit levels.
LEVELS = {1: (0, 0, 42), 3: (0, 42, 42), 4: (42, 0, 0), 9: (21, 21, 63), 10: (21, 63, 21),
          11: (21, 63, 63), 14: (63, 63, 21), 15: (63, 63, 63), 32: (0, 0, 63), 33: (16, 0, 63),
          34: (31, 0, 63), 35: (47, 0, 63), 36: (63, 0, 63), 37: (63, 0, 47), 38: (63, 0, 31),
          39: (63, 0, 16), 40: (63, 0, 0)}
RGB = {index: tuple(v * 255 // 63 for v in levels) for index, levels in LEVELS.items()}

# A window that went away mid-read is an answer of its own, not a reason to end the probe.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def open_display():
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    x.XSetErrorHandler(ERROR_HANDLER)
    return display


class Picture:
    """The game's 320x200 picture as the window shows it right now."""

    def __init__(self, display, window):
        root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.image = None
        if not x.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(px),
                              ctypes.byref(py), ctypes.byref(w), ctypes.byref(h),
                              ctypes.byref(border), ctypes.byref(depth)):
            return
        tall = 240 if os.environ.get("PROBE_ASPECT") == "4:3" else 200
        self.scale = min(w.value / 320, h.value / tall)
        self.stretch = tall / 200  # screen rows of the picture's shape per game pixel row
        self.left = (w.value - 320 * self.scale) / 2
        self.top = (h.value - tall * self.scale) / 2
        self.image = x.XGetImage(display, window, 0, 0, w.value, h.value, 0xFFFFFFFF, 2)

    def colour(self, gx, gy):
        """The palette index of the game pixel, among those the probes know, or None."""
        wx = int(self.left + (gx + 0.5) * self.scale)
        wy = int(self.top + (gy + 0.5) * self.stretch * self.scale)
        value = x.XGetPixel(self.image, wx, wy)
        rgb = ((value >> 16) & 255, (value >> 8) & 255, value & 255)
        for index, want in RGB.items():
            if sum(abs(a - b) for a, b in zip(rgb, want)) < 40:
                return index
        return None

    def any_of(self, colours, xs, ys):
        return any(self.colour(gx, gy) in colours for gy in ys for gx in xs)


def shows(picture, screen):
    if picture.image is None:
        return False
    c = picture.colour
    framed = c(59, 49) == 3 and c(261, 151) == 3 and c(160, 49) == 3
    grid = c(5, 0) == 10 and c(0, 5) == 9 and c(5, 198) == 10 and c(319, 100) == 9
    if screen == "intro":
        return picture.any_of({15}, range(72, 256, 2), range(72, 96))
    if screen == "title":
        # Its version line is drawn last; the window may show a part of the drawing first.
        return framed and picture.any_of({10}, range(128, 192), range(168, 176))
    if screen == "letters":
        return framed and picture.any_of({11}, range(72, 256), range(176, 184))
    if screen == "menu":
        return not framed and not grid and picture.any_of({4}, range(0, 80), range(0, 8))
    if screen == "prompt":
        return shows(picture, "menu") and picture.any_of({1}, range(0, 220), range(160, 168))
    if screen == "game":
        return grid
    if screen == "victory":
        return not grid and picture.any_of(set(range(32, 41)), range(0, 160), range(0, 8))
    sys.exit("no such screen: " + screen)


def marker(picture):
    """The cell whose corner pixel shows the yellow marker; it blinks, so it may be missing."""
    for row in range(18):
        for column in range(29):
            cx, cy = 2 + 11 * column, 2 + 11 * row
            if any(picture.colour(cx + d, cy + d) == 14 for d in range(8)):
                return "%d %d" % (column, row)
    return "none"


def main():
    command = sys.argv[1]
    display = open_display()
    if command == "other":
        root = x.XDefaultRootWindow(display)
        window = x.XCreateSimpleWindow(display, root, 0, 0, 300, 200, 0, 0, 0xFFFFFF)
        x.XMapRaised(display, window)
        x.XSync(display, 0)
        end = time.time() + float(sys.argv[2])
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        while time.time() < end:
            x.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, now
            x.XSync(display, 0)
            x.XGetInputFocus(display, ctypes.byref(focus), ctypes.byref(revert))
            if focus.value == window and not os.path.exists(sys.argv[3]):
                open(sys.argv[3], "w").close()
            time.sleep(0.1)
        return
    window = int(sys.argv[2])
    if command == "wait":
        end = time.time() + float(sys.argv[4])
        while time.time() < end:
            if shows(Picture(display, window), sys.argv[3]):
                return
            time.sleep(0.05)
        sys.exit(1)
    elif command == "marker":
        print(marker(Picture(display, window)))
    elif command == "size":
        picture = Picture(display, window)
        print("%d %d" % (round(picture.scale * 320 + 2 * picture.left),
                         round(picture.scale * 200 * picture.stretch + 2 * picture.top)))
    elif command == "close":
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x.XFlush(display)


main()
