#!/usr/bin/env python3
"""Packs a folder into a .tar.gz that holds the folder itself, the same bytes from any build of
the same files: the entries of tools/zip_folder.py in the same name order, each with the time
SOURCE_DATE_EPOCH names (else the newest file's), owner and group 0 without names, and the mode
755 or 644 that a 022 umask gives; the gzip header holds neither a name nor a time, as with
gzip -n.

    tools/tar_folder.py FOLDER OUT.tar.gz

tar(1) takes the order of the entries from the disk unless told, and the owners and modes
always; here nothing comes from the machine but the files."""
import gzip
import io
import os
import stat
import sys
import tarfile

from zip_folder import entries, packed_time


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: tar_folder.py FOLDER OUT.tar.gz')
    folder, out = sys.argv[1:]
    listed = entries(folder)
    when = packed_time(listed)
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode='w', format=tarfile.USTAR_FORMAT) as archive:
        for name, path in listed:
            info = archive.gettarinfo(path, name)
            info.uid = info.gid = 0
            info.uname = info.gname = ''
            info.mtime = when
            executable = info.isdir() or os.stat(path).st_mode & stat.S_IXUSR
            info.mode = 0o755 if executable else 0o644
            if info.isdir():
                archive.addfile(info)
            else:
                with open(path, 'rb') as f:
                    archive.addfile(info, f)
    with open(out + '.part', 'wb') as raw:
        with gzip.GzipFile(filename='', mode='wb', compresslevel=9, fileobj=raw, mtime=0) as z:
            z.write(packed.getvalue())
    os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
