"""The Windows installer under wine: a silent install for the user into a fresh prefix, the program
started from its Start-menu entry in the folder of the user's sentences, the entry that opens
them in Notepad, the start with Windows, and an uninstall that leaves nothing behind but the
sentences the user has edited."""

import filecmp
import glob
import os
import struct
import shutil
import subprocess
import tempfile
import unittest

from harness import ProgramTest, Window, wait_until

INSTALLER = os.environ.get("TARVONI_INSTALLER", "")
INSTALLED_FILES = ("Tarvoni.exe", "Tarvoni.txt", "qt.conf", "translations/qtbase_hu.qm",
                   "Uninstall.exe")
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../examples/Tarvoni.txt")
EDIT_ENTRY = "Mondatok szerkesztése.lnk"
SW_SHOWMINNOACTIVE = 7


def shortcut_text(path):
    """The bytes of a shortcut file, its strings readable in lower case whether stored as ANSI or
    as UTF-16."""
    with open(path, "rb") as file:
        data = file.read()
    return (data + data.replace(b"\0", b"")).lower()


def shortcut_show_command(path):
    """The show command that a shortcut passes to the program it starts."""
    with open(path, "rb") as file:
        return struct.unpack_from("<I", file.read(0x40), 0x3C)[0]


class WindowsInstallerTest(ProgramTest):
    WINDOW_MANAGER = "openbox"

    def setUp(self):
        super().setUp()
        self.prefix = tempfile.mkdtemp(prefix="tarvoni-wine-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        self.addCleanup(self.wine_command, "wineserver", "--kill")
        self.wine_command("wineboot", "--init")

    def wine_command(self, *command, timeout=300):
        """Runs a wine command in the test's prefix and waits until every program it started
        has ended (the uninstaller, for one, runs on as a copy of itself)."""
        env = dict(self.server.environment(), WINEPREFIX=self.prefix, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        result = subprocess.run(command, env=env, capture_output=True, timeout=timeout)
        subprocess.run(["wineserver", "--wait"], env=env, timeout=timeout)
        return result.returncode

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def user_folder(self, *parts):
        """The folder of the prefix's user (wine names it after the Unix user)."""
        found = glob.glob(self.drive_c("users", "*", *parts))
        found = [path for path in found if "/users/Public/" not in path]
        return found[0] if found else None

    def start_menu_folder(self):
        folders = glob.glob(self.drive_c("users", "*", "AppData", "Roaming", "Microsoft",
                                         "Windows", "Start Menu", "Programs", "Tarvoni"))
        folders += glob.glob(self.drive_c("*", "*", "Microsoft", "Windows", "Start Menu",
                                          "Programs", "Tarvoni"))
        folders += glob.glob(self.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu",
                                          "Programs", "Tarvoni"))
        return folders[0] if folders else None

    def startup_shortcut(self):
        # wine spells the folder StartUp
        return self.user_folder("AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                "Programs", "[Ss]tart[Uu]p", "Tarvoni.lnk")

    def registry_keys(self):
        """The registry keys that name the program: its own and its uninstall entry."""
        keys = []
        for hive in glob.glob(os.path.join(self.prefix, "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as file:
                keys += [line.strip() for line in file if line.startswith("[") and "Tarvoni" in line]
        return keys

    def test_installs_for_the_user_starts_where_the_sentences_are_and_uninstall_keeps_them(self):
        self.assertTrue(os.path.isfile(INSTALLER), f"no installer at {INSTALLER!r}")
        with open(INSTALLER, "rb") as file:
            self.assertIn(b'level="asInvoker"', file.read(), "the installer asks for more rights")
        self.assertEqual(self.wine_command("wine", INSTALLER, "/S"), 0)
        folder = self.user_folder("AppData", "Local", "Programs", "Tarvoni")
        self.assertIsNotNone(folder, "not installed into the user's programs folder")
        for name in INSTALLED_FILES:
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), f"{name} not installed")
        self.assertFalse(os.path.exists(self.drive_c("Program Files", "Tarvoni")))
        sentences = self.user_folder("Documents", "Tarvoni")
        self.assertIsNotNone(sentences, "no folder for the user's sentences")
        self.assertTrue(os.access(sentences, os.W_OK), "the user cannot write the sentences")
        mine = os.path.join(sentences, "Tarvoni.txt")
        self.assertTrue(filecmp.cmp(mine, SAMPLE, shallow=False), "the sample is not there")
        menu = self.start_menu_folder()
        self.assertIsNotNone(menu, "no Start-menu folder")
        self.assertIn("/AppData/Roaming/", menu, "the Start-menu entries are not the user's")
        link = os.path.join(menu, "Tarvoni.lnk")
        self.assertTrue(os.path.isfile(link), "no Start-menu entry")
        self.assertIn("documents\\tarvoni".encode(), shortcut_text(link),
                      "the entry does not start in the sentences' folder")
        edit = os.path.join(menu, EDIT_ENTRY)
        self.assertTrue(os.path.isfile(edit), "no entry that opens the sentences")
        self.assertIn(b"notepad.exe", shortcut_text(edit))
        self.assertIn("documents\\tarvoni\\tarvoni.txt".encode(), shortcut_text(edit))
        self.assertIsNone(self.startup_shortcut(), "started with Windows without being asked")
        self.assertTrue(self.registry_keys(), "no uninstall entry in the registry")

        self.run_from_start_menu(link)

        with open(mine, "ab") as file:
            file.write(b"A sajat mondatom\r\n")
        uninstaller = os.path.join(folder, "Uninstall.exe")
        self.assertEqual(self.wine_command("wine", uninstaller, "/S"), 0)
        self.assertFalse(os.path.exists(folder), "the install folder is still there")
        self.assertIsNone(self.start_menu_folder(), "the Start-menu folder is still there")
        self.assertEqual(self.registry_keys(), [], "the registry still names the program")
        with open(mine, "rb") as file:
            self.assertTrue(file.read().endswith(b"A sajat mondatom\r\n"),
                            "the user's sentences are gone")

    def test_starts_with_windows_minimized_when_chosen_and_uninstall_removes_that(self):
        self.assertEqual(self.wine_command("wine", INSTALLER, "/S", "/STARTUP=minimized"), 0)
        startup = self.startup_shortcut()
        self.assertIsNotNone(startup, "no shortcut in the Startup folder")
        self.assertEqual(shortcut_show_command(startup), SW_SHOWMINNOACTIVE)
        self.assertIn("documents\\tarvoni".encode(), shortcut_text(startup))
        folder = self.user_folder("AppData", "Local", "Programs", "Tarvoni")
        self.assertEqual(self.wine_command("wine", os.path.join(folder, "Uninstall.exe"), "/S"), 0)
        self.assertIsNone(self.startup_shortcut(), "the Startup shortcut is still there")

    def run_from_start_menu(self, link):
        """The entry starts the program in the install folder, whose sample file it reads: the
        ticker comes up, hides and comes back with a sample sentence instead of an error box."""
        env = dict(self.server.environment(), WINEPREFIX=self.prefix, WINEDEBUG="-all")
        starter = subprocess.Popen(["wine", "start", "/wait", "/unix", link], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(starter.wait, 30)

        def tickers():
            return self.server.run("xdotool", "search", "--onlyvisible", "--name", "^Tarvoni$",
                                   check=False).split()

        shown = wait_until(tickers, 60)
        self.assertTrue(shown, "the Start-menu entry started no ticker")
        ticker = shown[0]
        # Read from the map, since a busy machine may let the ticker move on before a look.
        place = self.server.map_watch.first_map(ticker)
        self.assertEqual(place[2:], (391, 19), "the first window is not the start-up ticker")
        # The cycle's next step hides it, or, when the hidden time runs out first, moves it to a
        # new place with a new sentence; jumps may follow jumps for a while.
        window = Window(self.server, ticker)
        self.assertTrue(wait_until(lambda: ticker not in tickers() or window.geometry() != place,
                                   25), "the ticker neither hid nor moved")
        self.assertTrue(wait_until(lambda: ticker in tickers(), 15), "the ticker never came back")
        shots = os.environ.get("TARVONI_SHOTS")
        if shots:
            self.server.run("import", "-window", "root",
                            os.path.join(shots, "installed-from-start-menu.png"))
        self.server.run("xdotool", "windowactivate", "--sync", ticker, check=False)
        self.server.run("xdotool", "key", "alt+F4")
        self.assertEqual(starter.wait(timeout=30), 0)
        self.wine_command("wineserver", "--wait")


if __name__ == "__main__":
    unittest.main()
