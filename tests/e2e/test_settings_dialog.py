import os
import time
import unittest

from harness import ProgramTest, visible_spans, wait_until

DIALOG = " Beállítások..."


class SettingsDialogTest(ProgramTest):
    def open_dialog(self, program):
        self.ticker(program)
        return program.open_settings()

    def test_opens_at_its_stored_place_with_its_caption(self):
        program = self.start()
        ticker, dialog = self.open_dialog(program)
        x, y, width, height = dialog.geometry()
        self.assertEqual((x, y), (195, 160))
        self.assertEqual((width, height), (250, 298))
        self.assertEqual(ticker.geometry()[3], 23, "the ticker takes the font's height")
        program.screenshot(os.path.join(os.environ.get("TARVONI_SHOTS", program.folder),
                                        "settings-dialog.png"))

    def test_typed_times_apply_on_enter(self):
        program = self.start()
        self.open_dialog(program)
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
        ticker = program.windows("Tarvoni")[0]
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3), "Enter did not apply")
        spans = visible_spans(ticker, 3, 20)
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
        focus = program.server.run("xdotool", "getwindowfocus").strip()
        self.assertEqual(focus, ticker.id)
        program.key("F2")
        self.assertIsNotNone(program.wait_for_window(DIALOG, timeout=2), "F2 again opened nothing")

    def test_bad_number_shows_the_error_and_keeps_the_dialog_open(self):
        program = self.start()
        self.open_dialog(program)
        program.key("Tab", "Tab", "Tab", "ctrl+a")
        program.type("abc")
        program.key("Return")
        box = wait_until(lambda: program.windows("Tarvoni") and
                         [w for w in program.windows("Tarvoni") if w.geometry()[2] != 391
                          and w.geometry()[3] != 23], 3)
        self.assertTrue(box, "no error box")
        program.key("Return")
        self.assertTrue(wait_until(lambda: len(program.windows("Tarvoni")) == 1, 3))
        self.assertTrue(program.windows(DIALOG), "the dialog stays open")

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
