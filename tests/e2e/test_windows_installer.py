"""The Windows installer under wine: a silent install into a fresh prefix, the program started
from its Start-menu entry, and an uninstall that leaves nothing behind."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import ProgramTest, wait_until

INSTALLER = os.environ.get("TARVONI_INSTALLER", "")
INSTALLED_FILES = ("Tarvoni.exe", "Tarvoni.txt", "qt.conf", "translations/qtbase_hu.qm",
                   "Uninstall.exe")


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

    def start_menu_folder(self):
        folders = glob.glob(self.drive_c("*", "*", "Microsoft", "Windows", "Start Menu",
                                         "Programs", "Tarvoni"))
        folders += glob.glob(self.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu",
                                          "Programs", "Tarvoni"))
        return folders[0] if folders else None

    def registry_keys(self):
        """The registry keys that name the program: its own and its uninstall entry."""
        keys = []
        for hive in glob.glob(os.path.join(self.prefix, "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as file:
                keys += [line.strip() for line in file if line.startswith("[") and "Tarvoni" in line]
        return keys

    def test_installs_silently_starts_from_the_start_menu_and_uninstalls_completely(self):
        self.assertTrue(os.path.isfile(INSTALLER), f"no installer at {INSTALLER!r}")
        self.assertEqual(self.wine_command("wine", INSTALLER, "/S"), 0)
        folder = self.drive_c("Program Files", "Tarvoni")
        for name in INSTALLED_FILES:
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), f"{name} not installed")
        menu = self.start_menu_folder()
        self.assertIsNotNone(menu, "no Start-menu folder")
        link = os.path.join(menu, "Tarvoni.lnk")
        self.assertTrue(os.path.isfile(link), "no Start-menu entry")
        self.assertTrue(self.registry_keys(), "no uninstall entry in the registry")

        self.run_from_start_menu(link)

        uninstaller = os.path.join(folder, "Uninstall.exe")
        self.assertEqual(self.wine_command("wine", uninstaller, "/S"), 0)
        self.assertFalse(os.path.exists(folder), "the install folder is still there")
        self.assertIsNone(self.start_menu_folder(), "the Start-menu folder is still there")
        self.assertEqual(self.registry_keys(), [], "the registry still names the program")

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
        self.assertTrue(wait_until(lambda: ticker not in tickers(), 5), "the ticker never hid")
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
