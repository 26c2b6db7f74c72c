#!/usr/bin/env python3
"""Packs a folder into a zip that holds the folder itself, the same bytes from any build of the
same files: the entries in the order of their names, every one with the time SOURCE_DATE_EPOCH
names (else the newest file's), and the mode 755 or 644 that a 022 umask gives, executable or not.

    tools/zip_folder.py FOLDER OUT.zip

zip(1) and libarchive write the local time of the machine into each entry and take the modes
and the order of the files from the disk; here nothing comes from the machine but the files."""
import os
import stat
import sys
import time
import zipfile


def entries(folder):
    """The folder and everything in it, as (path in the zip, path on disk), in name order."""
    base = os.path.dirname(os.path.abspath(folder))
    found = []
    for root, dirs, files in os.walk(folder):
        for name in [''] + files:
            path = os.path.join(root, name) if name else root
            found.append((os.path.relpath(path, base).replace(os.sep, '/'), path))
    return sorted(found)


def packed_time(listed):
    """The time every entry is given: SOURCE_DATE_EPOCH, else the newest file's."""
    epoch = os.environ.get('SOURCE_DATE_EPOCH')
    return int(epoch) if epoch else max(int(os.stat(path).st_mtime) for _, path in listed)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: zip_folder.py FOLDER OUT.zip')
    folder, out = sys.argv[1:]
    listed = entries(folder)
    when = packed_time(listed)
    # The earliest time a zip entry can say.
    stamp = time.gmtime(max(when, 315532800))[:6]
    with zipfile.ZipFile(out + '.part', 'w') as archive:
        for name, path in listed:
            is_dir = os.path.isdir(path)
            info = zipfile.ZipInfo(name + '/' if is_dir else name, stamp)
            info.create_system = 3  # Unix, so that the modes below are read
            executable = is_dir or os.stat(path).st_mode & stat.S_IXUSR
            mode = 0o755 if executable else 0o644
            info.external_attr = ((stat.S_IFDIR if is_dir else stat.S_IFREG) | mode) << 16
            if is_dir:
                info.external_attr |= 0x10  # the DOS folder bit
                archive.writestr(info, b'')
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, 'rb') as f:
                    archive.writestr(info, f.read(), compresslevel=9)
    os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
