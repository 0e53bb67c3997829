import os
import time
import unittest

from harness import ProgramTest, wait_until

DIALOG = " Beállítások..."


class SettingsDialogTest(ProgramTest):
    def open_dialog(self, program):
        ticker = self.ticker(program)
        program.key("F2")
        dialog = program.wait_for_window(DIALOG)
        self.assertIsNotNone(dialog, "F2 opened no dialog")
        return ticker, dialog

    def visible_spans(self, ticker, count, timeout):
        """Durations of the next `count` complete visible periods of the ticker window."""
        spans, shown_at, was_visible = [], None, ticker.visible()
        deadline = time.monotonic() + timeout
        while len(spans) < count and time.monotonic() < deadline:
            visible = ticker.visible()
            now = time.monotonic()
            if visible and not was_visible:
                shown_at = now
            elif was_visible and not visible and shown_at is not None:
                spans.append(now - shown_at)
            was_visible = visible
            time.sleep(0.02)
        return spans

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
        spans = self.visible_spans(ticker, 3, 20)
        self.assertGreaterEqual(len(spans), 3, spans)
        # The first visible period after the dialog is the old draw; the later ones are 2 s.
        for span in spans[1:]:
            self.assertAlmostEqual(span, 2.0, delta=0.35)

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
        program = self.start()
        self.open_dialog(program)
        program.key("Tab", "space")  # Exit is second in the tab order
        self.assertEqual(program.wait_exit(), 0)
        output = program.process.stdout.read().decode()
        self.assertNotIn("error", output.lower())


if __name__ == "__main__":
    unittest.main()
