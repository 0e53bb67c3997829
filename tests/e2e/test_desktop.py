"""The ticker on a desktop where the user is working in another application: run on the window
manager that TARVONI_WM names (a bare X server without it)."""

import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from harness import (UNDER_WINE, MapWatch, ProgramTest, SCREEN_HEIGHT, SCREEN_WIDTH,
                     SYSTEM_PYTHON, drawn_ticker, stacking, wait_until)

DIALOG = " Beállítások..."
CHOOSER = "Betűtípus"
MESSAGES = b"Egy\nKitartas es batorsag\nMinden nap egy kicsit jobban megy minden\n"
TYPING_TARGET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "typing_target.py")
SHOTS = os.environ.get("TARVONI_SHOTS")
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x08, 0x10


def typed_text(length, seed=9):
    """Lower-case words that the keyboard of any layout types as they stand."""
    words, chosen = ["kitartas", "batorsag", "holnap", "minden", "jobb", "lesz", "igen"], []
    generator = random.Random(seed)
    while sum(len(word) + 1 for word in chosen) < length:
        chosen.append(generator.choice(words))
    return " ".join(chosen)[:length]


class Editor:
    """The user's work: a maximized GTK editor that holds the keyboard, or a terminal whose
    typed characters go straight to a file. On a Wayland desktop the GTK editor is a Wayland
    window, which X tools cannot see: it has no id, and says itself whether it has the keyboard."""

    # Places on the editor's title bar and page for a click, tried in turn (the ticker may be
    # at one of them).
    CLICKS = ((SCREEN_WIDTH // 4, 18), (3 * SCREEN_WIDTH // 4, 18), (SCREEN_WIDTH // 2, 300))
    START = 60  # seconds for GTK to come up on a busy machine (half a minute has been seen)

    def __init__(self, server, kind="gtk"):
        self.server = server
        handle, self.record = tempfile.mkstemp(prefix="tarvoni-typed-")
        os.close(handle)
        self.focus = self.record + ".focus"
        self.wayland = getattr(server, "wayland", False) and kind == "gtk"
        env = server.environment()
        command = ([SYSTEM_PYTHON, TYPING_TARGET, self.record] if kind == "gtk" else
                   ["xterm", "-T", "Typing target", "-maximized", "-e", "sh", "-c",
                    f"stty raw -echo; exec cat > '{self.record}'"])
        if self.wayland:
            env["GDK_BACKEND"] = "wayland"
            command.append(self.focus)
        self.process = subprocess.Popen(command, env=env, stderr=subprocess.DEVNULL)
        self.id = None
        if self.wayland:
            shown = wait_until(lambda: os.path.exists(self.focus), self.START)
        else:
            shown = wait_until(lambda: server.run("xdotool", "search", "--onlyvisible", "--pid",
                                                  str(self.process.pid), "--name",
                                                  "Typing target", check=False).split(),
                               self.START)
            self.id = shown and shown[0]
        if not shown:
            raise AssertionError("the editor never showed")

    def take_keyboard(self):
        """As the user clicking into it: through the window manager where there is one."""
        if self.wayland:
            # A layer surface may hold on to the keyboard through a click on a window (sway 1.7
            # keeps it there): the editor has it once the ticker has let it go too.
            layer = getattr(self.server, "layer_shell", False)
            for x, y in self.CLICKS:
                self.server.click_at(x, y)
                if wait_until(lambda: self.has_keyboard()
                              and not (layer and self.server.layer_keyboard()), 3):
                    return
            return
        command = "windowactivate" if self.server.window_manager else "windowfocus"
        self.server.run("xdotool", command, "--sync", self.id)

    def has_keyboard(self):
        if self.wayland:
            with open(self.focus) as focus:
                return focus.read() == "active"
        return self.server.focused_window() == self.id

    def text(self):
        with open(self.record) as record:
            return record.read()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        for path in (self.record, self.focus):
            if os.path.exists(path):
                os.unlink(path)


class Typist(threading.Thread):
    """Types into whatever window has the keyboard at 20 characters a second, as a person would,
    a few characters at a time."""

    RATE = 20
    CHUNK = 10

    def __init__(self, server, text):
        super().__init__(daemon=True)
        self.server, self.text = server, text

    def run(self):
        started = time.monotonic()
        for at in range(0, len(self.text), self.CHUNK):
            time.sleep(max(0.0, started + at / self.RATE - time.monotonic()))
            self.server.type(self.text[at:at + self.CHUNK])


class StateSpy:
    """Each value that a window's _NET_WM_STATE takes, as xprop reports it the moment it changes:
    the program's own at a show, the window manager's as it takes the window up or lets it go."""

    def __init__(self, server, window):
        self.values, self.changed = [], threading.Condition()
        self.process = subprocess.Popen(
            ["stdbuf", "-oL", "xprop", "-spy", "-id", window, "_NET_WM_STATE"],
            env=server.environment(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True)
        threading.Thread(target=self.read, daemon=True).start()
        if not self.changed_since(0, 10):
            raise RuntimeError("xprop reported no state")

    def read(self):
        for line in self.process.stdout:
            with self.changed:
                self.values.append(line.strip())
                self.changed.notify_all()

    def count(self):
        with self.changed:
            return len(self.values)

    def changed_since(self, count, timeout):
        with self.changed:
            return self.changed.wait_for(lambda: len(self.values) > count, timeout)

    def stop(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class DesktopTest(ProgramTest):
    # wine 8 maps a window shown without activation without the user time of 0 that tells an X
    # window manager to leave the keyboard where it is, and takes the keyboard when the window
    # manager offers it; Windows offers a window that maps no keyboard. Under wine, the window
    # manager therefore offers new windows none: what holds is that the program never asks for
    # the keyboard itself, and a click still gives it.
    KEYBOARD_TO_NEW_WINDOWS = not UNDER_WINE

    def start_with_editor(self):
        """The ticker started by the user, then the user back at work in the editor."""
        maps = MapWatch(self.server)
        self.addCleanup(maps.stop)
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=60)  # a busy desktop may start it slowly
        first = ticker.first_place() if self.layer_shell() else maps.first_map(ticker.id)
        self.assertEqual(first, (192, 500, 391, 19))
        editor = Editor(self.server)
        self.addCleanup(editor.stop)
        editor.take_keyboard()
        self.assertTrue(wait_until(editor.has_keyboard, 5), "the editor did not get the keyboard")
        return program, ticker, editor

    def skip_on_layer_shell(self, why):
        if self.layer_shell():
            self.skipTest(f"the ticker is a layer surface, no X window: {why}")

    def assert_not_managed(self, program):
        """A layer surface is no window of the window manager's: never tiled, never floated."""
        if self.layer_shell():
            tickers = [view for view in self.server.views()
                       if view[0] == program.pid and view[1] != DIALOG]
            self.assertEqual(tickers, [], "the compositor manages a window of the ticker")

    def watch_show(self, ticker, editor):
        """Follows one show while it lasts (a show step may move the ticker): it must be inside
        the screen and stacked above the editor."""
        def over():
            geometry = ticker.geometry() if ticker.visible() else None
            if geometry is None:
                return True
            x, y, width, height = geometry
            self.widths.add(width)
            self.assertTrue(0 <= x and x + width <= SCREEN_WIDTH and 0 <= y
                            and y + height <= SCREEN_HEIGHT, f"off the screen: {geometry}")
            # A Wayland editor is not among the X windows: there the pixels show the order.
            order = stacking(self.server) if editor.id else []
            if order and int(ticker.id) in order:
                self.assertGreater(order.index(int(ticker.id)), order.index(int(editor.id)),
                                   f"the ticker at {geometry} is below the editor")
            return False

        wait_until(over, 5, interval=0.05)

    def held_show(self, program, ticker):
        """Where pictures of the screen come late, a busy compositor may draw a 1 s show only
        after it has gone. So the program is held still (SIGSTOP) once the show is up and the
        program has painted its window; returns the show's place then, or None when the show
        ended first. The caller lets the program go on (SIGCONT)."""
        def painted():
            info = ticker.info()
            if not info or not info[4]:
                return "gone"
            rows = self.server.painted(ticker.id, *info[2:4])
            return bool(rows) and drawn_ticker(rows) and "painted"

        if wait_until(painted, 5) != "painted" or not self.hold(program, ticker):
            return None
        return ticker.geometry() if ticker.visible() else None

    def hold(self, program, ticker):
        """Holds the program still (SIGSTOP); under wine that is the Windows process that owns the
        ticker's window, not the wine command started. The caller lets it go on (release).
        False when no process could be named for the window, and nothing is held."""
        self.held = program.pid
        if UNDER_WINE:
            pid = self.server.run("xdotool", "getwindowpid", ticker.id, check=False).strip()
            self.held = int(pid) if pid.isdigit() else None
        if self.held:
            os.kill(self.held, signal.SIGSTOP)
        return bool(self.held)

    def release(self):
        if getattr(self, "held", None):
            os.kill(self.held, signal.SIGCONT)
            self.held = None

    def seen_drawn(self, geometry, since, ticker=None):
        """Whether a picture of the screen since then shows the ticker drawn at that place; waits
        for the compositor's pictures while the program is held. With a picture wanted for a
        person, the first such picture is kept. An X server's screen is read until it shows it."""
        if not hasattr(self.server, "seen"):
            # A compositing window manager draws the screen a moment after the window, and a
            # window manager may carry out the program's last move only after the hold.
            def drawn_where_it_is():
                place = ticker.geometry() if ticker and ticker.visible() else geometry
                return drawn_ticker(self.server.pixels(*place))

            seen = bool(wait_until(drawn_where_it_is, 10))
            if seen and self.shot_wanted:
                self.server.screenshot(self.shot_path())
                self.shot_taken = True
            return seen
        look_from = since

        def drawn():
            nonlocal look_from
            asked = time.monotonic()
            pictures = [drawn_ticker(rows) for rows in self.server.seen(geometry, look_from)]
            if any(pictures) and self.shot_wanted:
                self.server.screenshot(self.shot_path(), look_from, pictures.index(True))
                self.shot_taken = True
            look_from = asked
            return any(pictures)

        return bool(wait_until(drawn, 30, interval=0))

    def shot_path(self):
        return os.path.join(SHOTS, f"over-editor-{self.WINDOW_MANAGER}.png")

    def test_typing_into_another_application_loses_nothing_while_the_ticker_cycles(self):
        program, ticker, editor = self.start_with_editor()
        # One second visible, one second hidden: twenty shows in forty seconds of typing.
        program.open_settings()
        program.apply_settings(wait_min=1, wait_spread=0, show_min=1, show_spread=0)
        editor.take_keyboard()
        text = typed_text(800)
        typist = Typist(self.server, text)
        typist.start()
        shows = drawn = held = 0
        self.widths, self.shot_taken = set(), False
        while typist.is_alive():
            hidden_since = time.monotonic()
            visible = wait_until(lambda: ticker.visible() or not typist.is_alive(), 30)
            if not typist.is_alive():
                break
            self.assertTrue(visible, "the ticker stopped showing")
            # For a person to look at: a show over the editor, once drawn where pictures come late.
            self.shot_wanted = shows >= 3 and SHOTS and not self.shot_taken
            shows += 1
            # A 1 s show may end before a busy machine has looked at it: each show is held still
            # once painted, and must then be seen drawn on top of the editor.
            place = self.held_show(program, ticker)
            try:
                if place:
                    held += 1
                    drawn += self.seen_drawn(place, hidden_since, ticker)
                    self.assert_not_managed(program)
            finally:
                self.release()
            self.watch_show(ticker, editor)
        typist.join()
        # The last keys may still be on their way through a busy desktop.
        wait_until(lambda: editor.text() == text, 30)
        received = editor.text()
        lost = len(text) - len(received)
        print(f"\n[{self.WINDOW_MANAGER or 'no WM'}] shows: {shows}, held: {held}, "
              f"seen drawn: {drawn}, typed: {len(text)}, lost: {lost}", file=sys.stderr)
        self.assertGreaterEqual(shows, 8)
        # Each show held up and painted must be seen drawn on top.
        self.assertGreaterEqual(held, 5, "too few shows lasted until painted")
        self.assertEqual(drawn, held, "a show was not seen drawn on top of the editor")
        # OK fits the ticker to its label, which may still hold the start-up caption.
        self.assertLessEqual(len(self.widths), len(MESSAGES.splitlines()) + 1,
                             f"widths that fit no message: {sorted(self.widths)}")
        self.assertEqual(received, text, f"{lost} typed characters did not reach the editor")

    def test_a_show_stays_above_when_the_window_manager_comes_late_to_the_last_hide(self):
        """A busy window manager may come to a hide only after the program has set the states of
        its next show, and wipe them as it lets the hidden window go."""
        if not self.server.window_manager:
            self.skipTest("without a window manager no one keeps windows above")
        self.skip_on_layer_shell("no X window states to wipe; the layer keeps it above")
        maps = MapWatch(self.server)
        self.addCleanup(maps.stop)
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=60)
        program.open_settings()
        program.apply_settings(wait_min=1, wait_spread=0, show_min=5, show_spread=0)
        states = StateSpy(self.server, ticker.id)
        self.addCleanup(states.stop)
        self.assertTrue(wait_until(ticker.visible, 15), "the ticker never showed")
        shows = lambda: len(maps.maps(ticker.id))  # noqa: E731
        self.addCleanup(self.server.hold_window_manager, False)
        self.server.hold_window_manager(True)
        held_at, written = shows(), states.count()
        # The program hides, and at its next show sets that show's states.
        self.assertTrue(states.changed_since(written, 20), "the program never came to a show")
        self.server.hold_window_manager(False)
        self.assertTrue(wait_until(lambda: shows() > held_at, 20), "the next show never came")

        def above_in_this_show():
            state = self.server.run("xprop", "-id", ticker.id, "_NET_WM_STATE", check=False)
            if not ticker.visible() or shows() != held_at + 1:
                return "over"
            return "_NET_WM_STATE_ABOVE" in state and "above"

        self.assertEqual(wait_until(above_in_this_show, 4), "above",
                         f"the show after the late hide was not kept above: {states.values}")

    def test_f2_reaches_the_ticker_only_after_a_click_and_again_after_the_close_box(self):
        program, ticker, editor = self.start_with_editor()
        self.assertTrue(wait_until(ticker.visible, 15), "the ticker never showed")
        program.key("F2")
        self.assertIsNone(program.wait_for_window(DIALOG, timeout=1), "F2 went to the ticker")
        ticker, dialog = program.open_settings()
        self.close_with_close_box(program, dialog)
        self.assertTrue(wait_until(lambda: not program.windows(DIALOG), 3), "it did not close")
        # The dialog goes before the ticker has the keyboard back: the desktop moves it there a
        # moment later, and a key sent meanwhile reaches no window of the program.
        self.assertTrue(program.wait_for_keyboard(ticker), "the keyboard did not come back")
        program.key("F2")
        self.assertIsNotNone(program.wait_for_window(DIALOG), "F2 again opened nothing")

    def close_with_close_box(self, program, dialog):
        if hasattr(self.server, "close_window"):
            self.server.close_window(dialog)
        elif self.server.window_manager:
            self.server.run("wmctrl", "-i", "-c", dialog.id)
        else:
            program.key("alt+F4")  # no window manager, no close box: the key stands for it

    def test_dialog_asks_for_a_fixed_dialog_of_the_ticker_and_gets_it(self):
        if not self.server.window_manager:
            self.skipTest("without a window manager the dialog has no frame")
        self.skip_on_layer_shell("the dialog cannot belong to it as an X window does")
        program = self.start(MESSAGES)
        ticker, dialog = program.open_settings()
        hint = lambda name: self.server.run("xprop", "-id", dialog.id, name, check=False)
        self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG", hint("_NET_WM_WINDOW_TYPE"))
        # A Windows program's modal dialog disables its owner and tells the window manager
        # nothing: wine sets no modal state, and the dialog's owner is what says it belongs.
        if not UNDER_WINE:
            self.assertIn("_NET_WM_STATE_MODAL", hint("_NET_WM_STATE"))
        transient_for = hint("WM_TRANSIENT_FOR").split()[-1]
        self.assertEqual(int(transient_for, 16), int(ticker.id), "not a dialog of the ticker")
        motif = [int(value, 16) for value in hint("_MOTIF_WM_HINTS").split("=")[1].split(",")]
        self.assertFalse(motif[1] & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), motif)
        actions = wait_until(lambda: "CLOSE" in hint("_NET_WM_ALLOWED_ACTIONS")
                             and hint("_NET_WM_ALLOWED_ACTIONS"), 3)
        self.assertTrue(actions, "the window manager offers no close")
        print(f"\n[{self.WINDOW_MANAGER}] {actions.strip()}", file=sys.stderr)
        self.assertIn("program specified maximum size: 250 by 298", hint("WM_NORMAL_HINTS"))
        for offered in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn("_NET_WM_ACTION_" + offered, actions)
        if SHOTS:
            program.screenshot(os.path.join(SHOTS, f"dialog-{self.WINDOW_MANAGER}.png"))

    def test_the_ticker_allows_minimize_and_close_only(self):
        if not self.server.window_manager:
            self.skipTest("without a window manager no one offers window functions")
        self.skip_on_layer_shell("no window functions, no taskbar entry on this desktop")
        maps = MapWatch(self.server)
        self.addCleanup(maps.stop)
        program = self.start(MESSAGES)
        ticker = self.ticker(program, timeout=60)
        hint = lambda name: self.server.run("xprop", "-id", ticker.id, name, check=False)  # noqa: E731
        actions = wait_until(lambda: "CLOSE" in hint("_NET_WM_ALLOWED_ACTIONS")
                             and hint("_NET_WM_ALLOWED_ACTIONS"), 5)
        self.assertTrue(actions, f"the window manager offers no close: {hint('_MOTIF_WM_HINTS')}")
        print(f"\n[{self.WINDOW_MANAGER}] {actions.strip()}", file=sys.stderr)
        self.assertIn("_NET_WM_ACTION_MINIMIZE", actions)
        offered_never = ["MAXIMIZE_HORZ", "MAXIMIZE_VERT"]
        # wine writes the hints of a Windows window itself and always allows a move there, which
        # Windows takes from the system menu instead: Move is gone from that menu.
        if not UNDER_WINE:
            offered_never.append("MOVE")
        # mutter 43 as GNOME's Wayland compositor keeps resize for a window without decorations,
        # whatever its hints say; move and maximize it takes away.
        if not getattr(self.server, "wayland", False):
            offered_never.append("RESIZE")
        for offered in offered_never:
            self.assertNotIn("_NET_WM_ACTION_" + offered + ",", actions + ",")
        # Every show keeps them: after a hide and the next show the window allows the same.
        place = maps.next_map(ticker.id, 1, 30)
        self.assertIsNotNone(place, "the ticker did not come back")
        self.assertTrue(wait_until(lambda: hint("_NET_WM_ALLOWED_ACTIONS") == actions, 5),
                        f"the next show allows {hint('_NET_WM_ALLOWED_ACTIONS')}")

    def test_the_font_chooser_stands_above_the_settings_dialog(self):
        program = self.start(MESSAGES)
        ticker, dialog = program.open_settings()
        program.key("Tab", "Tab", "Tab", "Tab", "space")  # from OK to the font button
        chooser = program.wait_for_window(CHOOSER)
        self.assertIsNotNone(chooser, "the font button opened no chooser")

        def chooser_over_dialog():
            order, above, below = stacking(self.server), int(chooser.id), int(dialog.id)
            return above in order and below in order and order.index(above) > order.index(below)
        self.assertTrue(wait_until(chooser_over_dialog, 3),
                        f"the chooser is below the dialog: {stacking(self.server)}")
        self.assertTrue(program.wait_for_keyboard(chooser), "the chooser has no keyboard")
        if SHOTS:
            program.screenshot(os.path.join(SHOTS, f"chooser-{self.WINDOW_MANAGER}.png"))
        program.key("Escape")
        self.assertTrue(program.wait_for_keyboard(dialog), "Esc left the dialog without keyboard")

    def test_the_error_box_belongs_to_the_dialog_and_gives_it_the_keyboard_back(self):
        program = self.start(MESSAGES)
        ticker, dialog = program.open_settings()
        program.key("Tab", "Tab", "Tab", "ctrl+a")  # a bad number in the hidden spread
        program.type("abc")
        program.key("Return")
        boxes = wait_until(lambda: [window for window in program.windows("Tarvoni")
                                    if window.id != ticker.id], 5)
        self.assertTrue(boxes, "no error box")
        box = boxes[0]
        hint = lambda name: self.server.run("xprop", "-id", box.id, name, check=False)
        owner = hint("WM_TRANSIENT_FOR").split()[-1]
        self.assertTrue(owner.startswith("0x") and int(owner, 16) == int(dialog.id),
                        f"the error box belongs to {owner}, not to the dialog {int(dialog.id):#x}")
        if UNDER_WINE:
            # An owned window has no taskbar entry of its own.
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", hint("_NET_WM_STATE"))

        def box_over_dialog():
            order, above, below = stacking(self.server), int(box.id), int(dialog.id)
            return above in order and below in order and order.index(above) > order.index(below)
        self.assertTrue(wait_until(box_over_dialog, 3),
                        f"the error box is below the dialog: {stacking(self.server)}")
        self.assertTrue(program.wait_for_keyboard(box), "the error box has no keyboard")
        if SHOTS:
            program.screenshot(os.path.join(SHOTS, f"error-box-{self.WINDOW_MANAGER}.png"))
        program.key("Return")
        self.assertTrue(wait_until(lambda: not box.visible(), 3), "the error box stayed")
        self.assertTrue(program.wait_for_keyboard(dialog), "the dialog did not get the keyboard back")

    def test_a_key_press_takes_the_tool_tip_away(self):
        if getattr(self.server, "wayland", False):
            self.skipTest("the pointer of this desktop moves only with a click, and a click takes "
                          "a tip away by itself")
        program = self.start(MESSAGES)
        ticker, _ = program.open_settings()
        # Visible 7 s within an 8 s show timer: the window stays put while the tips come and go.
        program.apply_settings(wait_min=8, wait_spread=0, show_min=7, show_spread=0)
        # The hide comes within the visible time drawn before, or 7 s after a jump (up to 16 s).
        self.assertTrue(wait_until(lambda: not ticker.visible(), 22), "the ticker never hid")
        self.assertTrue(wait_until(ticker.visible, 12), "the ticker never came back")
        x, y = ticker.geometry()[:2]
        # Tips come while the program is active: the user clicks the ticker, then rests on it.
        program.click(ticker, 3, 3)
        self.assertTrue(program.wait_for_keyboard(ticker), "a click gave the ticker no keyboard")
        watch = self.server.map_watch
        for turn, key in enumerate(("shift", "Escape", "a")):
            with self.subTest(key):
                maps = len(watch.program_maps(program.pid))
                # A tip comes after a move: each turn rests at another place of the label.
                self.server.move_to(x + 6 + 3 * turn, y + 6)
                tip = watch.next_program_window(program.pid, maps, 3)
                self.assertIsNotNone(tip, "no tool-tip")
                program.key(key)
                gone = watch.unmap_time(tip[0], tip[1], 3)
                self.assertIsNotNone(gone, "the tool-tip stayed")
                # Left alone, a tip stays 2.5 s.
                self.assertLess(gone - tip[1], 1.8, f"the tool-tip stayed its time after {key}")

    def test_alt_f4_after_a_click_ends_the_program_with_exit_code_0(self):
        program, ticker, editor = self.start_with_editor()
        # On a Wayland desktop the click goes through the compositor, which a busy machine may
        # slow down past the end of the show: there the program is held still (SIGSTOP) once the
        # compositor shows the painted ticker, until Alt+F4 has gone out; the window manager
        # gives it the keyboard all the same and closes it once it runs again.
        # A layer surface asks for the keyboard itself at the click: that program runs on.
        hold = hasattr(self.server, "seen")
        self.shot_wanted = False
        for _ in range(5):  # the ticker may hide just as the click goes out
            self.assertTrue(wait_until(ticker.visible, 15), "the ticker never showed")
            since = time.monotonic()
            place = self.held_show(program, ticker) if hold else ticker.geometry()
            try:
                if place and (not hold or self.seen_drawn(place, since)):
                    program.click(ticker, 3, 3)
                    if not program.wait_for_keyboard(ticker, 10 if hold else 3):
                        continue
                    if hold:
                        program.key("alt+F4")
                        break
                    if self.key_while_held(program, ticker, "alt+F4"):
                        break
            finally:
                self.release()
        else:
            self.fail("a click gave the ticker no keyboard")
        self.assertEqual(program.wait_exit(15), 0)
        self.assertTrue(editor.process.poll() is None, "Alt+F4 reached the editor")

    def key_while_held(self, program, ticker, key):
        """Sends the key while the program is held still with the keyboard, so that the show
        cannot end between the look and the key, which would send it to the editor instead. The
        program has the keyboard already: held, it need not answer the window manager's offer."""
        held = self.hold(program, ticker)
        try:
            if not (held and ticker.visible() and program.has_keyboard(ticker)):
                return False
            program.key(key)
            return True
        finally:
            self.release()

if __name__ == "__main__":
    unittest.main()
