#!/usr/bin/env python3
"""Drops files on a window as a file manager does, by the X drag-and-drop protocol (XDND).

  xdnd_drop.py WINDOW SECONDS FILE...   status 0 once the window has taken the files; 1 and
                                         why if it takes no drops, refuses them, or is silent

The drag source is a window of its own that owns the XdndSelection and offers the files as
text/uri-list, as file managers do; the drag is over the window's centre with the copy action.
"""
import ctypes
import os
import sys
import time
import urllib.parse

from xlib import (CLIENT_MESSAGE, CURRENT_TIME, PROP_MODE_REPLACE, SELECTION_NOTIFY,
                  SELECTION_REQUEST, XEvent, x)

XDND_VERSION = 5


def main():
    target, seconds, files = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    atom = lambda name: x.XInternAtom(display, name.encode(), 0)
    uri_list = atom("text/uri-list")
    root = x.XDefaultRootWindow(display)
    source = x.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)

    # A window that takes drops says so, and which version of the protocol it speaks.
    kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ulong)()
    x.XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, 0, 0, ctypes.byref(kind),
                         ctypes.byref(form), ctypes.byref(count), ctypes.byref(after),
                         ctypes.byref(data))
    if count.value == 0:
        sys.exit("the window takes no drops: it has no XdndAware")
    version = min(data[0], XDND_VERSION)
    x.XFree(data)

    ignored = ctypes.c_uint()
    width, height = ctypes.c_uint(), ctypes.c_uint()
    child, rx, ry = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    x.XGetGeometry(display, target, ctypes.byref(child), ctypes.byref(rx), ctypes.byref(ry),
                   ctypes.byref(width), ctypes.byref(height), ctypes.byref(ignored),
                   ctypes.byref(ignored))
    x.XTranslateCoordinates(display, target, root, width.value // 2, height.value // 2,
                            ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))

    selection = atom("XdndSelection")
    x.XSetSelectionOwner(display, selection, source, CURRENT_TIME)
    uris = "".join("file://" + urllib.parse.quote(os.path.abspath(f)) + "\r\n" for f in files)

    def send(message, *longs):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = target
        event.xclient.message_type = atom(message)
        event.xclient.format = 32
        for i, value in enumerate((source,) + longs):
            event.xclient.l[i] = value
        x.XSendEvent(display, target, 0, 0, ctypes.byref(event))
        x.XFlush(display)

    send("XdndEnter", version << 24, uri_list, 0, 0)
    send("XdndPosition", 0, (rx.value << 16) | ry.value, CURRENT_TIME, atom("XdndActionCopy"))
    end = time.time() + seconds
    event = XEvent()
    while time.time() < end:
        if not x.XPending(display):
            time.sleep(0.01)
            continue
        x.XNextEvent(display, ctypes.byref(event))
        if event.type == CLIENT_MESSAGE and event.xclient.message_type == atom("XdndStatus"):
            if not event.xclient.l[1] & 1:
                sys.exit("the window refused the drop")
            send("XdndDrop", 0, CURRENT_TIME)
        elif event.type == SELECTION_REQUEST:
            request = event.xselectionrequest
            reply = XEvent()
            reply.xselection.type = SELECTION_NOTIFY
            reply.xselection.requestor = request.requestor
            reply.xselection.selection = request.selection
            reply.xselection.target = request.target
            reply.xselection.time = request.time
            if request.target == uri_list:
                x.XChangeProperty(display, request.requestor, request.property, uri_list, 8,
                                  PROP_MODE_REPLACE, uris.encode(), len(uris))
                reply.xselection.property = request.property
            x.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
            x.XFlush(display)
        elif event.type == CLIENT_MESSAGE and event.xclient.message_type == atom("XdndFinished"):
            if version >= 5 and not event.xclient.l[1] & 1:
                sys.exit("the window did not take the dropped files")
            return
    sys.exit("the window did not finish the drop in %g s" % seconds)


main()
