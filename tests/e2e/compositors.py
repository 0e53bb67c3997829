"""Wayland desktops for the window tests, each with its X server (XWayland) for the program: the
same face as harness.XServer (X tools through run(), keys, clicks, the screen's pixels), with
input and pictures going through the compositor as a person's would."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading

from harness import SCREEN_HEIGHT, SCREEN_WIDTH, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# The helpers use the GObject bindings of Debian's own interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"


def rows(pixels, width):
    """Hex of red, green, blue bytes as rows of (red, green, blue)."""
    raw = bytes.fromhex(pixels)
    colours = [tuple(raw[at:at + 3]) for at in range(0, len(raw), 3)]
    return [colours[at:at + width] for at in range(0, len(colours), width)]


class WaylandDesktop:
    """What the compositors share: a private runtime folder and home, the compositor's process
    group, and the session variables it hands to the programs it starts."""

    wayland = True

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="tarvoni-home-")
        self.runtime = tempfile.mkdtemp(prefix="tarvoni-wayland-")  # 0700, as a session's
        self.variables = {}
        self.group = None

    def started(self, command, env, timeout=60):
        """Runs the compositor, which runs REPORT_SESSION; waits for the variables it reports."""
        report = os.path.join(self.runtime, "session")
        env = dict(env, TARVONI_SESSION_REPORT=report)
        self.log = os.path.join(self.home, "compositor.log")
        with open(self.log, "w") as log:
            self.group = subprocess.Popen(command, env=env, stdout=log, stderr=log,
                                          start_new_session=True)
        if not wait_until(lambda: os.path.exists(report) or self.group.poll() is not None,
                          timeout, interval=0.1) or not os.path.exists(report):
            with open(self.log) as log:
                said = log.read()[-2000:]
            self.stop()
            raise RuntimeError(f"{command[0]} did not start its session:\n{said}")
        with open(report) as lines:
            self.variables = dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)
        self.display = self.variables["DISPLAY"]

    def base_environment(self):
        env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
                     "DBUS_SESSION_BUS_ADDRESS", "GDK_BACKEND"):
            env.pop(name, None)
        return env

    def session(self):
        """A program started in this session sees the Wayland display and XWayland."""
        session = {name: self.variables[name] for name in ("DISPLAY", "XAUTHORITY")
                   if name in self.variables}
        session["WAYLAND_DISPLAY"] = os.path.join(self.runtime, self.variables["WAYLAND_DISPLAY"])
        return session

    def tools(self):
        """What the compositor's own tools need besides the session."""
        return {}

    def environment(self):
        """For the tools and programs of this session; a GTK program is a Wayland one with
        GDK_BACKEND=wayland added."""
        return dict(self.base_environment(), **self.session(), **self.tools())

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.environment(), capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise RuntimeError(f"{command}: {result.stderr}")
        return result.stdout

    def painted(self, window, width, height):
        """What the program has drawn into its X window, as rows: XWayland keeps each window's
        own picture, whatever the compositor has shown of it yet. No rows once it has gone."""
        raw = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                             env=self.environment(), capture_output=True, timeout=20).stdout
        return rows(raw.hex(), width) if len(raw) == width * height * 3 else []

    def focused_window(self):
        """The X window that has the keyboard; not one when a Wayland window has it."""
        return self.run("xdotool", "getwindowfocus", check=False).strip()

    def stop(self):
        if self.group and self.group.poll() is None:
            os.killpg(self.group.pid, signal.SIGTERM)
            try:
                self.group.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.group.pid, signal.SIGKILL)
                self.group.wait(timeout=10)
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)


# Started by the compositor once its session is up: writes the variables the compositor gave
# it, then stays, since mutter ends with the program it started.
REPORT_SESSION = ('env > "$TARVONI_SESSION_REPORT.part" && '
                  'mv "$TARVONI_SESSION_REPORT.part" "$TARVONI_SESSION_REPORT" && '
                  'exec sleep infinity')


class MutterWayland(WaylandDesktop):
    """GNOME's compositor on a virtual monitor, with its own session bus, PipeWire for its screen
    casts, and a person at the keyboard and mouse through its remote desktop service."""

    window_manager = "mutter-wayland"

    def __init__(self):
        super().__init__()
        # A key held up by a busy machine must not repeat: typed text arrives as typed. GNOME's
        # own programs are told not to animate; mutter's own effects (a window grows and fades in
        # as it maps) are turned off by its debug switch: on a busy machine they take up the
        # whole of a 1 s show.
        settings = os.path.join(self.home, ".config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as keyfile:
            keyfile.write("[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n"
                          "[org/gnome/desktop/interface]\nenable-animations=false\n")
        # mutter and WirePlumber (which links a screen cast to its reader) each connect to
        # PipeWire once, as they start: without it, no screen cast all session. PipeWire's
        # socket appears before PipeWire answers on it, so a client's answer counts.
        script = ("pipewire & "
                  "until timeout 2 pw-cli info 0 >/dev/null 2>&1; do sleep 0.05; done; "
                  "wireplumber & "
                  "exec mutter --wayland --headless --sm-disable "
                  f"--virtual-monitor {SCREEN_WIDTH}x{SCREEN_HEIGHT} "
                  f"--wayland-display=tarvoni-wayland -- sh -c '{REPORT_SESSION}'")
        self.started(["dbus-run-session", "--", "sh", "-c", script],
                     dict(self.base_environment(), GSETTINGS_BACKEND="keyfile",
                          MUTTER_DEBUG_DISABLE_ANIMATIONS="1"))
        try:
            self.person = Helper("person", self.environment(), self.home, self.log)
            self.eyes = Helper("screen", self.environment(), self.home, self.log)
        except RuntimeError:
            self.stop()
            raise

    def tools(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.variables["DBUS_SESSION_BUS_ADDRESS"]}

    def hold_window_manager(self, held):
        """Stops mutter (SIGSTOP), as a busy machine may, or lets it go on; its X server and
        the rest of the session run on."""
        os.kill(self.mutter(), signal.SIGSTOP if held else signal.SIGCONT)

    def mutter(self):
        """mutter's process: the session's shell became it (exec)."""
        with open(f"/proc/{self.group.pid}/task/{self.group.pid}/children") as children:
            for pid in map(int, children.read().split()):
                with open(f"/proc/{pid}/comm") as name:
                    if name.read().strip() == "mutter":
                        return pid
        raise RuntimeError("mutter is not running")

    def key(self, *keys):
        self.person.ask(keys=list(keys))

    def type(self, text):
        self.person.ask(type=text)

    def click_at(self, x, y):
        self.person.ask(click=[x, y])

    def pixels(self, x, y, width, height, window="root"):
        assert window == "root", "only the whole screen can be read here"
        return rows(self.eyes.ask(pixels=[x, y, width, height]), width)

    def seen(self, geometry, since):
        """That rectangle of the screen in each picture since then: the screen cast sends a
        picture when mutter has drawn it, which on a busy machine may be after the window it
        shows has gone again."""
        x, y, width, height = geometry
        return [rows(pixels, width) for pixels in self.eyes.ask(seen=list(geometry), since=since)]

    def screenshot(self, path, since=None, index=-1):
        """The screen now, or as the picture of that index among those seen since then."""
        self.eyes.ask(screenshot=os.path.abspath(path), since=since, index=index)

    def stop(self):
        for helper in (getattr(self, "person", None), getattr(self, "eyes", None)):
            if helper:
                helper.stop()
        super().stop()


class Helper:
    """mutter_remote.py in one of its roles, asked one request at a time."""

    def __init__(self, role, env, folder, session_log):
        self.lock = threading.Lock()
        self.log, self.session_log = os.path.join(folder, f"{role}.log"), session_log
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(HERE, "mutter_remote.py"), role], env=env,
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True)
        if "ready" not in json.loads(self.process.stdout.readline() or "{}"):
            said = self.said()
            self.stop()
            raise RuntimeError(f"mutter's {role} service did not start: {said}")

    def said(self):
        """The end of what the helper wrote to its standard error, and of the session's log: the
        helper ends with its session."""
        with open(self.log) as log, open(self.session_log) as session:
            return f"{log.read()[-1000:]}\nsession: {session.read()[-2000:]}"

    def ask(self, **request):
        with self.lock:
            self.process.stdin.write(json.dumps(request) + "\n")
            self.process.stdin.flush()
            line = self.process.stdout.readline()
            answer = json.loads(line) if line else {"error": f"it ended: {self.said()}"}
        if "error" in answer:
            raise RuntimeError(f"{request}: {answer['error']}")
        return answer["value"]

    def stop(self):
        self.process.stdin.close()
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stdout.close()


COMPOSITORS = {"mutter-wayland": MutterWayland}


def start_desktop(name, tries=3):
    """The compositor's session with its services; a session whose services did not come up
    (the desktop's own start, not the program's) is started anew."""
    for attempt in range(tries):
        try:
            return COMPOSITORS[name]()
        except RuntimeError:
            if attempt == tries - 1:
                raise
