"""The ticker as a layer surface (sway, at scale 1 and 2): its places are counted
in the output's logical pixels, as the program's places are, and its text is drawn with the
output's own pixels, not blown up."""

import os
import signal
import sys

from compositors import log_seconds_since
from harness import ProgramTest, wait_until

MESSAGES = "Kitartás és bátorság\nMinden nap egy kicsit jobban megy\nEgy\n".encode()


class LayerSurfaceTest(ProgramTest):
    def setUp(self):
        super().setUp()
        if not self.layer_shell():
            self.skipTest("the ticker is a layer surface only on a compositor that offers them")

    def test_shows_land_inside_the_logical_output_and_are_drawn_at_its_scale(self):
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=30)
        scale, shows = self.server.scale, self.server.map_watch
        self.assertEqual(ticker.first_place(), (192, 500, 391, 19))
        self.assertEqual(shows.program_maps(program.pid)[0], (192, 500, 391, 19))
        rows = ticker.first_rows
        self.assertEqual((len(rows[0]) // 3, len(rows)), (391 * scale, 19 * scale))
        self.assertTrue(self.sharp(rows), "the text was drawn at one pixel for each logical one")
        # A steady cycle of 1 s shown, 1 s hidden: with the default times a hidden time shorter
        # than the visible one keeps the ticker up, jumping, for a long while, and a jump moves
        # the surface that is up instead of making a new one.
        program.open_settings()
        program.apply_settings(wait_min=2, wait_spread=0, show_min=1, show_spread=0)
        seen = len(shows.program_maps(program.pid))
        places = set()
        for show in range(seen, seen + 4):
            place = shows.next_program_map(program.pid, show, timeout=30)
            self.assertIsNotNone(place, f"the ticker stopped showing after {places}: "
                                        f"{shows.program_maps(program.pid)}")
            x, y, width, height = place
            self.assertTrue(0 <= x and x + width <= self.server.width and 0 <= y
                            and y + height <= self.server.height, f"off the output: {place}")
            seen = wait_until(lambda: ticker.look() == place or
                              not shows.shown(program.pid) and "gone", 10)
            self.assertIn(seen, (True, "gone"), f"the show at {place} was seen elsewhere")
            places.add(place[:2])
        print(f"\n[{self.WINDOW_MANAGER}] shows at {sorted(places)}", file=sys.stderr)
        self.assertGreaterEqual(len(places), 3, "the shows kept to the same place")

    def test_alt_f4_that_the_program_reads_after_its_show_has_run_out_ends_it(self):
        """A busy program may come to Alt+F4, pressed on the clicked ticker while it was up, only
        once the show's time has run out, and hide first: the key ends it all the same, as a
        window manager's close ends a program whose window has just hidden."""
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=30)
        program.open_settings()
        # 2 s shown within a 4 s show timer: no jump puts a show's hide off.
        program.apply_settings(wait_min=4, wait_spread=0, show_min=2, show_spread=0)
        shows = self.server.map_watch
        seen = len(shows.program_maps(program.pid))
        for _ in range(5):  # a busy machine may end a show before the click has the keyboard
            self.assertIsNotNone(shows.next_program_map(program.pid, seen, 30),
                                 "the ticker stopped showing")
            if self.alt_f4_held_past_the_show(program, ticker, show_seconds=2):
                break
            seen = len(shows.program_maps(program.pid))
        else:
            self.fail("a click gave the ticker no keyboard")
        self.assertEqual(program.wait_exit(15), 0, "Alt+F4 as the show ran out was lost")

    def alt_f4_held_past_the_show(self, program, ticker, show_seconds):
        """Clicks the show that is up; once it has the keyboard, holds the program still (SIGSTOP)
        until its hide has come due, presses Alt+F4, and lets it go on. Whether the key went out
        on a show that had the keyboard."""
        shows = self.server.map_watch
        drawn = wait_until(lambda: shows.drawn_at(program.pid), 5)
        if not (drawn and program.click(ticker, 3, 3) and program.wait_for_keyboard(ticker, 3)):
            return False
        os.kill(program.pid, signal.SIGSTOP)
        try:
            if not (ticker.visible() and program.has_keyboard(ticker)
                    and shows.drawn_at(program.pid) == drawn):
                return False
            # The show's hide timer was started before the show was first drawn: its hide is due
            # once that long has gone since, and the program comes to it and to the key together.
            self.assertTrue(wait_until(lambda: log_seconds_since(drawn) >= show_seconds,
                                       show_seconds + 1), "the clock of the log stood still")
            program.key("alt+F4")
            return True
        finally:
            os.kill(program.pid, signal.SIGCONT)

    @staticmethod
    def sharp(rows):
        """Whether some dark pixel has a light neighbour to its side: a picture blown up from one
        pixel to two has every pixel doubled."""
        for row in rows:
            pixels = [sum(row[at:at + 3]) for at in range(0, len(row), 3)]
            for at in range(0, len(pixels) - 1, 2):
                if abs(pixels[at] - pixels[at + 1]) > 3 * 120:
                    return True
        return False

    def test_the_tool_tip_comes_after_a_rest_on_the_clicked_ticker_below_the_pointer(self):
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=30)
        program.open_settings()
        # Visible 7 s within an 8 s show timer: the ticker stays put while the tip comes.
        program.apply_settings(wait_min=8, wait_spread=0, show_min=7, show_spread=0)
        # The hide comes within the visible time drawn before, or 7 s after a jump (up to 16 s).
        self.assertTrue(wait_until(lambda: not ticker.visible(), 22), "the ticker never hid")
        # The next show is due 8 s after the hide, under no pointer: no show reaches the bottom
        # row of the output. A busy compositor may draw it a while after the program asks.
        self.server.move_to(self.server.width - 1, self.server.height - 1)
        self.assertTrue(wait_until(ticker.visible, 30), "the ticker never came back")
        place = ticker.seen(10)
        self.assertIsNotNone(place, "the screen never showed the ticker that came back")
        tips = lambda: [window for window in program.windows(None, named=False)  # noqa: E731
                        if window.id != ticker.id and window.geometry()]
        self.server.move_to(place[0] + 6, place[1] + 6)
        self.assertFalse(wait_until(tips, 1.5), "a tip came while the program was not active")
        program.click(ticker, 3, 3)
        self.assertTrue(program.wait_for_keyboard(ticker), "a click gave the ticker no keyboard")
        self.server.move_to(place[0] + 9, place[1] + 6)
        tip = wait_until(tips, 3)
        self.assertTrue(tip, "no tool-tip after a rest on the ticker")
        # Below the pointer, on the output: where it would cross the output's right edge, Qt puts
        # it left of the pointer, its right edge 2 pixels before it.
        x, y, width = tip[0].geometry()[:3]
        pointer_x, pointer_y = place[0] + 9, place[1] + 6
        self.assertTrue(pointer_y < y <= pointer_y + 40 and x - 40 <= pointer_x <= x + width + 4
                        and x + width <= self.server.width,
                        f"the tip at {x}, {y} ({width} wide) is not just below the pointer at "
                        f"{pointer_x}, {pointer_y}")
