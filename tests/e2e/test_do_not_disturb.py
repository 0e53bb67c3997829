"""Do Not Disturb: while the desktop's switch is on, the cycle's shows stay off the screen; the
start-up show, which the user asked for by starting the program, appears; once the switch is
off, the next show appears. Each switch on a session bus of its own: GNOME's setting (through
its settings service, dconf) and a notification server's Inhibited property (KDE Plasma and
others)."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import PROGRAM, SYSTEM_PYTHON, ProgramTest, wait_until

NOTIFICATION_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                   "notification_server.py")
MESSAGES = b"Egy\nKetto\nHarom\n"
# Long enough for three shows of one second with one second between them.
QUIET_SECONDS = 6


class SessionBus:
    """A desktop session's bus, with the session's own home and settings folders."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="tarvoni-session-")
        runtime = os.path.join(self.home, "run")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork",
                                        "--print-address"], env=self.env,
                                       stdout=subprocess.PIPE, text=True)
        address = self.daemon.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def launch(self, folder, env):
        """For Program: the program started in this session."""
        for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                     "DBUS_SESSION_BUS_ADDRESS"):
            env[name] = self.env[name]
        return [os.path.abspath(PROGRAM)], folder

    def stop(self):
        self.daemon.terminate()
        self.daemon.wait(timeout=10)
        self.daemon.stdout.close()
        shutil.rmtree(self.home, ignore_errors=True)


class GnomeSwitch:
    """GNOME's: notification banners turned off, as its Do Not Disturb switch does."""

    def __init__(self, bus):
        self.bus = bus

    def turn(self, on):
        subprocess.run(["gsettings", "set", "org.gnome.desktop.notifications", "show-banners",
                        "false" if on else "true"], env=self.bus.env, check=True, timeout=20)

    def stop(self):
        pass


class NotificationServerSwitch:
    """A notification server's Inhibited property, as KDE Plasma's sets it."""

    def __init__(self, bus):
        self.server = subprocess.Popen([SYSTEM_PYTHON, NOTIFICATION_SERVER], env=bus.env,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.server.stdout.readline().strip() != "ready":
            raise RuntimeError("the notification server did not start")

    def turn(self, on):
        self.server.stdin.write("on\n" if on else "off\n")
        self.server.stdin.flush()
        if self.server.stdout.readline().strip() != "done":
            raise RuntimeError("the notification server did not turn its switch")

    def stop(self):
        self.server.stdin.close()
        self.server.wait(timeout=10)
        self.server.stdout.close()


SWITCHES = {"GNOME": GnomeSwitch, "notification server": NotificationServerSwitch}


class DoNotDisturbTest(ProgramTest):
    def switched(self, kind):
        bus = SessionBus()
        self.addCleanup(bus.stop)
        switch = kind(bus)
        self.addCleanup(switch.stop)
        return bus, switch

    def test_no_show_while_the_switch_is_on_and_the_next_one_once_it_is_off(self):
        for name, kind in SWITCHES.items():
            with self.subTest(name):
                bus, switch = self.switched(kind)
                program = self.start(MESSAGES, launch=bus.launch)
                ticker = self.ticker(program)
                program.open_settings()
                program.apply_settings(wait_min=1, wait_spread=0, show_min=1, show_spread=0)
                watch = self.server.map_watch

                switch.turn(True)
                # A show that was up when the switch went on ends as usual.
                self.assertTrue(wait_until(lambda: not ticker.visible(), 15),
                                "the ticker never hid")
                shows = len(watch.program_maps(program.pid))
                self.assertIsNone(watch.next_program_map(program.pid, shows, QUIET_SECONDS),
                                  f"{name}: a show appeared while the switch was on")
                self.assertTrue(program.process.poll() is None, "the program ended")

                switch.turn(False)
                self.assertIsNotNone(watch.next_program_map(program.pid, shows, 15),
                                     f"{name}: no show once the switch was off")
                program.stop()

    def test_the_start_up_show_appears_while_the_switch_is_on(self):
        for name, kind in SWITCHES.items():
            with self.subTest(name):
                bus, switch = self.switched(kind)
                switch.turn(True)
                program = self.start(MESSAGES, launch=bus.launch)
                ticker = self.ticker(program)
                self.assertEqual(self.first_place(ticker, program), (192, 500, 391, 19))
                program.stop()


if __name__ == "__main__":
    unittest.main()
