"""Pixels of an X window, read through Xlib itself.
  window_pixels.py dump WINDOW FILE   the window's pixels as width, height and RGB bytes
  window_pixels.py lit WINDOW         how many of its pixels are not black
  window_pixels.py diff FILE FILE     the largest difference of one channel, and where"""
import ctypes
import struct
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def read_window(window):
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(px), ctypes.byref(py),
                   ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    image = x.XGetImage(display, window, 0, 0, w.value, h.value, 0xFFFFFFFF, 2)  # ZPixmap
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("cannot read the window as 32-bit pixels")
    im = image.contents
    raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    rgb = bytearray()
    for y in range(im.height):
        row = raw[y * im.bytes_per_line:y * im.bytes_per_line + 4 * im.width]
        # Little-endian XRGB: blue, green, red, unused.
        rgb += bytes(b for i in range(0, len(row), 4) for b in (row[i + 2], row[i + 1], row[i]))
    return im.width, im.height, bytes(rgb)


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack("II", data[:8])
    return width, height, data[8:]


command = sys.argv[1]
if command == "dump":
    width, height, rgb = read_window(int(sys.argv[2]))
    with open(sys.argv[3], "wb") as f:
        f.write(struct.pack("II", width, height) + rgb)
elif command == "lit":
    width, height, rgb = read_window(int(sys.argv[2]))
    print(sum(1 for i in range(0, len(rgb), 3) if rgb[i] or rgb[i + 1] or rgb[i + 2]))
elif command == "diff":
    (wa, ha, a), (wb, hb, b) = load(sys.argv[2]), load(sys.argv[3])
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        sys.exit(1)
    worst, at = 0, 0
    for i in range(len(a)):
        d = abs(a[i] - b[i])
        if d > worst:
            worst, at = d, i
    print(f"{worst} at {at // 3 % wa},{at // 3 // wa}")
