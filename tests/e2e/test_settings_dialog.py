import os
import subprocess
import time
import unittest

from harness import (SCREEN_HEIGHT, SCREEN_WIDTH, UNDER_WINE, ProgramTest, visible_spans,
                     wait_until)

DIALOG = " Beállítások..."
CHOOSER = "Betűtípus"
PICKER = "Betűszín"


class SettingsDialogTest(ProgramTest):
    def open_dialog(self, program):
        self.ticker(program)
        return program.open_settings()

    def test_opens_at_its_stored_place_with_its_caption(self):
        program = self.start()
        ticker, dialog = self.open_dialog(program)
        x, y, width, height = dialog.geometry()
        if UNDER_WINE:
            # Wine's windows stand where Windows puts them; the window manager's frame takes
            # the place of Windows' own, whose borders differ by a few pixels.
            frame_x, frame_y = dialog.frame_origin()
            self.assertLessEqual(abs(frame_x - 195), 4, dialog.frame_origin())
            self.assertLessEqual(abs(frame_y - 160), 4, dialog.frame_origin())
        elif getattr(self.server, "places_windows_itself", False):
            # There what can be checked is that the dialog stands free over the desktop.
            with self.subTest("stored place"):
                self.skipTest(f"{self.WINDOW_MANAGER} places and centres every X11 window itself, "
                              "taking no place that a program gives one")
            self.assertEqual(self.server.view(dialog.id)["type"], "floating_con", "it is tiled")
            self.assertTrue(program.has_keyboard(dialog), "the dialog has no keyboard")
        else:
            self.assertEqual((x, y), (195, 160))
        self.assertTrue(0 <= x and x + width <= SCREEN_WIDTH and 0 <= y
                        and y + height <= SCREEN_HEIGHT, f"off the screen: {dialog.geometry()}")
        self.assertEqual((width, height), (250, 298))
        # The dialog's activation gives the ticker the font's height; under wine the X window
        # follows a moment after the dialog is seen.
        self.assertTrue(wait_until(lambda: ticker.geometry()[3] == 23, 5),
                        f"the ticker did not take the font's height: {ticker.geometry()}")
        program.screenshot(os.path.join(os.environ.get("TARVONI_SHOTS", program.folder),
                                        "settings-dialog.png"))

    def test_typed_times_apply_on_enter(self):
        program = self.start()
        ticker, _ = self.open_dialog(program)
        # Tab order: OK, Exit, Edit2, Edit3, font button, Edit1, Edit4.
        # Hidden 3 s and visible 2 s, each without spread.
        program.key("Tab", "Tab", "ctrl+a")
        program.type("0")  # WaitSpread
        program.key("Tab", "ctrl+a")
        program.type("0")  # ShowSpread
        program.key("Tab", "Tab", "ctrl+a")
        program.type("3")  # WaitMin
        program.key("Tab", "ctrl+a")
        program.type("2")  # ShowMin
        program.key("Return")
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3), "Enter did not apply")
        spans = visible_spans(ticker, 3, 30)  # the old draw may stay up to 11 s
        self.assertGreaterEqual(len(spans), 3, spans)
        # The first visible period after the dialog is the old draw; the later ones are 2 s.
        for span in spans[1:]:
            self.assertAlmostEqual(span, 2.0, delta=0.35)

    def test_closing_gives_the_keyboard_back_to_the_ticker(self):
        program = self.start()
        ticker, _ = self.open_dialog(program)
        program.key("Return")  # OK
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3))
        self.assertTrue(ticker.visible(), "the ticker stays for a full visible time after OK")
        self.assertTrue(program.wait_for_keyboard(ticker), "the ticker did not get the keyboard")
        program.key("F2")
        self.assertIsNotNone(program.wait_for_window(DIALOG), "F2 again opened nothing")

    def test_bad_number_shows_the_error_and_keeps_the_dialog_open(self):
        program = self.start()
        self.open_dialog(program)
        program.key("Tab", "Tab", "Tab", "ctrl+a")
        program.type("abc")
        program.key("Return")
        self.dismiss_error_box(program)
        self.assertTrue(program.windows(DIALOG), "the dialog stays open")

    def test_after_the_error_box_the_keyboard_is_back_in_the_box_that_failed(self):
        program = self.start()
        self.open_dialog(program)
        program.key("Tab", "Tab", "Tab", "ctrl+a")  # Edit3
        program.type("abc")
        program.key("Return")
        self.dismiss_error_box(program)
        # Only in the box that failed do these keys make every box convert.
        program.key("ctrl+a")
        program.type("0")
        program.key("Return")
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3),
                        "the keys did not reach the box that failed")

    def dismiss_error_box(self, program):
        """Waits for the error box over the dialog (titled like the ticker, sized unlike it),
        dismisses it with Enter and waits until the dialog has the keyboard again."""
        box = wait_until(lambda: [w for w in program.windows("Tarvoni")
                                  if w.geometry()[2] != 391 and w.geometry()[3] != 23], 3)
        self.assertTrue(box, "no error box")
        program.key("Return")
        self.assertTrue(wait_until(lambda: not box[0].visible(), 3), "the error box stayed")
        self.wait_for_keyboard_in_dialog(program)

    def wait_for_keyboard_in_dialog(self, program):
        self.assertTrue(program.wait_for_keyboard(program.windows(DIALOG)[0]),
                        "the dialog did not get the keyboard back: it is in %r"
                        % program.server.focused_window())

    def test_font_chooser_works_from_the_keyboard(self):
        program = self.start(b"Egy\n")
        ticker = self.ticker(program)
        # From the first hide on the ticker shows its only message.
        self.assertTrue(wait_until(lambda: not ticker.visible(), 3))
        self.assertTrue(wait_until(ticker.visible, 12))
        program.open_settings()
        program.key("Return")  # OK with the ticker's own font
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3))
        # OK gives the ticker the label's height back; under wine its X window follows a moment
        # after the dialog has gone, so each size below is waited for.
        self.assertTrue(wait_until(lambda: ticker.geometry()[3] == 21, 3), ticker.geometry())
        untouched = ticker.geometry()[2:]

        program.open_settings()
        program.key("Tab", "Tab", "Tab", "Tab", "space")  # from OK to the font button
        chooser = program.wait_for_window(CHOOSER)
        self.assertIsNotNone(chooser, "the font button opened no chooser")
        size = chooser.geometry()[2:]
        program.key("Escape")
        self.assertTrue(wait_until(lambda: not program.windows(CHOOSER), 3),
                        "Esc left the chooser open")
        self.assertTrue(program.windows(DIALOG), "Esc in the chooser closed the dialog too")
        program.key("space")  # the font button has the keyboard again
        chooser = program.wait_for_window(CHOOSER)
        self.assertIsNotNone(chooser, "the chooser did not open again")
        self.assertEqual(chooser.geometry()[2:], size, "the chooser came back without its panel")
        time.sleep(0.3)
        program.screenshot(os.path.join(os.environ.get("TARVONI_SHOTS", program.folder),
                                        "font-chooser-after-esc.png"), chooser)
        program.key("Return")  # confirms the untouched choice
        self.assertTrue(wait_until(lambda: not program.windows(CHOOSER), 3),
                        "Enter left the chooser open")
        self.wait_for_keyboard_in_dialog(program)
        program.key("Tab", "Return")  # Enter in the next box presses OK
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3))
        wait_until(lambda: ticker.geometry()[2:] == untouched, 3)
        self.assertEqual(ticker.geometry()[2:], untouched, "the untouched chooser changed the font")

        program.open_settings()
        program.key("shift+Tab", "space")
        self.assertIsNotNone(program.wait_for_window(CHOOSER))
        program.key("Tab", "Tab")  # the size list
        program.type("24")
        program.key("Return")
        self.assertTrue(wait_until(lambda: not program.windows(CHOOSER), 3))
        self.wait_for_keyboard_in_dialog(program)
        self.assertEqual(ticker.geometry()[2], untouched[0], "the choice reaches the ticker only by OK")
        program.key("Tab", "Return")
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3))
        wait_until(lambda: ticker.geometry()[3] != 23, 3)  # the dialog's height has gone
        width, height = ticker.geometry()[2:]
        self.assertGreater(width, untouched[0])
        self.assertGreater(height, untouched[1])

    def test_colour_picker_opens_again_and_again_from_the_keyboard(self):
        program = self.start(b"Egy\n")
        ticker, _ = self.open_dialog(program)
        program.key("Tab", "Tab", "Tab", "Tab", "space")  # from OK to the font button
        self.assertIsNotNone(program.wait_for_window(CHOOSER), "the font button opened no chooser")
        program.key("shift+Tab", "shift+Tab", "shift+Tab")  # back past Mégse and Rendben
        # Each opening starts from the colour button, where the last one gave the keyboard back.
        for closing in ("Escape", "Return", "Escape"):
            program.key("space")
            self.assertIsNotNone(program.wait_for_window(PICKER), "the colour button opened no picker")
            program.key(closing)
            self.assertTrue(wait_until(lambda: not program.windows(PICKER), 3),
                            f"{closing} left the colour picker open")
            self.assertTrue(program.windows(CHOOSER), f"{closing} in the picker closed the chooser")
        program.key("space")
        self.assertIsNotNone(program.wait_for_window(PICKER), "the colour button opened no picker")
        program.key("alt+h", "ctrl+a")  # the HTML box
        program.type("#ff0000")
        program.key("Return")
        self.assertTrue(wait_until(lambda: not program.windows(PICKER), 3))
        program.key("Tab", "space")  # Rendben, after the colour button
        self.assertTrue(wait_until(lambda: not program.windows(CHOOSER), 3))
        program.key("Tab", "Return")  # Enter in the next box presses OK
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3))

        def red_text():
            if not ticker.visible():
                return False
            width, height = ticker.geometry()[2:]
            try:
                pixels = ticker.pixels(0, 0, width, height)
            except subprocess.CalledProcessError:  # hidden as it was read
                return False
            return any(red > 150 and green < 80 and blue < 80
                       for row in pixels for red, green, blue in row)
        self.assertTrue(wait_until(red_text, 15), "the picked colour did not reach the ticker")

    def test_exit_ends_the_program_with_exit_code_0(self):
        for press_exit in ("keyboard", "mouse"):
            with self.subTest(press_exit):
                program = self.start()
                _, dialog = self.open_dialog(program)
                if press_exit == "keyboard":
                    program.key("Tab", "Return")  # Exit is second in the tab order
                else:
                    program.click_exit(dialog)
                self.assertEqual(program.wait_exit(), 0)
                program.stop()


if __name__ == "__main__":
    unittest.main()
