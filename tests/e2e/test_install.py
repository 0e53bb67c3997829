"""The installed tree and the Debian package, and the program run from each."""

import glob
import os
import shlex
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from email.utils import parsedate_to_datetime

from compositors import layer_pid
from harness import PROGRAM, ProgramTest, wait_until

BUILD = os.environ.get("TARVONI_BUILD", os.path.join(os.path.dirname(__file__), "../../build"))
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
METAINFO = "metainfo/io.github.tarvoni.Tarvoni.metainfo.xml"
LONG_MESSAGE = b"Ez egy sokkal hosszabb mondat, amely messze tul er a kezdo szelessegen"


def validate_desktop_entry(test, path):
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    test.assertEqual(result.returncode, 0, result.stdout + result.stderr)


def changelog_releases():
    """(version, date) of each entry of the Debian changelog, newest first."""
    releases, version = [], None
    with open(os.path.join(SOURCE, "packaging", "changelog"), encoding="utf-8") as file:
        for line in file:
            if line[:1].isalnum():
                version = line.split("(", 1)[1].split(")", 1)[0]
            elif line.startswith(" -- "):
                stamp = line.split(">", 1)[1].strip()
                releases.append((version, parsedate_to_datetime(stamp).date().isoformat()))
    return releases


def check_metainfo(test, share):
    """The software centres' entry: valid without a warning, naming a desktop entry beside it,
    in English and Hungarian, with the releases of the changelog."""
    path = os.path.join(share, METAINFO)
    result = subprocess.run(["appstreamcli", "validate", "--no-net", "--strict", path],
                            capture_output=True, text=True)
    test.assertEqual(result.returncode, 0, result.stdout + result.stderr)
    component = ElementTree.parse(path).getroot()
    launchable = component.find("launchable[@type='desktop-id']").text
    validate_desktop_entry(test, os.path.join(share, "applications", launchable))
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for tag in ("name", "summary"):
        languages = {element.get(lang) for element in component.findall(tag)}
        test.assertEqual(languages, {None, "hu"}, tag)
    releases = [(release.get("version"), release.get("date"))
                for release in component.findall("releases/release")]
    test.assertEqual(releases, changelog_releases())


def exec_line(path, group="Desktop Entry"):
    """The command line of a desktop entry, or of one of its actions ("Desktop Action NAME"),
    split as a launcher splits it (it has no %-codes)."""
    current = None
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("["):
                current = line.strip()[1:-1]
            elif current == group and line.startswith("Exec="):
                return shlex.split(line[len("Exec="):].strip())
    raise AssertionError(f"no Exec line in [{group}] of {path}")


def edit_sentences(test, root, home):
    """Runs the edit action of the desktop entry under root (an installed prefix) as a launcher
    does, with the programs of root first on the PATH and in front of them an xdg-open that
    only records what it is asked to open; returns those arguments."""
    stubs = tempfile.mkdtemp(prefix="tarvoni-stubs-")
    test.addCleanup(shutil.rmtree, stubs, True)
    opened = os.path.join(stubs, "opened")
    stub = os.path.join(stubs, "xdg-open")
    with open(stub, "w") as file:
        file.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > {shlex.quote(opened)}\n')
    os.chmod(stub, 0o755)
    entry = os.path.join(root, "share", "applications", "tarvoni.desktop")
    env = dict(os.environ, HOME=home, PATH=os.pathsep.join(
        (stubs, os.path.join(root, "bin"), os.environ["PATH"])))
    subprocess.run(exec_line(entry, "Desktop Action edit-sentences"), env=env, cwd=stubs,
                   check=True, timeout=20)
    with open(opened, encoding="utf-8") as file:
        return file.read().splitlines()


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


def debian_package(test):
    """The newest package of the build folder."""
    packages = sorted(glob.glob(os.path.join(BUILD, "tarvoni_*.deb")))
    if not packages:
        test.fail("no package in the build folder: run cpack -G DEB there")
    return packages[-1]


def unpacked_package(test):
    """The package unpacked into a folder of its own, removed after the test; returns its usr."""
    root = tempfile.mkdtemp(prefix="tarvoni-deb-")
    test.addCleanup(shutil.rmtree, root, True)
    subprocess.run(["dpkg-deb", "-x", debian_package(test), root], check=True)
    return os.path.join(root, "usr")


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
        for program in ("Tarvoni", "tarvoni-edit-sentences"):
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK), program)
        desktop = os.path.join(share, "applications", "tarvoni.desktop")
        validate_desktop_entry(self, desktop)
        with open(desktop, encoding="utf-8") as file:
            entry = file.read()
        for line in ("Name=Tarvoni", "Icon=tarvoni", "Categories=Utility;", "Comment[hu]=",
                     "Actions=edit-sentences;", "Name[hu]=Mondatok szerkesztése"):
            self.assertIn(line, entry)
        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "tarvoni.png")
            self.assertEqual(png_size(icon), (size, size))
        self.assertTrue(os.path.exists(os.path.join(share, "icons/hicolor/scalable/apps/tarvoni.svg")))
        check_metainfo(self, share)
        with open(os.path.join(share, "doc", "tarvoni", "Tarvoni.txt"), encoding="utf-8") as file:
            self.assertGreaterEqual(len(file.read().splitlines()), 12)
        with open(os.path.join(share, "doc", "tarvoni", "copyright"), encoding="utf-8") as file:
            copyright = file.read()
        for line in ("Copyright: 2026 The Tarvoni developers", "License: Expat",
                     " Permission is hereby granted, free of charge"):
            self.assertIn(line, copyright)
        manuals = {"Tarvoni.1.gz": ("Tarvoni.txt", "F2", "Kilépés", "~/.config/autostart/",
                                    "szerkesztése"),
                   "tarvoni-edit-sentences.1.gz": ("~/Tarvoni.txt", "xdg-open")}
        for name, words in manuals.items():
            manual = subprocess.run(["man", "-l", os.path.join(share, "man", "man1", name)],
                                    capture_output=True, text=True,
                                    env=dict(os.environ, MANWIDTH="80"))
            if manual.returncode == 0:
                for word in words:
                    self.assertIn(word, manual.stdout, name)

    def test_menu_entry_copied_to_autostart_starts_the_ticker_on_the_home_message_file(self):
        menu_entry = os.path.join(self.prefix, "share", "applications", "tarvoni.desktop")
        elsewhere = tempfile.mkdtemp(prefix="tarvoni-elsewhere-")
        self.addCleanup(shutil.rmtree, elsewhere, True)

        def launch_from_autostart(home, env):
            # What the README says, then what a session's autostart launcher does: run the
            # entry's command line from its own folder, with HOME and PATH of the session.
            autostart = os.path.join(home, ".config", "autostart")
            os.makedirs(autostart)
            entry = shutil.copy(menu_entry, autostart)
            validate_desktop_entry(self, entry)
            env.update(HOME=home, PATH=os.path.join(self.prefix, "bin") + os.pathsep + env["PATH"])
            return exec_line(entry), elsewhere

        program = self.start(LONG_MESSAGE + b"\n", launch=launch_from_autostart)
        self.assertEqual(exec_line(menu_entry)[:2], ["sh", "-c"])
        ticker = self.ticker(program)
        self.assertTrue(wait_until(lambda: not ticker.visible(), 3), "never hid")
        self.assertTrue(wait_until(ticker.visible, 12), "never came back")
        self.assertGreater(ticker.geometry()[2], 391, "not the long line of ~/Tarvoni.txt")

    def test_edit_action_opens_the_home_sentences_made_from_the_sample_when_missing(self):
        with open(os.path.join(self.prefix, "share", "doc", "tarvoni", "Tarvoni.txt"), "rb") as file:
            sample = file.read()
        edited = "Saját mondatom\n".encode("utf-8")
        # (files in the home before, the file opened, the home's files after)
        cases = (({}, "Tarvoni.txt", {"Tarvoni.txt": sample}),
                 ({"Tarvoni.txt": edited}, "Tarvoni.txt", {"Tarvoni.txt": edited}),
                 # The program reads this one when the other is not there.
                 ({"tarvoni.txt": edited}, "tarvoni.txt", {"tarvoni.txt": edited}))
        for before, opened, after in cases:
            with self.subTest(before=sorted(before)):
                home = tempfile.mkdtemp(prefix="tarvoni-home-")
                self.addCleanup(shutil.rmtree, home, True)
                for name, content in before.items():
                    with open(os.path.join(home, name), "wb") as file:
                        file.write(content)
                self.assertEqual(edit_sentences(self, self.prefix, home),
                                 [os.path.join(home, opened)])
                found = {}
                for name in os.listdir(home):
                    with open(os.path.join(home, name), "rb") as file:
                        found[name] = file.read()
                self.assertEqual(found, after)
                if not before:
                    self.assertTrue(os.access(os.path.join(home, opened), os.W_OK))

    def test_installed_program_runs_and_carries_its_icon(self):
        program = self.start(program=os.path.join(self.prefix, "bin", "Tarvoni"))
        ticker = self.ticker(program)
        self.assertEqual(self.first_place(ticker), (192, 500, 391, 19))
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
        self.package = debian_package(self)

    def test_package_lists_computed_library_dependencies_and_the_whole_tree(self):
        depends = subprocess.run(["dpkg-deb", "-f", self.package, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        for library in ("libc6", "libstdc++6", "libqt6core6", "libqt6widgets6"):
            self.assertIn(library, depends)
        contents = subprocess.run(["dpkg-deb", "-c", self.package], capture_output=True,
                                  text=True, check=True).stdout
        for path in ("./usr/bin/Tarvoni", "./usr/bin/tarvoni-edit-sentences",
                     "./usr/share/man/man1/tarvoni-edit-sentences.1.gz",
                     "./usr/share/applications/tarvoni.desktop",
                     "./usr/share/icons/hicolor/32x32/apps/tarvoni.png",
                     "./usr/share/man/man1/Tarvoni.1.gz", "./usr/share/doc/tarvoni/Tarvoni.txt",
                     "./usr/share/doc/tarvoni/copyright", "./usr/share/doc/tarvoni/changelog.gz",
                     "./usr/share/" + METAINFO):
            self.assertIn(path, contents)
        # The Wayland module, in the program's folder among the architecture's libraries.
        self.assertRegex(contents, r" \./usr/lib/[^/\s]+/tarvoni/libtarvoni-wayland\.so\n")

    def test_package_holds_valid_metainfo_beside_the_desktop_entry_it_names(self):
        check_metainfo(self, os.path.join(unpacked_package(self), "share"))

    def test_debian_checker_finds_no_error_and_no_warning(self):
        # As root lintian warns about that on its error output; that says nothing of the package.
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit",
                                 "0", self.package], capture_output=True, text=True)
        findings = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(findings, [])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_unpacked_edit_action_makes_the_home_sentences_from_the_package_sample(self):
        usr = unpacked_package(self)
        home = tempfile.mkdtemp(prefix="tarvoni-home-")
        self.addCleanup(shutil.rmtree, home, True)
        self.assertEqual(edit_sentences(self, usr, home), [os.path.join(home, "Tarvoni.txt")])
        with open(os.path.join(usr, "share", "doc", "tarvoni", "Tarvoni.txt"), "rb") as sample, \
                open(os.path.join(home, "Tarvoni.txt"), "rb") as made:
            self.assertEqual(made.read(), sample.read())

    def test_unpacked_program_runs(self):
        program = self.start(program=os.path.join(unpacked_package(self), "bin", "Tarvoni"))
        self.assertEqual(self.first_place(self.ticker(program)), (192, 500, 391, 19))


class WaylandModuleTest(ProgramTest):
    """On a wlroots desktop the ticker is a layer surface through the Wayland module, which the
    installed program and the unpacked package find in their own library folder. Without it the
    ticker is an ordinary window, and the program says why; forced to the layer shell, it ends
    saying why."""

    WINDOW_MANAGER = "sway"
    LAYER_SHELL_FORCED = "TARVONI_WINDOW_SYSTEM=layer-shell"

    def readable_by_the_desktop(self, folder):
        """sway's programs run as the desktop's user, who must reach the program there."""
        os.chmod(folder, 0o755)
        return folder

    def test_installed_and_unpacked_programs_show_the_ticker_as_a_layer_surface(self):
        prefix = tempfile.mkdtemp(prefix="tarvoni-prefix-")
        self.addCleanup(shutil.rmtree, prefix, True)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                       capture_output=True)
        unpacked = unpacked_package(self)
        self.readable_by_the_desktop(prefix)
        self.readable_by_the_desktop(os.path.dirname(unpacked))
        for root in (prefix, unpacked):
            with self.subTest(root=root):
                program = self.start(program=os.path.join(root, "bin", "Tarvoni"))
                shown = self.server.map_watch.next_program_map(program.pid, 0, 30)
                self.assertEqual(shown, (192, 500, 391, 19),
                                 "no layer surface: " + self.output(program)[-2000:])
                self.assertEqual(self.ticker(program, 30).first_place(), shown)
                program.stop()

    def test_without_the_module_the_ticker_is_an_ordinary_window_unless_forced(self):
        alone = self.readable_by_the_desktop(tempfile.mkdtemp(prefix="tarvoni-alone-"))
        self.addCleanup(shutil.rmtree, alone, True)
        program = shutil.copy(PROGRAM, alone)
        ordinary = self.start(program=program)
        ticker = self.ticker(ordinary, 30)
        self.assertIsNone(layer_pid(ticker.id), "a layer surface without the module")
        said = [line for line in self.output(ordinary).splitlines() if "module" in line]
        self.assertEqual(len(said), 1, said)
        self.assertIn("ordinary window", said[0])
        self.assertIn("libtarvoni-wayland.so", said[0])

        def forced(folder, env):
            env.update([self.LAYER_SHELL_FORCED.split("=")])
            return [program], folder

        ended = self.start(launch=forced)
        self.assertEqual(ended.wait_exit(20), 1)
        said = self.output(ended).splitlines()
        self.assertEqual(len(said), 1, said)
        self.assertTrue(said[0].startswith(self.LAYER_SHELL_FORCED + ": "), said)
        self.assertIn("libtarvoni-wayland.so", said[0])

    @staticmethod
    def output(program):
        with open(program.process.log, errors="replace") as log:
            return log.read()


if __name__ == "__main__":
    unittest.main()
