"""The ticker beside a focused full-screen window (a presentation, a video, a video call): no
show is drawn over it, and once it has left full-screen the next show is on top again. Run on
the window manager that TARVONI_WM names."""

import os
import subprocess
import sys
import unittest

from harness import ProgramTest, SYSTEM_PYTHON, drawn_ticker, stacking, wait_until

FULL_SCREEN_TARGET = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                  "fullscreen_target.py")
SHOTS = os.environ.get("TARVONI_SHOTS")
WHITE = (255, 255, 255)
SHOWS = 4


def mostly_white(rows):
    """Whether the rectangle shows the white full-screen window, not the ticker over it."""
    other = sum(pixel != WHITE for row in rows for pixel in row)
    return other <= len(rows) * len(rows[0]) // 20


class FullScreenWindow:
    def __init__(self, server):
        self.server = server
        # An X window, which the X tools can make active and ask about, on a Wayland desktop too.
        env = dict(server.environment(), GDK_BACKEND="x11")
        self.process = subprocess.Popen([SYSTEM_PYTHON, FULL_SCREEN_TARGET], env=env,
                                        stderr=subprocess.DEVNULL)
        ids = wait_until(lambda: server.run("xdotool", "search", "--onlyvisible", "--pid",
                                            str(self.process.pid), "--name", "Full screen",
                                            check=False).split(), 60)
        if not ids:
            raise AssertionError("the full-screen window never showed")
        self.id = ids[0]
        server.run("xdotool", "windowactivate", "--sync", self.id, check=False)
        if not wait_until(lambda: self.active() and self.full_screen(), 10):
            raise AssertionError("the window did not become the active full-screen window")

    def active(self):
        text = self.server.run("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
        return "#" in text and int(text.split("#")[-1].split(",")[0], 16) == int(self.id)

    def full_screen(self):
        state = self.server.run("xprop", "-id", self.id, "_NET_WM_STATE", check=False)
        return "_NET_WM_STATE_FULLSCREEN" in state

    def leave_full_screen(self):
        """As the user pressing the program's own key for it: through the window manager."""
        self.server.run("wmctrl", "-i", "-r", self.id, "-b", "remove,fullscreen")
        if not wait_until(lambda: not self.full_screen(), 10):
            raise AssertionError("the window stayed full-screen")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class FullScreenTest(ProgramTest):
    def watch_show(self, program, place, shot=None):
        """Looks at the screen where a show is, until the ticker hides. Returns how often it
        looked, whether the ticker was seen drawn there, whether anything but the white
        full-screen window was seen there, and the ticker and the stacking order at the first
        look."""
        seen = {"looks": 0, "drawn": False, "other": False, "order": [], "ticker": None}

        def look():
            # A layer-surface ticker, which no X tool sees: its show's place and how long it
            # lasts come from the program's Wayland requests (server.map_watch), and the screen
            # shows whether it is drawn there.
            if self.layer_shell():
                tickers = []
                geometry = place if self.server.map_watch.shown(program.pid) else None
            else:
                tickers = program.windows("Tarvoni")
                geometry = tickers[0].geometry() if tickers else None
            if not geometry:
                return True
            if not seen["looks"] and tickers:
                seen["order"], seen["ticker"] = stacking(self.server), tickers[0]
                seen["state"] = self.server.run("xprop", "-id", tickers[0].id, "_NET_WM_STATE",
                                                check=False).strip()
            rows = self.server.pixels(*geometry)
            seen["looks"] += 1
            seen["drawn"] = seen["drawn"] or drawn_ticker(rows)
            seen["other"] = seen["other"] or not mostly_white(rows)
            if shot and not os.path.exists(shot):
                self.server.screenshot(shot)
            return False

        wait_until(look, 5, interval=0.05)
        return seen

    def covered_within(self, ticker, seconds):
        """Whether the ticker, shown when the window went full-screen, is seen under it within
        the given time: "covered", or "hidden" when its show ended first; None when it was
        still seen over it."""
        def covered():
            geometry = ticker.geometry() if ticker.visible() else None
            if not geometry:
                return "hidden"
            return mostly_white(self.server.pixels(*geometry)) and "covered"
        return wait_until(covered, seconds, interval=0.05)

    def test_no_show_over_a_focused_full_screen_window_and_on_top_again_after_it(self):
        if not self.server.window_manager:
            self.skipTest("without a window manager no window is full-screen")
        program = self.start(b"Egy\nKitartas es batorsag\nMinden nap egy kicsit jobban megy\n")
        self.ticker(program, timeout=15)
        program.open_settings()
        # Shows long enough to be still up once the full-screen window has come.
        program.apply_settings(wait_min=1, wait_spread=0, show_min=6, show_spread=0)
        watch, name = self.server.map_watch, self.WINDOW_MANAGER

        # The window goes full-screen while a show is up: that show goes under it.
        shown = len(watch.program_maps(program.pid))
        self.assertIsNotNone(watch.next_program_map(program.pid, shown, timeout=15),
                             "the ticker stopped showing")
        screen = FullScreenWindow(self.server)
        self.addCleanup(screen.stop)
        shows = len(watch.program_maps(program.pid))
        up = program.windows("Tarvoni")
        covered = self.covered_within(up[0], 1) if up else "hidden"
        print(f"\n[{name}] full-screen: the show that was up: {covered}", file=sys.stderr)
        self.assertIsNotNone(covered, "the show that was up stayed over the full-screen window")

        over = looked = 0
        for show in range(SHOWS):
            place = watch.next_program_map(program.pid, shows + show, timeout=15)
            self.assertIsNotNone(place, "the ticker stopped showing")
            shot = os.path.join(SHOTS, f"under-full-screen-{name}.png") if SHOTS and not show \
                else None
            seen = self.watch_show(program, place, shot)
            over += seen["other"]
            looked += seen["looks"] > 0
            self.assertTrue(screen.active(), "the ticker took the activation")
        print(f"\n[{name}] full-screen: {over} of {SHOWS} shows drawn over it "
              f"({looked} looked at)", file=sys.stderr)
        self.assertEqual(over, 0, f"{over} of {SHOWS} shows were drawn over the full-screen window")
        self.assertGreaterEqual(looked, SHOWS // 2, "the shows went by unseen")

        screen.leave_full_screen()
        shows = len(watch.program_maps(program.pid))
        for show in range(2):  # the first one may have begun just before
            place = watch.next_program_map(program.pid, shows + show, timeout=15)
            self.assertIsNotNone(place, "the ticker stopped showing")
            shot = os.path.join(SHOTS, f"after-full-screen-{name}.png") if SHOTS else None
            seen = self.watch_show(program, place, shot)
            if seen["drawn"]:
                break
        print(f"[{name}] after full-screen: drawn on top at show {show + 1}", file=sys.stderr)
        self.assertTrue(seen["drawn"], f"the show at {place} was not drawn on top: {seen}")
        ticker, order = seen["ticker"], seen["order"]
        if ticker and int(ticker.id) in order:
            self.assertGreater(order.index(int(ticker.id)), order.index(int(screen.id)),
                               "the ticker is below the window that left full-screen")


if __name__ == "__main__":
    unittest.main()
