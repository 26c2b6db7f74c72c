#!/usr/bin/env python3
"""What the game's window costs, screen by screen, under a private Xvfb.

Starts each given build of the game in turn on an X server of its own, walks it through the
screens with key presses (intro, title waiting, letters wandering, main menu, a game left idle,
the window unmapped) and prints, for each screen and build side by side: the CPU share of the
whole process and of its main thread, presents per second, resident memory and threads; and
once per build the time from start to the first present and to the first picture in the window.

    tools/measure_window.py [--seconds 15] [--screen 1280x1024] [--option=--scale=1] [--wm] BUILD...

BUILD is the command that starts the game, optionally preceded by environment settings for
it, comma separated: FLONK_PRESENT=gpu,build/flonk or "wine build-windows/flonk.exe". Presents
are counted by a small library preloaded into the game that counts its calls of SDL's present
functions; nothing in the game itself is needed, so any Linux build can be measured. A Windows
build under Wine has SDL inside its .exe, where the library cannot reach: its presents are not
counted, and the CPU of Wine's own processes of the same prefix (the server, the desktop
and the services) is given apart, as "wine%". Before a Windows build starts, the Wine server
of its prefix is stopped, so that the start is measured as a player's first start.
"""
import argparse
import ctypes
import mmap
import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

COUNTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "present_counter.c")

TITLE = "Flonk zur Quapp"
TICKS = os.sysconf("SC_CLK_TCK")

# Each screen: the keys that lead to it from the one before, whether the window is to be
# unmapped while it is measured, and the seconds it needs to be drawn (the playfield is drawn
# line by line) before it stands as measured.
SCREENS = [
    ("intro", [], False, 0),
    ("title waiting", ["Escape"], False, 0),
    ("letters wandering", ["space"], False, 0),
    ("menu", ["Escape"], False, 0),
    ("game idle", ["1", "5", "Return"], False, 4),
    ("hidden (game)", [], True, 0),
]


def cpu_seconds(pid, tid=None):
    path = f"/proc/{pid}/stat" if tid is None else f"/proc/{pid}/task/{tid}/stat"
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def wine_processes(prefix, game_pid):
    """The processes of Wine serving the prefix, but the game's own."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == game_pid:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if b"WINEPREFIX=" + prefix.encode() in environ:
            found.append(int(entry))
    return found


def wine_cpu_seconds(prefix, game_pid):
    total = 0.0
    for pid in wine_processes(prefix, game_pid):
        try:
            total += cpu_seconds(pid)
        except OSError:
            pass
    return total


class WindowReader:
    """Whether a window shows anything yet, read through Xlib."""

    def __init__(self, display):
        x = self.x = ctypes.CDLL("libX11.so.6")
        pointer, window, number = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        for name, result, arguments in (
                ("XOpenDisplay", pointer, [ctypes.c_char_p]),
                ("XGetGeometry", number, [pointer, window] + [pointer] * 7),
                ("XGetImage", pointer, [pointer, window, number, number, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_ulong, number]),
                ("XGetPixel", ctypes.c_ulong, [pointer, number, number]),
                ("XDestroyImage", number, [pointer]),
                ("XSetErrorHandler", pointer, [pointer])):
            getattr(x, name).restype = result
            getattr(x, name).argtypes = arguments
        # A window that goes away while it is read is no reason to end the measurement.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.display = x.XOpenDisplay(display.encode())
        x.XSetErrorHandler(self.handler)

    def lit(self, window):
        """Whether any pixel of a fine grid over the window is not black."""
        x = self.x
        root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(px),
                              ctypes.byref(py), ctypes.byref(w), ctypes.byref(h),
                              ctypes.byref(border), ctypes.byref(depth)):
            return False
        image = x.XGetImage(self.display, window, 0, 0, w.value, h.value, 0xFFFFFFFF, 2)
        if not image:
            return False
        lit = any(x.XGetPixel(image, gx, gy) & 0xFFFFFF
                  for gy in range(0, h.value, 4) for gx in range(0, w.value, 4))
        x.XDestroyImage(image)
        return lit


def first_picture(reader, xenv, started, deadline):
    """The window, once it exists, and the ms from the start until it first shows a picture."""
    window = None
    while time.monotonic_ns() < deadline:
        if window is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                                   capture_output=True, text=True, env=xenv).stdout.split()
            window = int(found[0]) if found else None
        if window is not None and reader.lit(window):
            return window, (time.monotonic_ns() - started) / 1e6
        time.sleep(0.002)
    sys.exit("no window showed a picture")


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout.strip()


class Xserver:
    def __init__(self, screen, work):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", screen + "x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write], stderr=open(os.path.join(work, "xvfb.log"), "w"))
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def measure_build(build, args, counter_so, work):
    *settings, command = build.split(",")
    command = shlex.split(command)
    env = dict(os.environ)
    for setting in settings:
        name, value = setting.split("=", 1)
        env[name] = value
    wine = os.path.basename(command[0]) in ("wine", "wine64")
    # Wine would make a prefix of its own in the home folder, and measure its making.
    if wine and not env.get("WINEPREFIX"):
        sys.exit("a build under Wine needs WINEPREFIX, such as build-windows/wine")
    prefix = os.path.realpath(env.get("WINEPREFIX", ""))
    if wine:
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
    server = Xserver(args.screen, work)
    env["DISPLAY"] = server.display
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    env["SDL_AUDIODRIVER"] = "dummy"
    presents_file = os.path.join(work, "presents")
    with open(presents_file, "wb") as f:
        f.write(b"\0" * 16)
    env["MEASURE_PRESENTS"] = presents_file
    env["LD_PRELOAD"] = counter_so
    xenv = {"DISPLAY": server.display, "PATH": os.environ["PATH"]}
    wm = None
    if args.wm:
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=xenv, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=xenv,
                             capture_output=True, text=True).stdout.find("window id") < 0:
            time.sleep(0.05)
    reader = WindowReader(server.display)

    results = {}
    started = time.monotonic_ns()
    game = subprocess.Popen(command + args.option, env=env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "game.log"), "w"))
    try:
        fd = os.open(presents_file, os.O_RDONLY)
        shared = mmap.mmap(fd, 16, mmap.MAP_SHARED, mmap.PROT_READ)
        os.close(fd)
        window, results["first picture (ms)"] = first_picture(reader, xenv, started,
                                                              started + 20 * 10**9)
        window = str(window)
        results["first present (ms)"] = float("nan")
        if not wine:
            while struct.unpack("QQ", shared[:16])[0] == 0:
                time.sleep(0.001)
            results["first present (ms)"] = (struct.unpack("QQ", shared[:16])[1] - started) / 1e6
        run(["xdotool", "windowfocus", "--sync", window], env=xenv)
        for name, keys, unmap, drawing in SCREENS:
            for key in keys:
                run(["xdotool", "key", key], env=xenv)
                time.sleep(0.3)
            if unmap:
                run(["xdotool", "windowunmap", "--sync", window], env=xenv)
            time.sleep(args.settle + drawing)
            if game.poll() is not None:
                sys.exit(f"{binary} ended early at '{name}'; see {work}/game.log")
            presents0 = struct.unpack("QQ", shared[:16])[0]
            wine0 = wine_cpu_seconds(prefix, game.pid) if wine else 0
            whole0, main0, t0 = cpu_seconds(game.pid), cpu_seconds(game.pid, game.pid), time.monotonic()
            time.sleep(args.seconds)
            whole1, main1, t1 = cpu_seconds(game.pid), cpu_seconds(game.pid, game.pid), time.monotonic()
            wine1 = wine_cpu_seconds(prefix, game.pid) if wine else 0
            presents1 = struct.unpack("QQ", shared[:16])[0]
            span = t1 - t0
            results[name] = {
                "cpu": 100 * (whole1 - whole0) / span,
                "main": 100 * (main1 - main0) / span,
                "presents/s": (presents1 - presents0) / span if not wine else float("nan"),
                "wine": 100 * (wine1 - wine0) / span if wine else float("nan"),
                "rss (MB)": status(game.pid, "VmRSS") / 1024,
                "threads": status(game.pid, "Threads"),
            }
            if unmap:
                before = struct.unpack("QQ", shared[:16])[0]
                run(["xdotool", "windowmap", "--sync", window], env=xenv)
                time.sleep(0.5)
                results["presents on showing again"] = struct.unpack("QQ", shared[:16])[0] - before
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
        if wine:
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        if wm is not None:
            wm.terminate()
            wm.wait()
        server.stop()
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", metavar="BUILD")
    parser.add_argument("--seconds", type=float, default=15, help="measured time per screen")
    parser.add_argument("--settle", type=float, default=1.5,
                        help="time a screen is left alone before it is measured")
    parser.add_argument("--screen", default="1280x1024", help="size of the virtual screen")
    parser.add_argument("--option", action="append", default=[],
                        help="an option for the game, e.g. --option=--scale=1")
    parser.add_argument("--wm", action="store_true",
                        help="run a window manager (openbox), as Wine wants one")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "cc"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is needed")

    with tempfile.TemporaryDirectory() as work:
        counter_so = os.path.join(work, "present_counter.so")
        run(["cc", "-shared", "-fPIC", "-O2", "-o", counter_so, COUNTER, "-ldl"])
        columns = [(build, measure_build(build, args, counter_so, work)) for build in args.builds]

    width = max(52, *(len(build) + 2 for build, _ in columns))
    print(f"{'':<28}" + "".join(f"{build:>{width}}" for build, _ in columns))
    print(f"{'':<28}" + f"{'cpu% / main% / presents/s / MB / threads / wine%':>{width}}" * len(columns))
    for name, *_ in SCREENS:
        row = f"{name:<28}"
        for _, r in columns:
            m = r[name]
            cell = (f"{m['cpu']:.2f} / {m['main']:.2f} / {m['presents/s']:.1f} / "
                    f"{m['rss (MB)']:.1f} / {m['threads']} / {m['wine']:.2f}")
            row += f"{cell:>{width}}"
        print(row)
    for key in ("first picture (ms)", "first present (ms)", "presents on showing again"):
        row = f"{key:<28}"
        for _, r in columns:
            row += f"{r[key]:>{width}.0f}"
        print(row)


if __name__ == "__main__":
    main()
