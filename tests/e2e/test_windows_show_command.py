"""The Windows program under wine beside openbox, started with each show command that a shortcut
or another program can pass it (tests/windows/ShowCommandLauncher.cpp), and the window menu of
its ticker (tests/windows/WindowMenuProbe.cpp)."""

import os
import subprocess
import sys
import unittest

from harness import (UNDER_WINE, ProgramTest, SCREEN_HEIGHT, SCREEN_WIDTH, STARTUP_SECONDS,
                     Window, wait_until)

LAUNCHER = os.environ.get("TARVONI_LAUNCHER", "")
MENU_PROBE = os.environ.get("TARVONI_MENU_PROBE", "")
PROGRAM_EXE = os.environ.get("TARVONI_EXE", "")
SHOTS = os.environ.get("TARVONI_SHOTS")
SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE = 1, 2, 3, 7
SC_MINIMIZE, SC_CLOSE, SC_RESTORE = 0xF020, 0xF060, 0xF120
# wine's own "About Wine" item, which it puts into every window's system menu; Windows has none.
SC_ABOUT_WINE = 0xF141
# Several cycles of the default times: a show step 2 s after the start, then a hide and the next
# show step within 11 s each.
SEVERAL_CYCLES_SECONDS = 25


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


@unittest.skipUnless(UNDER_WINE, "a show command is what Windows passes to a program it starts")
class ShowCommandTest(ProgramTest):
    WINDOW_MANAGER = "openbox"
    # As in the desktop suite under wine: the program never asks for the keyboard itself.
    KEYBOARD_TO_NEW_WINDOWS = False

    def start_with(self, show_command):
        def launch(folder, env):
            return ["wine", LAUNCHER, str(show_command), windows_path(PROGRAM_EXE)], folder
        return self.start(launch=launch)

    def shown_ticker(self):
        """The ticker once it shows; the launcher's child, not the launcher, owns it."""
        def shown():
            return self.server.run("xdotool", "search", "--onlyvisible", "--name", "^Tarvoni$",
                                   check=False).split()
        found = wait_until(shown, STARTUP_SECONDS)
        self.assertTrue(found, "the ticker window never appeared")
        return Window(self.server, found[0])

    def ticker_windows(self):
        """The program's windows titled as the ticker, shown or not (another process than the
        launcher's owns them)."""
        ids = self.server.run("xdotool", "search", "--name", "^Tarvoni$", check=False).split()
        return [Window(self.server, window_id) for window_id in ids]

    def iconic(self, window):
        return "Iconic" in self.server.run("xprop", "-id", window.id, "WM_STATE", check=False)

    def taskbar_entries(self):
        """The windows the window manager manages that a taskbar shows."""
        text = self.server.run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        clients = [value.strip() for value in text.split("#")[-1].split(",")] if "#" in text else []
        # As xdotool names windows: in decimal.
        return [str(int(client, 16)) for client in clients if "SKIP_TASKBAR" not in
                self.server.run("xprop", "-id", client, "_NET_WM_STATE", check=False)]

    def end_with_alt_f4_after_a_click(self, program, ticker):
        # The ticker may hide just as the click or the key goes out. The server has delivered
        # the key when xdotool returns: with the keyboard still on the ticker then, the key
        # reached it and must end the program; else the key may have gone to another window as
        # the ticker hid, and the next show is tried.
        for _ in range(5):
            self.assertTrue(wait_until(ticker.visible, 15), "the ticker never showed")
            program.click(ticker, 3, 3)
            if not program.wait_for_keyboard(ticker, 3):
                continue
            program.key("alt+F4")
            reached = self.server.focused_window() == ticker.id
            exit_code = program.wait_exit(30 if reached else 10)
            if reached or exit_code is not None:
                break
        else:
            self.fail("no Alt+F4 reached the ticker in five shows")
        self.assertEqual(exit_code, 0)

    def assert_normal_start(self, show_command):
        program = self.start_with(show_command)
        ticker = self.shown_ticker()
        self.assertEqual(self.server.map_watch.first_map(ticker.id), (192, 500, 391, 19))
        self.assertFalse(self.iconic(ticker))
        self.end_with_alt_f4_after_a_click(program, ticker)

    def test_the_normal_show_command_shows_the_ticker_at_its_stored_place(self):
        self.assert_normal_start(SW_SHOWNORMAL)

    def test_start_min_passes_the_plain_minimized_command_and_gives_a_normal_start(self):
        self.assert_normal_start(SW_SHOWMINIMIZED)

    def test_maximized_the_first_show_fills_the_screen_and_the_cycle_takes_over_after_it(self):
        program = self.start_with(SW_SHOWMAXIMIZED)
        ticker = self.shown_ticker()
        watch = self.server.map_watch
        self.assertEqual(watch.first_map(ticker.id), (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
        if SHOTS:
            self.server.screenshot(os.path.join(SHOTS, "show-command-maximized.png"))
        shown_again = watch.next_map(ticker.id, 1, 30)
        self.assertIsNotNone(shown_again, "the ticker did not come back after its first hide")
        self.assertEqual(shown_again[3], 19, f"the second show is not the ticker's: {shown_again}")
        self.assertLess(shown_again[2], SCREEN_WIDTH)
        self.end_with_alt_f4_after_a_click(program, ticker)

    def test_minimized_without_activation_waits_on_its_taskbar_entry_until_restored(self):
        program = self.start_with(SW_SHOWMINNOACTIVE)
        iconic = wait_until(lambda: [window for window in self.ticker_windows()
                                     if self.iconic(window)], STARTUP_SECONDS)
        self.assertTrue(iconic, "no minimized window of the program")
        ticker = iconic[0]
        self.assertEqual(wait_until(self.taskbar_entries, 5), [ticker.id],
                         "not one taskbar entry, the minimized ticker's")
        watch = self.server.map_watch
        if SHOTS:
            # openbox's list of windows (a middle click on the desktop) stands for the taskbar.
            any_window = lambda window, pid: True  # noqa: E731
            with watch.changed:
                shown = len(watch.maps_locked(any_window))
            self.server.run("xdotool", "mousemove", str(SCREEN_WIDTH - 200), "100", "click", "2")
            watch.wait_map(any_window, shown, 5)
            self.server.screenshot(os.path.join(SHOTS, "show-command-minimized.png"))
            self.server.key("Escape")
        # The cycle's shows come and go, but none restores the window.
        maps = len(watch.maps(ticker.id))
        self.assertIsNone(watch.next_map(ticker.id, maps, SEVERAL_CYCLES_SECONDS),
                          "a show step brought the ticker up")
        self.assertTrue(self.iconic(ticker))
        self.assertFalse(ticker.visible())
        self.assertIsNone(program.process.poll())

        # Restored from the taskbar, as the user clicks its entry: shown, and then in its cycle.
        self.server.run("wmctrl", "-i", "-a", ticker.id)
        self.assertIsNotNone(watch.next_map(ticker.id, maps, 15), "restoring showed nothing")
        self.assertTrue(wait_until(lambda: not self.iconic(ticker), 5), "still minimized")
        # Back in its cycle, the next step acts on the window: a hide step hides it, or a show
        # step that comes while it is up (its hidden time shorter than the visible one drawn)
        # moves it; with a hidden time of 1 s it may jump from place to place for a long while.
        restored_at = ticker.geometry()
        self.assertTrue(wait_until(lambda: not ticker.visible() or ticker.geometry() != restored_at,
                                   SEVERAL_CYCLES_SECONDS),
                        "the restored ticker neither hid nor moved: it is out of its cycle")
        self.end_with_alt_f4_after_a_click(program, ticker)

    def test_the_tickers_system_menu_holds_restore_minimize_and_close_only(self):
        env = dict(self.server.environment(), **{name: os.environ[name] for name in
                                                 ("WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES")
                                                 if name in os.environ})
        result = subprocess.run(["wine", MENU_PROBE], env=env, capture_output=True, text=True,
                                timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        commands = {int(line, 16) for line in result.stdout.split()} - {SC_ABOUT_WINE}
        print(f"\n[system menu] {sorted(hex(command) for command in commands)}", file=sys.stderr)
        self.assertEqual(commands, {SC_RESTORE, SC_MINIMIZE, SC_CLOSE})


if __name__ == "__main__":
    unittest.main()
