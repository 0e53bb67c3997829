"""Strange message files, strange settings, the session ending, the display going away, and
nothing written to disk."""

import os
import random
import re
import signal
import subprocess
import tempfile
import time
import unittest

from harness import (SCREEN_WIDTH, STARTUP_SECONDS, UNDER_WINE, ProgramTest, visible_spans,
                     wait_until)

NORMAL = b"Egy\nKetto\nHarom\n"
MEMORY_SLACK_KB = 5 * 1024
IDLE_CPU_SECONDS = 0.3  # at most, over the few seconds that a check watches


def link_to_dev_zero(folder):
    os.symlink("/dev/zero", os.path.join(folder, "Tarvoni.txt"))


def sparse_gigabyte(folder):
    with open(os.path.join(folder, "Tarvoni.txt"), "wb") as file:
        file.truncate(1 << 30)


def folder_instead(folder):
    os.mkdir(os.path.join(folder, "Tarvoni.txt"))


def named_pipe_instead(folder):
    os.mkfifo(os.path.join(folder, "Tarvoni.txt"))


def random_bytes(folder):
    with open(os.path.join(folder, "Tarvoni.txt"), "wb") as file:
        file.write(random.Random(7).randbytes(64 * 1024))


def long_lines(folder):
    with open(os.path.join(folder, "Tarvoni.txt"), "wb") as file:
        file.write((b"x" * 300 + b"\n") * 1000)


class StrangeMessageFileTest(ProgramTest):
    def settled_memory(self, program):
        time.sleep(2)
        return program.resident_kilobytes()

    def test_each_file_gives_a_cycling_ticker_or_an_error_box_within_normal_memory(self):
        normal = self.start(NORMAL)
        self.ticker(normal)
        normal_memory = self.settled_memory(normal)
        normal.stop()
        setups = [link_to_dev_zero, sparse_gigabyte, folder_instead, named_pipe_instead,
                  random_bytes, long_lines]
        unopenable = [folder_instead, named_pipe_instead]
        if UNDER_WINE:
            # A Unix named pipe is nothing that a Windows program finds in a folder, and wine
            # opens no link to a Unix device: the program says it cannot open the file, as it
            # does for any file it cannot open.
            setups.remove(named_pipe_instead)
            unopenable.append(link_to_dev_zero)
        for setup in setups:
            with self.subTest(setup.__name__):
                program = self.start(messages=None, setup=setup)
                try:
                    self.check_cycling_or_error_box(program, setup in unopenable, normal_memory)
                finally:
                    program.stop()  # a failed case leaves no program behind for the next one

    def check_cycling_or_error_box(self, program, unopenable, normal_memory):
        # No file may hold up the start: 2 s at most, more only for wine's own start.
        window = program.wait_for_window("Tarvoni", timeout=STARTUP_SECONDS if UNDER_WINE else 2)
        self.assertIsNotNone(window, "neither the ticker nor an error box in time")
        if self.first_place(window, program) == (192, 500, 391, 19):
            self.assertFalse(unopenable, "a ticker for a file that cannot be opened")
            self.assertIsNotNone(self.server.map_watch.first_show_seconds(window.id, 3),
                                 "not cycling")
            self.assertTrue(wait_until(window.visible, 12), "never came back")
        else:
            self.assertTrue(unopenable, "an error box for a readable file")
        self.assertIsNone(program.process.poll(), "the program ended")
        self.assertLess(self.settled_memory(program), normal_memory + MEMORY_SLACK_KB)


HUNGARIAN = "árvíztűrő tükörfúrógép "
CUT_INSIDE_A_CHARACTER = ("BBB" + HUNGARIAN * 10).encode()  # 323 bytes; byte 300 begins "ű"


class LongUtf8LineTest(ProgramTest):
    """A UTF-8 line longer than 300 bytes is stored in 300-byte pieces; each piece must read as
    UTF-8 even where the cut falls inside a character."""

    def cycling(self, messages):
        """The program showing its messages for 2 s of every 3 (with a shorter show timer, its
        tick while the ticker is up would show the next message right as it hides)."""
        program = self.start(messages)
        ticker, _ = program.open_settings()
        program.apply_settings(wait_min=3, wait_spread=0, show_min=2, show_spread=0)
        return program, ticker

    def next_show(self, program, ticker):
        """The width and the pixels of the ticker at its next show, caught while it stays up."""
        for _ in range(5):
            self.assertTrue(wait_until(lambda: not ticker.visible(), 15), "never hid")
            self.assertTrue(wait_until(ticker.visible, 15), "never came back")
            geometry = ticker.geometry()
            try:
                pixels = ticker.pixels(0, 0, geometry[2], geometry[3])
            except subprocess.CalledProcessError:  # hidden as it was read
                continue
            if ticker.visible() and ticker.geometry() == geometry:
                return geometry[2], pixels
        self.fail("the ticker never stayed up long enough to be read")

    @staticmethod
    def same_drawing(reference, width, pixels):
        """Equal widths, and equal pixels where the window fits on the screen: the part of a
        wider window beyond the screen's edge cannot be read back."""
        return reference[0] == width and (width > SCREEN_WIDTH or reference[1] == pixels)

    def drawn(self, text):
        """How the ticker draws text as a message of its own."""
        program, ticker = self.cycling(text.encode() + b"\n")
        shown = self.next_show(program, ticker)
        program.stop()
        return shown

    def test_both_pieces_of_a_line_cut_inside_a_character_are_drawn_as_their_utf8_text(self):
        # The cut character's two parts are dropped; everything else reads as written.
        expected = ["BBB" + HUNGARIAN * 9 + "árvízt", "rő tükörfúrógép "]
        references = {text: self.drawn(text) for text in expected}
        program, ticker = self.cycling(CUT_INSIDE_A_CHARACTER + b"\n")
        shots = os.environ.get("TARVONI_SHOTS", program.folder)
        seen = set()
        for show in range(40):
            if len(seen) == len(expected):
                break
            width, pixels = self.next_show(program, ticker)
            matches = [text for text, drawn in references.items()
                       if self.same_drawing(drawn, width, pixels)]
            if not matches:
                program.screenshot(os.path.join(shots, "long-utf8-line-wrong.png"), ticker)
            self.assertEqual(len(matches), 1, f"show {show}: {width} px wide, drawn as neither "
                             f"piece ({[drawn[0] for drawn in references.values()]} px)")
            if matches[0] not in seen:
                program.screenshot(os.path.join(shots, f"long-utf8-line-{len(seen)}.png"), ticker)
            seen.add(matches[0])
        self.assertEqual(seen, set(expected), "not every piece was shown")


class StrangeSettingsTest(ProgramTest):
    def applied(self, **settings):
        program = self.start()
        ticker, _ = program.open_settings()
        program.apply_settings(**settings)
        return program, ticker

    def assert_calm(self, program, seconds=4):
        used = program.cpu_seconds()
        time.sleep(seconds)
        self.assertIsNone(program.process.poll(), "the program ended")
        self.assertLess(program.cpu_seconds() - used, IDLE_CPU_SECONDS, "the program spins")

    def test_zero_hidden_time_ends_the_cycle_hidden(self):
        program, ticker = self.applied(wait_min=0, wait_spread=0, show_min=1, show_spread=0)
        self.assertTrue(wait_until(lambda: not ticker.visible(), 12))
        self.assert_calm(program)
        self.assertFalse(ticker.visible())

    def test_zero_visible_time_keeps_the_window_up_and_the_show_timer_moves_it(self):
        program, ticker = self.applied(wait_min=1, wait_spread=0, show_min=0, show_spread=0)
        # The next show step draws the visible time 0. It comes after the hide step of the
        # visible time drawn before, or, when the hidden time that Timer1 holds is the shorter,
        # while the window is still up, as a jump.
        place = ticker.geometry()[:2] if ticker.visible() else None
        self.assertTrue(wait_until(lambda: ticker.visible() and ticker.geometry()[:2] != place,
                                   25), "no show step came")
        # From then on no hide step comes, and Timer1, at most 10 s, moves the window.
        places, deadline = set(), time.monotonic() + 11
        while time.monotonic() < deadline:
            self.assertTrue(ticker.visible(), "a visible time of 0 never hides the window")
            places.add(ticker.geometry()[:2])
            time.sleep(0.1)
        self.assertGreaterEqual(len(places), 2, "Timer1 did not move the window")
        self.assert_calm(program, 2)

    def test_wrapping_visible_time_gives_704_milliseconds(self):
        program, ticker = self.applied(wait_min=3, wait_spread=0, show_min=4294968, show_spread=0)
        spans = visible_spans(ticker, 3, 20)
        self.assertEqual(len(spans), 3, spans)
        for span in spans[1:]:
            self.assertAlmostEqual(span, 0.704, delta=0.3)

    def test_negative_and_huge_times_never_spin(self):
        for settings in (dict(wait_min=1, wait_spread=0, show_min=-1, show_spread=-10),
                         dict(wait_min=2147483647, wait_spread=0, show_min=1, show_spread=0)):
            with self.subTest(**settings):
                program, _ = self.applied(**settings)
                self.assert_calm(program)
                program.stop()

    def test_negative_spread_draws_like_its_absolute_value(self):
        program, ticker = self.applied(wait_min=1, wait_spread=-10, show_min=1, show_spread=-1)
        spans = visible_spans(ticker, 4, 40)
        self.assertEqual(len(spans), 4, spans)
        for span in spans[1:]:
            self.assertAlmostEqual(span, 1.0, delta=0.35)


class SessionEndTest(ProgramTest):
    CASES = (("cycling", NORMAL), ("dialog open", NORMAL), ("error box open", None))

    def each_case(self, end_session):
        for name, messages in self.CASES:
            with self.subTest(name):
                program = self.start(messages)
                self.assertTrue(program.wait_for_window("Tarvoni"))
                if name == "dialog open":
                    program.open_settings()
                end_session(program, name)
                self.assertEqual(program.wait_exit(timeout=10), 0)
                program.stop()

    @unittest.skipIf(UNDER_WINE, "a Windows session ends with its own messages (next test)")
    def test_term_and_hangup_shut_down_in_order_with_exit_code_0(self):
        self.each_case(lambda program, name: program.process.send_signal(
            signal.SIGHUP if name == "dialog open" else signal.SIGTERM))

    @unittest.skipUnless(UNDER_WINE, "the end of a Windows session, tested under wine")
    def test_end_of_a_windows_session_shuts_down_with_exit_code_0(self):
        self.each_case(lambda program, name: subprocess.run(
            ["wineboot", "--end-session"], env=self.server.environment(), timeout=60,
            capture_output=True))

    def test_lost_display_ends_the_program_at_once(self):
        program = self.start()
        self.ticker(program)
        self.server.lose_display()
        self.assertIsNotNone(program.wait_exit(timeout=3), "still running without a display")


class NothingWrittenTest(ProgramTest):
    def test_opens_nothing_for_writing_and_creates_nothing_in_its_folder(self):
        trace = tempfile.NamedTemporaryFile(prefix="tarvoni-trace-", delete=False).name
        self.addCleanup(os.unlink, trace)
        self.server.give_to_user(trace)  # strace writes it as the program's user
        calls = "openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate"
        # Under wine, wine itself writes its prefix; there the folder alone is checked.
        tracer = [] if UNDER_WINE else ["strace", "-f", "-qq", "-e", f"trace={calls}", "-o", trace]
        program = self.start(wrapper=tracer)
        ticker = self.ticker(program, timeout=10)
        self.assertTrue(wait_until(lambda: not ticker.visible(), 5))
        program.open_settings()
        # Visible 2 s of every 3: time enough for the second F2 under strace's slowness.
        program.apply_settings(wait_min=3, wait_spread=0, show_min=2, show_spread=0)
        _, dialog = program.open_settings()
        program.click_exit(dialog)
        self.assertEqual(program.wait_exit(timeout=10), 0)
        self.assertEqual(sorted(os.listdir(program.folder)), ["Tarvoni.txt"])
        with open(trace) as file:
            writes = [line for line in file if self.is_write(line)]
        self.assertEqual(writes, [])

    @staticmethod
    def is_write(line):
        if "= -1" in line:
            return False  # a refused call changed nothing
        if re.search(r"\bopen(at)?\(", line):
            if '"/dev/null"' in line:
                return False
            return bool(re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", line))
        return bool(re.search(r"\b(creat|mkdir|mkdirat|rename\w*|unlink\w*|truncate)\(", line))


if __name__ == "__main__":
    unittest.main()
