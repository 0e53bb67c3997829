"""The ticker on a desktop of two monitors whose primary is not the one at the desktop's origin:
the primary stands right of the other one and lower. Run on the window manager that TARVONI_WM
names (a bare X server without it)."""

import os
import unittest

from harness import ProgramTest, TwoMonitorServer

SHOTS = os.environ.get("TARVONI_SHOTS")


def inside(place, monitor):
    x, y, width, height = place
    left, top, monitor_width, monitor_height = monitor
    return (left <= x and x + width <= left + monitor_width and top <= y
            and y + 2 * height <= top + monitor_height)


class PrimaryMonitorTest(ProgramTest):
    SERVER = TwoMonitorServer

    def test_start_up_place_and_every_show_are_on_the_primary_monitor(self):
        primary = TwoMonitorServer.PRIMARY_MONITOR
        program = self.start(b"Egy\nKitartas es batorsag\nMinden nap egy kicsit jobban megy\n")
        ticker = self.ticker(program, timeout=15)
        self.assertEqual(self.first_place(ticker), (primary[0] + 192, primary[1] + 500, 391, 19))
        program.open_settings()
        program.apply_settings(wait_min=1, wait_spread=0, show_min=1, show_spread=0)
        watch = self.server.map_watch
        seen = len(watch.maps(ticker.id))
        places = []
        for show in range(6):
            place = watch.next_map(ticker.id, seen + show, timeout=15)
            self.assertIsNotNone(place, "the ticker stopped showing")
            self.assertTrue(inside(place, primary), f"show {show} at {place}, not on {primary}")
            places.append(place[:2])
            if show == 2 and SHOTS:
                program.screenshot(os.path.join(SHOTS, "primary-of-two-monitors.png"))
        self.assertGreater(len(set(places)), 1, f"always the same place: {places}")


if __name__ == "__main__":
    unittest.main()
