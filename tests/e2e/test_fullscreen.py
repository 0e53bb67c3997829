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


class FullScreenWindow:
    def __init__(self, server):
        self.server = server
        self.process = subprocess.Popen([SYSTEM_PYTHON, FULL_SCREEN_TARGET],
                                        env=server.environment(), stderr=subprocess.DEVNULL)
        ids = wait_until(lambda: server.run("xdotool", "search", "--onlyvisible", "--pid",
                                            str(self.process.pid), "--name", "Full screen",
                                            check=False).split(), 20)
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
    def watch_show(self, ticker, place, shot=None):
        """Looks at the screen where the show is, until the ticker hides. Returns whether the
        ticker was seen drawn there, whether anything but the white full-screen window was seen
        there, and the stacking order at the first look."""
        seen = {"drawn": False, "other": False, "order": None}

        def look():
            if not ticker.visible():
                return seen["order"] is not None
            if seen["order"] is None:
                seen["order"] = stacking(self.server)
            rows = self.server.pixels(*(ticker.geometry() or place))
            seen["drawn"] = seen["drawn"] or drawn_ticker(rows)
            other = sum(pixel != WHITE for row in rows for pixel in row)
            seen["other"] = seen["other"] or other > len(rows) * len(rows[0]) // 20
            if shot and not os.path.exists(shot):
                self.server.run("import", "-window", "root", shot)
            return False

        wait_until(look, 5, interval=0.05)
        return seen["drawn"], seen["other"], seen["order"] or []

    def test_no_show_over_a_focused_full_screen_window_and_on_top_again_after_it(self):
        if not self.server.window_manager:
            self.skipTest("without a window manager no window is full-screen")
        program = self.start(b"Egy\nKitartas es batorsag\nMinden nap egy kicsit jobban megy\n")
        ticker = self.ticker(program, timeout=15)
        program.open_settings()
        program.apply_settings(wait_min=1, wait_spread=0, show_min=1, show_spread=0)
        screen = FullScreenWindow(self.server)
        self.addCleanup(screen.stop)
        watch = self.server.map_watch

        seen, over, name = len(watch.maps(ticker.id)), 0, self.WINDOW_MANAGER
        for show in range(SHOWS):
            place = watch.next_map(ticker.id, seen + show, timeout=15)
            self.assertIsNotNone(place, "the ticker stopped showing")
            shot = os.path.join(SHOTS, f"under-full-screen-{name}.png") if SHOTS and not show \
                else None
            drawn, other, order = self.watch_show(ticker, place, shot)
            over += other
            self.assertTrue(screen.active(), "the ticker took the activation")
        print(f"\n[{name}] full-screen: {over} of {SHOWS} shows drawn over it", file=sys.stderr)
        self.assertEqual(over, 0, f"{over} of {SHOWS} shows were drawn over the full-screen window")

        screen.leave_full_screen()
        seen = len(watch.maps(ticker.id))
        place = watch.next_map(ticker.id, seen, timeout=15)
        self.assertIsNotNone(place, "the ticker stopped showing")
        shot = os.path.join(SHOTS, f"after-full-screen-{name}.png") if SHOTS else None
        drawn, other, order = self.watch_show(ticker, place, shot)
        print(f"[{name}] after full-screen: drawn {drawn}", file=sys.stderr)
        self.assertTrue(drawn, f"the next show at {place} was not drawn on top")
        if int(ticker.id) in order:
            self.assertGreater(order.index(int(ticker.id)), order.index(int(screen.id)),
                               "the ticker is below the window that left full-screen")


if __name__ == "__main__":
    unittest.main()
