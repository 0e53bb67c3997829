"""Started where it cannot show a window: one line that says what is missing, exit code 1."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import NO_SESSION_BUS, PROGRAM


def dead_display(folder):
    """A display where no X server answers: a socket in that folder that nothing listens on. (The
    number of a server that has just ended may be taken at once by a test running beside this.)"""
    return os.path.join(folder, "X") + ":0"


class NoDisplayTest(unittest.TestCase):
    def folder(self):
        folder = tempfile.mkdtemp(prefix="tarvoni-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def run_program(self, **variables):
        folder = self.folder()
        with open(os.path.join(folder, "Tarvoni.txt"), "wb") as file:
            file.write(b"Egy\n")
        env = dict(os.environ, XDG_RUNTIME_DIR=folder, **NO_SESSION_BUS)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env.update(variables)
        return subprocess.run([os.path.abspath(PROGRAM)], cwd=folder, env=env,
                              capture_output=True, text=True, timeout=60)

    def test_each_missing_window_system_gives_one_line_that_names_the_cure_and_exit_code_1(self):
        cases = {
            "a Wayland session without XWayland": (
                {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland"},
                ["XWayland", "DISPLAY is unset"]),
            "no display at all": ({}, ["X server", "DISPLAY is unset"]),
            "a display that cannot be opened": (
                {"DISPLAY": dead_display(self.folder())}, ["cannot open the X display", "DISPLAY"]),
        }
        for case, (variables, words) in cases.items():
            with self.subTest(case):
                result = self.run_program(**variables)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                for word in words:
                    self.assertIn(word, lines[0])
                self.assertEqual(result.stdout, "")

    def test_a_window_system_that_fails_for_another_reason_keeps_qts_own_messages(self):
        # The display is tried only once Qt has failed: any other failure is Qt's to explain.
        result = self.run_program(QT_QPA_PLATFORM="no-such-platform",
                                  DISPLAY=dead_display(self.folder()))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no-such-platform", result.stderr)
        self.assertNotIn("cannot open the X display", result.stderr)


if __name__ == "__main__":
    unittest.main()
