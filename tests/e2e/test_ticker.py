import os
import shutil
import subprocess
import time
import unittest

from harness import (PROGRAM, STARTUP_SECONDS, UNDER_WINE, ProgramTest, SCREEN_HEIGHT,
                     SCREEN_WIDTH, wait_until)


class TickerTest(ProgramTest):
    def test_starts_at_its_stored_place_hides_after_a_second_and_comes_back_on_the_screen(self):
        program = self.start()
        ticker = self.ticker(program)
        self.assertEqual(self.first_place(ticker, program), (192, 500, 391, 19))
        if not UNDER_WINE and not getattr(self.server, "wayland", False):
            # On X11 the Wayland module stays closed, and the libraries that it would bring.
            with open(f"/proc/{program.pid}/maps") as maps:
                mapped = {os.path.basename(line.split()[-1]) for line in maps if "/" in line}
            self.assertEqual([name for name in mapped
                              if name.startswith(("libtarvoni-wayland", "libwayland-client"))], [])
        shown_for = self.server.map_watch.first_show_seconds(ticker.id, 10)
        self.assertIsNotNone(shown_for, "never hid")
        if UNDER_WINE:
            # wine maps the X window only once its own exchange with the window manager is done,
            # on a busy machine well after the program showed it; the hide comes at the
            # program's second all the same, so what holds is the end of the show.
            self.assertLess(shown_for, 1.6)
        else:
            self.assertAlmostEqual(shown_for, 1.0, delta=0.6)
        places = set()
        # A hidden time of 10 s with the show timer ticking on while visible: 40 s see two places.
        watch_until = time.monotonic() + 45
        while time.monotonic() < watch_until and len(places) < 3:
            info = ticker.info()
            if info and info[4]:
                x, y, width, height = info[:4]
                self.assertGreaterEqual(x, 0)
                self.assertLessEqual(x + width, SCREEN_WIDTH)
                self.assertGreaterEqual(y, 0)
                self.assertLessEqual(y + 2 * height, SCREEN_HEIGHT)
                places.add((x, y))
            time.sleep(0.05)
        self.assertGreaterEqual(len(places), 2, "the window did not come back at new places")

    def test_command_line_arguments_change_nothing(self):
        def red_stylesheet(folder):
            with open(os.path.join(folder, "x.qss"), "w") as file:
                file.write("QWidget { background: #ff0000; }\n")
        program = self.start(setup=red_stylesheet, arguments=(
            "-qwindowgeometry", "200x40+10+10", "-qwindowtitle", "Other", "-reverse",
            "-stylesheet", "x.qss", "-platform", "offscreen", "Tarvoni.txt"))
        ticker = self.ticker(program)
        self.assertEqual(self.first_place(ticker, program), (192, 500, 391, 19))
        # The start-up caption is narrower than the window; the rest is the window's own colour.
        self.assertNotEqual(program.pixel(ticker, 385, 9), (255, 0, 0))

    def shown_again(self, message):
        """The program and its ticker, once the ticker comes back after its first hide (its next
        map) with the only message of its file."""
        program = self.start(message + b"\n")
        ticker = self.ticker(program)
        self.assertIsNotNone(self.server.map_watch.next_program_map(program.pid, 1, 20),
                             "the ticker did not come back")
        return program, ticker

    def shown_width(self, message):
        program, ticker = self.shown_again(message)
        width = ticker.geometry()[2]
        program.stop()
        return width

    def shown_pixels(self, message):
        """The ticker's pixels, once its message is drawn (dark text on the grey window) and two
        looks agree."""
        program, ticker = self.shown_again(message)
        looks = []

        def drawn():
            try:
                width, height = ticker.geometry()[2:]
                looks.append(ticker.pixels(0, 0, width, height))
            except (subprocess.CalledProcessError, TypeError):  # hidden as it was read
                return None
            # Both the grey and the text: a window mapped but not yet painted reads all black.
            sums = [sum(colour) for row in looks[-1] for colour in row]
            steady = len(looks) > 1 and looks[-1] == looks[-2]
            return looks[-1] if steady and min(sums) < 200 and max(sums) > 600 else None
        pixels = wait_until(drawn, 15)
        program.stop()
        return pixels

    def test_a_windows_1250_file_shows_the_same_sentence_as_a_utf8_one(self):
        sentence = "Árvíztűrő tükörfúrógép"
        windows_1250 = self.shown_pixels(sentence.encode("cp1250"))
        self.assertIsNotNone(windows_1250, "the sentence was not drawn")
        self.assertEqual(windows_1250, self.shown_pixels(sentence.encode("utf-8")))

    def test_window_takes_the_width_of_its_message(self):
        self.assertLess(self.shown_width(b"Igen"), 80)
        long = b"Ez egy sokkal hosszabb mondat, amely messze tul er a kezdo szelessegen"
        self.assertGreater(self.shown_width(long), 391)

    def test_markup_in_a_message_is_shown_as_plain_characters(self):
        self.assertGreater(self.shown_width(b"<b>x</b>"), 5 * self.shown_width(b"x"))

    def test_f2_opens_a_modal_window_and_closing_it_resumes_the_cycle(self):
        program = self.start()
        ticker = self.ticker(program)
        # The start-up show takes the keyboard a moment after its map (a layer surface's only
        # after a click). The server has delivered the key when the key tool returns: with the
        # keyboard on the ticker before the key and still there then, F2 reached it and must open
        # the dialog; else the 1 s show ended as the key went out, and a click on a later show
        # gives the ticker the keyboard for F2.
        had = program.wait_for_keyboard(ticker, 1)
        program.key("F2")
        reached = had and program.has_keyboard(ticker)
        dialog = program.wait_for_window(" Beállítások...")
        if dialog is None and not reached:
            ticker, dialog = program.open_settings()
        self.assertIsNotNone(dialog, "F2 opened no dialog")
        time.sleep(1.5)
        self.assertTrue(ticker.visible(), "the cycle goes on while the dialog is open")
        program.key("alt+F4")
        self.assertTrue(wait_until(lambda: not dialog.visible(), 3), "the dialog did not close")
        self.assertTrue(ticker.visible())
        place = ticker.geometry()
        # The cycle's next step comes within its times (each up to 10 s): the hide, one visible
        # time after the resume, or, when the hidden time that Timer1 holds runs out first, a
        # jump to a new place; while the visible times drawn are the longer, jumps follow jumps.
        self.assertTrue(wait_until(lambda: not ticker.visible() or ticker.geometry() != place, 22),
                        "the cycle did not resume")
        self.assertIsNone(program.process.poll())

    def test_hovering_over_the_label_shows_its_hint_below_the_pointer_for_a_while(self):
        program = self.start()
        ticker, _ = program.open_settings()
        # Visible 5 s within a 6 s show timer: the window stays put while the tip is up.
        program.apply_settings(wait_min=6, wait_spread=0, show_min=5, show_spread=0)
        # The hide comes within the visible time drawn before (up to 10 s), or, when Timer1's
        # hidden time (up to 9 s) runs out first, 5 s after the jump that it brings.
        self.assertTrue(wait_until(lambda: not ticker.visible(), 20))
        self.assertTrue(wait_until(ticker.visible, 8))
        x, y = ticker.geometry()[:2]
        # Tool-tips come while the program is active: the user clicks the ticker, then rests on it.
        program.click(ticker, 3, 3)
        self.assertTrue(program.wait_for_keyboard(ticker), "a click gave the ticker no keyboard")
        self.server.move_to(x + 20, y + 8)
        hovered = time.monotonic()
        tips = wait_until(lambda: [w for w in program.windows(None, named=False) if w.id != ticker.id], 2)
        self.assertTrue(tips, "no tool-tip")
        self.assertGreater(time.monotonic() - hovered, 0.35, "the tool-tip came without a pause")
        tip_x, tip_y = tips[0].geometry()[:2]
        self.assertGreater(tip_y, y + 8, "the tool-tip stands below the pointer")
        shown = time.monotonic()
        self.assertTrue(wait_until(lambda: not tips[0].visible(), 4), "the tool-tip never went")
        self.assertAlmostEqual(time.monotonic() - shown, 2.5, delta=0.6)

    def test_a_program_file_named_in_capitals_gives_the_title_in_lower_case_after_its_first(self):
        original = os.environ["TARVONI_EXE"] if UNDER_WINE else PROGRAM

        def launch_copy(folder, env):
            copy = shutil.copy(original, os.path.join(folder, "ÁLLÍTÁS.EXE"))
            return (["wine", copy] if UNDER_WINE else [copy]), folder
        # A layer surface carries no title: there the error box shows the program's.
        messages = None if self.layer_shell() else b"Egy\nKetto\nHarom\n"
        program = self.start(messages, launch=launch_copy)
        self.assertIsNotNone(program.wait_for_window("Állítás", STARTUP_SECONDS),
                             f"no window titled Állítás: {[w.name() for w in program.windows()]}")

    def test_alt_f4_on_the_ticker_ends_the_program_with_exit_code_0(self):
        program = self.start()
        ticker = self.ticker(program)
        # The start-up show takes the keyboard a moment after its map (a layer surface's only
        # after a click). The server has delivered the key when the key tool returns: a key sent
        # with the keyboard on the ticker before it and still there then reached the ticker and
        # must end the program; one that went out as the 1 s show ended is tried again on a later
        # show, clicked for the keyboard.
        had = program.wait_for_keyboard(ticker, 1)
        for _ in range(5):
            if had:
                program.key("alt+F4")
                if program.has_keyboard(ticker) or program.wait_exit(1) is not None:
                    break
            program.give_keyboard(ticker)
            had = True
        self.assertEqual(program.wait_exit(), 0)

    def test_missing_message_file_shows_an_error_box_and_ends_with_exit_code_0(self):
        program = self.start(messages=None)
        box = program.wait_for_window("Tarvoni")
        self.assertIsNotNone(box, "no error box")
        self.assertNotEqual(box.geometry()[2:], (391, 19), "that is the ticker, not the box")
        self.assertIsNone(program.process.poll())
        self.assertTrue(program.wait_for_keyboard(box), "the error box has no keyboard")
        program.key("Return")
        self.assertEqual(program.wait_exit(), 0)
        self.assertFalse(os.path.exists(os.path.join(program.folder, "Tarvoni.txt")))

    def test_a_start_up_trace_is_written_in_order_only_when_asked_for(self):
        def traced(folder, env):
            env["TARVONI_STARTUP_TRACE"] = "trace.txt"
            return [os.path.abspath(PROGRAM)], folder
        program = self.start(launch=traced)
        trace = os.path.join(program.folder, "trace.txt")

        def steps():
            with open(trace) as file:
                return [line.rstrip("\n").split("\t") for line in file]
        # On Linux the font database is read on a thread of its own, from the application
        # object's making on; its step comes at any point after that.
        reader = [] if UNDER_WINE else ["font database read"]

        def done():
            names = [name for name, _ in steps()] if os.path.exists(trace) else []
            return all(name in names for name in ["first paint"] + reader)
        self.assertTrue(wait_until(done, STARTUP_SECONDS), "no first paint traced")
        names = [name for name, _ in steps()]
        main = [name for name in names if name not in reader]
        self.assertEqual(main[:2], ["entry routine", "window system chosen"])
        self.assertLess(main.index("form created Form1"), main.index("layout read TForm2"))
        self.assertEqual(main[-3:], ["form created Form2", "first show", "first paint"])
        for name in reader:
            self.assertLess(names.index("Qt application made"), names.index(name))
        times = [int(at) for _, at in steps()]
        self.assertEqual(times, sorted(times))

        untraced = self.start()
        self.ticker(untraced)
        self.assertEqual(os.listdir(untraced.folder), ["Tarvoni.txt"])


if __name__ == "__main__":
    unittest.main()
