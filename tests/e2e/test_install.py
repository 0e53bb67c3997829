"""The installed tree and the Debian package, and the program run from each."""

import glob
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from harness import ProgramTest

BUILD = os.environ.get("TARVONI_BUILD", os.path.join(os.path.dirname(__file__), "../../build"))
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


def write_png(path, width, height, argb):
    """A plain RGBA PNG from 32-bit ARGB pixels, as _NET_WM_ICON holds them."""
    import zlib
    rows = b""
    for y in range(height):
        rows += b"\0"
        for pixel in argb[y * width:(y + 1) * width]:
            rows += struct.pack("BBBB", (pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255,
                                (pixel >> 24) & 255)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                   + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class InstalledTreeTest(ProgramTest):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tarvoni-prefix-")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix], check=True,
                       capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_tree_holds_program_desktop_entry_icons_sample_and_manual(self):
        share = os.path.join(self.prefix, "share")
        self.assertTrue(os.access(os.path.join(self.prefix, "bin", "Tarvoni"), os.X_OK))
        desktop = os.path.join(share, "applications", "tarvoni.desktop")
        result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(desktop, encoding="utf-8") as file:
            entry = file.read()
        for line in ("Name=Tarvoni", "Icon=tarvoni", "Categories=Utility;", "Comment[hu]="):
            self.assertIn(line, entry)
        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "tarvoni.png")
            self.assertEqual(png_size(icon), (size, size))
        self.assertTrue(os.path.exists(os.path.join(share, "icons/hicolor/scalable/apps/tarvoni.svg")))
        with open(os.path.join(share, "doc", "tarvoni", "Tarvoni.txt"), encoding="utf-8") as file:
            self.assertGreaterEqual(len(file.read().splitlines()), 12)
        manual = subprocess.run(["man", "-l", os.path.join(share, "man", "man1", "Tarvoni.1")],
                                capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
        if manual.returncode == 0:
            for word in ("Tarvoni.txt", "F2", "Kilépés"):
                self.assertIn(word, manual.stdout)

    def test_installed_program_runs_and_carries_its_icon(self):
        program = self.start(program=os.path.join(self.prefix, "bin", "Tarvoni"))
        ticker = self.ticker(program)
        self.assertEqual(ticker.geometry(), (192, 500, 391, 19))
        values = self.server.run("xprop", "-id", ticker.id, "-notype", "-f", "_NET_WM_ICON",
                                 "32c", "_NET_WM_ICON")
        numbers = [int(n) for n in values.partition("=")[2].replace(",", " ").split()]
        self.assertGreaterEqual(len(numbers), 2 + 32 * 32, values[:200])
        width, height = numbers[0], numbers[1]
        self.assertEqual((width, height), (32, 32))
        shots = os.environ.get("TARVONI_SHOTS")
        if shots:
            write_png(os.path.join(shots, "window-icon-32.png"), width, height,
                      numbers[2:2 + width * height])


class DebianPackageTest(ProgramTest):
    def setUp(self):
        super().setUp()
        packages = sorted(glob.glob(os.path.join(BUILD, "tarvoni_*.deb")))
        if not packages:
            self.fail("no package in the build folder: run cpack -G DEB there")
        self.package = packages[-1]

    def test_package_lists_computed_library_dependencies_and_the_whole_tree(self):
        depends = subprocess.run(["dpkg-deb", "-f", self.package, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        for library in ("libc6", "libstdc++6", "libqt6core6", "libqt6widgets6"):
            self.assertIn(library, depends)
        contents = subprocess.run(["dpkg-deb", "-c", self.package], capture_output=True,
                                  text=True, check=True).stdout
        for path in ("./usr/bin/Tarvoni", "./usr/share/applications/tarvoni.desktop",
                     "./usr/share/icons/hicolor/32x32/apps/tarvoni.png",
                     "./usr/share/man/man1/Tarvoni.1", "./usr/share/doc/tarvoni/Tarvoni.txt"):
            self.assertIn(path, contents)

    def test_unpacked_program_runs(self):
        root = tempfile.mkdtemp(prefix="tarvoni-deb-")
        self.addCleanup(shutil.rmtree, root, True)
        subprocess.run(["dpkg-deb", "-x", self.package, root], check=True)
        program = self.start(program=os.path.join(root, "usr", "bin", "Tarvoni"))
        self.assertEqual(self.ticker(program).geometry(), (192, 500, 391, 19))


if __name__ == "__main__":
    unittest.main()
