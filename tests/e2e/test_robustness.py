"""Strange message files, strange settings, the session ending, the display going away, and
nothing written to disk."""

import os
import random
import re
import signal
import tempfile
import time
import unittest

from harness import ProgramTest, visible_spans, wait_until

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
        for setup in (link_to_dev_zero, sparse_gigabyte, folder_instead, named_pipe_instead,
                      random_bytes, long_lines):
            with self.subTest(setup.__name__):
                program = self.start(messages=None, setup=setup)
                window = program.wait_for_window("Tarvoni", timeout=2)
                self.assertIsNotNone(window, "neither the ticker nor an error box within 2 s")
                if self.first_place(window) == (192, 500, 391, 19):
                    self.assertTrue(wait_until(lambda: not window.visible(), 3), "not cycling")
                    self.assertTrue(wait_until(window.visible, 12), "never came back")
                else:
                    self.assertIn(setup, (folder_instead, named_pipe_instead),
                                  "an error box for a readable file")
                self.assertIsNone(program.process.poll(), "the program ended")
                self.assertLess(self.settled_memory(program), normal_memory + MEMORY_SLACK_KB)
                program.stop()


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
        self.assertTrue(wait_until(lambda: not ticker.visible(), 12))
        self.assertTrue(wait_until(ticker.visible, 3))
        places = set()
        for _ in range(30):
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
    def test_term_and_hangup_shut_down_in_order_with_exit_code_0(self):
        cases = (("cycling", signal.SIGTERM, NORMAL), ("dialog open", signal.SIGHUP, NORMAL),
                 ("error box open", signal.SIGTERM, None))
        for name, number, messages in cases:
            with self.subTest(name):
                program = self.start(messages)
                self.assertTrue(program.wait_for_window("Tarvoni"))
                if name == "dialog open":
                    program.open_settings()
                program.process.send_signal(number)
                self.assertEqual(program.wait_exit(), 0)
                program.stop()

    def test_lost_display_ends_the_program_at_once(self):
        program = self.start()
        self.ticker(program)
        self.server.process.kill()
        self.server.process.wait()
        self.assertIsNotNone(program.wait_exit(timeout=3), "still running without a display")


class NothingWrittenTest(ProgramTest):
    def test_opens_nothing_for_writing_and_creates_nothing_in_its_folder(self):
        trace = tempfile.NamedTemporaryFile(prefix="tarvoni-trace-", delete=False).name
        self.addCleanup(os.unlink, trace)
        calls = "openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate"
        program = self.start(wrapper=["strace", "-f", "-qq", "-e", f"trace={calls}", "-o", trace])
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
