"""Wayland desktops for the window tests, each with its X server (XWayland) for the program: the
same face as harness.XServer (X tools through run(), keys, clicks, the screen's pixels), with
input and pictures going through the compositor as a person's would."""

import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from harness import PROGRAM, SCREEN_HEIGHT, SCREEN_WIDTH, MapWatch, wait_until, window_pixels

HERE = os.path.dirname(os.path.abspath(__file__))
# The helpers use the GObject bindings of Debian's own interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"


def rows(pixels, width):
    """Hex of red, green, blue bytes as rows of (red, green, blue)."""
    colours = colour_row(bytes.fromhex(pixels))
    return [colours[at:at + width] for at in range(0, len(colours), width)]


def colour_row(raw):
    """Red, green, blue bytes as one row of (red, green, blue)."""
    return [tuple(raw[at:at + 3]) for at in range(0, len(raw) - 2, 3)]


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
        try:
            painted = window_pixels(self.environment(), window, 0, 0, width, height)
        except subprocess.CalledProcessError:
            return []
        return painted if all(len(row) == width for row in painted) else []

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


# sway will not run as root: on a machine that runs the tests as root, the compositor and the
# programs it starts run as this ordinary user (scripts/install-deps.sh makes it).
DESKTOP_USER = "tarvoni-desktop"
INPUT_DEVICES = os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "tests", "input_devices")
# The ticker's background (Qt's window colour), by which its layer surface is found on the screen.
TICKER_BACKGROUND = (239, 239, 239)


def ppm_rows(raw):
    """A binary PPM picture (grim -t ppm) as width, height and its rows of bytes."""
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, largest value
        while raw[at:at + 1].isspace():
            at += 1
        end = at
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[at:end])
        at = end
    at += 1  # the one white-space character before the pixels
    width, height = int(fields[1]), int(fields[2])
    stride = width * 3
    return width, height, [raw[at + row * stride:at + (row + 1) * stride] for row in range(height)]


def colour_runs(row, colour, shortest):
    """The runs [left, right) of at least `shortest` pixels of that colour in a row of bytes."""
    pattern, pixel = bytes(colour) * shortest, bytes(colour)
    runs, at = [], row.find(pattern)
    while at >= 0:
        if at % 3:
            at = row.find(pattern, at + 1)
            continue
        end = at + len(pattern)
        while row[end:end + 3] == pixel:
            end += 3
        runs.append((at // 3, end // 3))
        at = row.find(pattern, end)
    return runs


def share_of(row, left, right, colour):
    """The share of the pixels [left, right) of a row of bytes that have that colour."""
    pixel, part = bytes(colour), row[left * 3:right * 3]
    return sum(part[at:at + 3] == pixel for at in range(0, len(part), 3)) / max(right - left, 1)


def background_boxes(rows, colour, shortest=8):
    """The bounding boxes x, y, width, height of the areas of that colour: found by runs of at
    least `shortest` pixels of it, and grown over the rows next to them where at least a tenth
    of the same columns have it (a line of text may break every run)."""
    seeds, band = [], []
    for y, row in enumerate(rows + [b""]):
        runs = colour_runs(row, colour, shortest)
        if runs:
            band += [(y, left, right) for left, right in runs]
            continue
        clusters = []
        for _, left, right in sorted(band, key=lambda run: run[1]):
            if clusters and left <= clusters[-1][1]:
                clusters[-1][1] = max(clusters[-1][1], right)
            else:
                clusters.append([left, right])
        for left, right in clusters:
            lines = [line for line, start, _ in band if left <= start < right]
            seeds.append((left, right, min(lines), max(lines)))
        band = []
    boxes = set()
    for left, right, top, bottom in seeds:
        while top > 0 and share_of(rows[top - 1], left, right, colour) >= 0.1:
            top -= 1
        while bottom + 1 < len(rows) and share_of(rows[bottom + 1], left, right, colour) >= 0.1:
            bottom += 1
        boxes.add((left, top, right - left, bottom - top + 1))
    return sorted(boxes)


# The id that stands for a program's layer-surface ticker where an X window's id would.
LAYER_SURFACE = "layer-surface-"


def layer_pid(window):
    """The process id of the program whose layer-surface ticker the id stands for, or None for an
    X window's id."""
    return int(window[len(LAYER_SURFACE):]) if str(window).startswith(LAYER_SURFACE) else None


class LayerTicker:
    """A program's ticker as a layer surface. No X window stands for it: whether it is up and
    where are read from the program's own requests to the compositor, as an X window's are asked
    of its X server; what it looks like is read from the screen, as a person sees it: a strip of
    its background colour one line of text high, with dark text in it."""

    def __init__(self, server, pid):
        self.server, self.pid = server, pid
        self.id = f"{LAYER_SURFACE}{pid}"
        self.first = self.first_rows = None

    def geometry(self):
        """Where it is, or where it was last once it has hidden, as an X window keeps its place
        while unmapped."""
        places = self.server.map_watch.program_maps(self.pid)
        return places[-1] if places else None

    def info(self):
        place = self.geometry()
        return (*place, self.visible()) if place else None

    def visible(self):
        return self.server.map_watch.shown(self.pid)

    def name(self):
        return "Tarvoni"

    def look(self):
        """Where the screen shows it now, or None; the rows of the first look are kept, at the
        output's own pixels."""
        place = self.server.find_ticker()
        if place and not self.first:
            self.first, self.first_rows = place, self.server.last_box
        return place

    def first_place(self):
        """Where the screen first showed it: a busy machine may end that show before a second
        look."""
        return self.first or wait_until(self.look, 10)

    def seen(self, timeout=5):
        """Its place on the screen once the screen shows it where the program put it (the part
        of a ticker wider than the output that is on it), or None when it hides first: the
        compositor draws a show a moment after the program asks for it."""
        def drawn():
            if not self.visible():
                return "hidden"
            place, (x, y, width, height) = self.look(), self.geometry()
            output = self.server
            on_output = (x, y, min(width, output.width - x), min(height, output.height - y))
            return place == on_output and place
        place = wait_until(drawn, timeout)
        return place if place != "hidden" else None

    def pixels(self, x, y, width, height):
        """That rectangle of it as the screen shows it, in rows of (red, green, blue), without
        what lies beyond the output's edge; a ticker that is not up raises as reading an unmapped
        X window does."""
        place = self.seen()
        if not place or x >= place[2] or y >= place[3]:
            raise subprocess.CalledProcessError(1, "grim", f"no ticker at {x}, {y} on the screen")
        width, height = min(width, place[2] - x), min(height, place[3] - y)
        scale, rows = self.server.scale, self.server.last_box
        return [[tuple(row[at:at + 3]) for at in range(3 * scale * x, 3 * scale * (x + width),
                                                      3 * scale)]
                for row in rows[scale * y:scale * (y + height):scale]]

    def screenshot(self, path):
        x, y, width, height = self.seen() or self.geometry()
        self.server.run("grim", "-g", f"{x},{y} {width}x{height}", os.path.abspath(path))

    def keyboard(self):
        return self.server.layer_keyboard()


LAYER_REQUEST = re.compile(r"-> zwlr_layer_surface_v1@\d+\.(set_margin|set_size)\((-?\d+), (-?\d+)"
                           r"(?:, (-?\d+), (-?\d+))?\)")
# Each line of a Wayland log begins with the moment of the message: [milliseconds.microseconds],
# the microseconds of the real clock cut to 32 bits.
LOG_TIME = re.compile(r"^\[\s*(\d+)\.(\d+)\]")
# That clock wraps every 71 minutes: the seconds between two of its moments are taken modulo this.
LOG_WRAP = 2 ** 32 / 1e6


def log_seconds(line):
    """The moment of a line of a Wayland log, in seconds on a clock that wraps every LOG_WRAP."""
    match = LOG_TIME.match(line)
    return (int(match[1]) + int(match[2]) / 1000) / 1000 if match else None


def log_seconds_since(moment):
    """The seconds from a moment of a Wayland log until now."""
    return (time.time_ns() // 1000 % 2 ** 32 / 1e6 - moment) % LOG_WRAP


def layer_shows(log):
    """The shows of the layer surface in a program's Wayland log (WAYLAND_DEBUG=client): each
    one's last place x, y, width, height, when it was asked for, when it was taken away (None
    while it is up) and when it was first drawn, its first buffer attached (None until then)."""
    shows, place, up = [], None, False
    for line in log.splitlines():
        if "zwlr_layer_shell_v1@" in line and ".get_layer_surface(" in line:
            place, up = [0, 0, 0, 0], True
            shows.append([place, log_seconds(line), None, None])
        elif "-> zwlr_layer_surface_v1@" in line and ".destroy()" in line:
            if up:
                shows[-1][2] = log_seconds(line)
            up = False
        elif up and shows[-1][3] is None and "-> wl_surface@" in line and ".attach(" in line:
            shows[-1][3] = log_seconds(line)
        elif place is not None and (match := LAYER_REQUEST.search(line)):
            if match[1] == "set_margin":
                place[1], place[0] = int(match[2]), int(match[5])
            else:
                place[2], place[3] = int(match[2]), int(match[3])
    # A surface counts from its first size on: the layer takes none before.
    return [(tuple(place), shown, hidden, drawn) for place, shown, hidden, drawn in shows
            if place[2]]


class LayerShowWatch:
    """The face of harness.MapWatch for the layer surface's shows, read from the program's own
    Wayland log, where the screen cannot show them; the maps of the programs' X windows (dialogs,
    boxes, tips) come from a MapWatch of XWayland."""

    def __init__(self, server):
        self.launched = {}
        self.windows = MapWatch(server)

    def shows(self, pid):
        program = self.launched.get(pid)
        if not program:
            return []
        with open(program.log, errors="replace") as log:
            return layer_shows(log.read())

    def program_maps(self, pid):
        return [place for place, _, _, _ in self.shows(pid)]

    def next_program_map(self, pid, after, timeout):
        found = wait_until(lambda: len(self.program_maps(pid)) > after, timeout, interval=0.05)
        return self.program_maps(pid)[after] if found else None

    def shown(self, pid):
        shows = self.shows(pid)
        return bool(shows) and shows[-1][2] is None

    def drawn_at(self, pid):
        """When the program first drew the layer surface that is up now, on the log's clock; None
        while none is up or it is not drawn yet."""
        shows = self.shows(pid)
        return shows[-1][3] if shows and shows[-1][2] is None else None

    def first_map(self, window, timeout=10, pid=None):
        pid_of_ticker = layer_pid(window)
        if pid_of_ticker is None:
            return self.windows.first_map(window, timeout, pid)
        return self.next_program_map(pid_of_ticker, 0, timeout)

    def first_show_seconds(self, window, timeout):
        """Seconds from the program's request for its first surface to its taking it away."""
        pid = layer_pid(window)
        if pid is None:
            return self.windows.first_show_seconds(window, timeout)
        ended = wait_until(lambda: self.shows(pid) and self.shows(pid)[0][2] is not None, timeout,
                           interval=0.05)
        if not ended:
            return None
        _, shown, hidden, _ = self.shows(pid)[0]
        return (hidden - shown) % LOG_WRAP

    def stop(self):
        self.windows.stop()


class InputDevices:
    """tests/e2e/InputDevices.cpp: a mouse and a keyboard plugged into the compositor's seat."""

    def __init__(self, env, width, height):
        self.process = subprocess.Popen([INPUT_DEVICES, str(width), str(height)], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            self.stop()
            raise RuntimeError("the virtual mouse and keyboard were not plugged in")
        self.lock = threading.Lock()

    def ask(self, request):
        with self.lock:
            self.process.stdin.write(request + "\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline().strip()
            if answer != "ok":
                raise RuntimeError(f"the mouse or keyboard did not take {request}: {answer}")

    def stop(self):
        if self.process.stdin:
            self.process.stdin.close()
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stdout.close()


# Alone, a modifier is pressed as its left key.
MODIFIER_KEYS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}


class LaunchedProgram:
    """A program that the compositor started (swaymsg exec): it has sway's XWayland display as
    a program of the session does. Its process id, exit code and output come through files."""

    def __init__(self, folder):
        self.folder = folder
        self.pid_file, self.code_file = (os.path.join(folder, name) for name in ("pid", "code"))
        self.log = os.path.join(folder, "output")
        if not wait_until(lambda: os.path.exists(self.pid_file) and os.path.getsize(self.pid_file),
                          20):
            raise RuntimeError("the compositor did not start the program")
        with open(self.pid_file) as file:
            self.pid = int(file.read())
        self.stdout = open(self.log, "rb")
        self.returncode = None

    def poll(self):
        if self.returncode is None and os.path.exists(self.code_file):
            with open(self.code_file) as file:
                text = file.read().strip()
            self.returncode = int(text) if text else None
        return self.returncode

    def wait(self, timeout=None):
        if wait_until(lambda: self.poll() is not None, timeout or 3600) is None:
            raise subprocess.TimeoutExpired("program", timeout)
        return self.returncode

    def kill(self):
        self.send_signal(signal.SIGKILL)

    def send_signal(self, number):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            pass


class Sway(WaylandDesktop):
    """sway 1.7 headless, with its XWayland, a mouse and keyboard that stay plugged in for a
    person's hands (InputDevices.cpp), and grim for the eyes."""

    window_manager = "sway"
    layer_shell = True
    # sway places and centres every X11 window itself: a place that the program gives one holds
    # on an X server of its own, not here.
    places_windows_itself = True

    def __init__(self, scale=1):
        super().__init__()
        self.scale = scale
        self.user = DESKTOP_USER if os.getuid() == 0 else None
        report = os.path.join(self.home, "report-session")
        with open(report, "w") as script:
            # XWayland lets in only its own user's programs; the tests' X tools run as root.
            if self.user:
                script.write("xhost +si:localuser:root >/dev/null\n")
            # sway runs on without it: nothing is left waiting.
            script.write(REPORT_SESSION.replace(" && exec sleep infinity", "") + "\n")
        config = os.path.join(self.home, "config")
        with open(config, "w") as file:
            # At any scale the output is SCREEN_WIDTH x SCREEN_HEIGHT logical pixels.
            file.write(f"output HEADLESS-1 resolution {SCREEN_WIDTH * scale}x"
                       f"{SCREEN_HEIGHT * scale} position 0 0 scale {scale}\n"
                       "default_border none\nfocus_follows_mouse no\n"
                       f"exec sh {report}\n")
        self.give_to_user(self.home, self.runtime)
        command = ["sway", "-c", config]
        if self.user:
            command = ["runuser", "-m", "-u", self.user, "--"] + command
        self.started(command, dict(self.base_environment(), WLR_BACKENDS="headless",
                                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman"))
        self.width, self.height = SCREEN_WIDTH, SCREEN_HEIGHT
        # sway may come to its output's settings only after the session has started: a program
        # started before would see another size and scale.
        if not wait_until(self.output_ready, 20, interval=0.1):
            said = self.run("swaymsg", "-t", "get_outputs", check=False)
            self.stop()
            raise RuntimeError(f"sway did not set up its output: {said}")
        self.map_watch = LayerShowWatch(self)
        self.launches = 0
        try:
            self.devices = InputDevices(self.environment(), self.width, self.height)
        except RuntimeError:
            self.stop()
            raise

    def output_ready(self):
        outputs = json.loads(self.run("swaymsg", "-t", "get_outputs", check=False) or "[]")
        return len(outputs) == 1 and outputs[0].get("scale") == self.scale and \
            outputs[0].get("rect", {}).get("width") == SCREEN_WIDTH

    def give_to_user(self, *paths):
        if not self.user:
            return
        for path in paths:
            subprocess.run(["chown", "-R", self.user, path], check=True)

    def tools(self):
        return {"SWAYSOCK": self.variables["SWAYSOCK"]}

    def start_program(self, command, cwd, env):
        """Starts the program through sway, with the variables of env that a test gave it."""
        self.launches += 1
        launch = os.path.join(self.home, f"launch-{self.launches}")
        os.makedirs(launch)
        open(os.path.join(launch, "output"), "w").close()
        given = {name: value for name, value in env.items()
                 if os.environ.get(name) != value or name.startswith(("TARVONI", "LANG", "LC_"))}
        # The requests of its Wayland connections on its output: where each show of the layer
        # surface went, for a test that cannot see it (under a full-screen window).
        given = dict(given, **self.session(), HOME=self.home, PATH=os.environ["PATH"],
                     WAYLAND_DEBUG="client")
        self.give_to_user(launch, cwd, env["XDG_RUNTIME_DIR"])
        assignments = " ".join(shlex.quote(f"{name}={value}") for name, value in given.items())
        script = os.path.join(launch, "start")
        with open(script, "w") as file:  # sway's own command line would split at each ";"
            file.write(f"cd {shlex.quote(cwd)} || exit\n"
                       f"env -i {assignments} {shlex.join(command)} > {launch}/output 2>&1 &\n"
                       f"echo $! > {launch}/pid\nwait $!\necho $? > {launch}/code\n")
        self.give_to_user(launch)
        self.run("swaymsg", "exec", f"sh {script}")
        program = LaunchedProgram(launch)
        self.map_watch.launched[program.pid] = program
        return program

    def views(self):
        """The process ids of the windows that sway manages (tiled or floating)."""
        tree = json.loads(self.run("swaymsg", "-t", "get_tree"))
        found, nodes = [], [tree]
        while nodes:
            node = nodes.pop()
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                found.append((node["pid"], node.get("name")))
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def seat_focus(self):
        seats = json.loads(self.run("swaymsg", "-t", "get_seats"))
        return seats[0].get("focus") if seats else None

    def layer_ticker(self, pid):
        """The ticker of the program with that process id, a layer surface here."""
        return LayerTicker(self, pid)

    def layer_keyboard(self):
        """Whether a layer surface has the keyboard: sway's seat then focuses no window of its own
        (a layer surface is none), and no X window of XWayland has it either."""
        return self.seat_focus() == 0 and self.focused_window() in ("", "1")

    def view(self, window):
        """sway's node of that X window (its type tells a floating one from a tiled one, its rect
        where it stands), or None."""
        nodes = [json.loads(self.run("swaymsg", "-t", "get_tree"))]
        while nodes:
            node = nodes.pop()
            if node.get("window") == int(window):
                return node
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def hold_window_manager(self, held):
        os.killpg(self.group.pid, signal.SIGSTOP if held else signal.SIGCONT)

    def lose_display(self):
        """sway crashes: its Wayland display and its XWayland go away under the programs."""
        os.kill(self.compositor(), signal.SIGKILL)
        wait_until(lambda: self.group.poll() is not None or not self.compositor(), 10)

    def compositor(self):
        """sway's process: the one started, or the child of runuser that runs it as the desktop's
        user; None once it has gone."""
        pids = [self.group.pid]
        for pid in list(pids):
            try:
                with open(f"/proc/{pid}/task/{pid}/children") as children:
                    pids += [int(child) for child in children.read().split()]
            except FileNotFoundError:
                return None
        for pid in pids:
            try:
                with open(f"/proc/{pid}/comm") as name:
                    if name.read().strip() == "sway":
                        return pid
            except FileNotFoundError:
                continue
        return None

    def key(self, *keys):
        """Keys by xdotool's names ("ctrl+a"), through the keyboard that stays plugged in."""
        for key in keys:
            *modifiers, name = key.split("+")
            if not modifiers and name in MODIFIER_KEYS:
                name = MODIFIER_KEYS[name]
            self.devices.ask(f"key {','.join(modifiers) or '-'} {name}")

    def type(self, text):
        self.devices.ask(f"type {text}")

    def click_at(self, x, y):
        for request in (f"move {x} {y}", "press", "release"):
            self.devices.ask(request)

    def move_to(self, x, y):
        self.devices.ask(f"move {x} {y}")

    def grab(self, x=0, y=0, width=None, height=None):
        width, height = width or self.width, height or self.height
        raw = subprocess.run(["grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-"],
                             env=self.environment(), capture_output=True, timeout=20).stdout
        return ppm_rows(raw) if raw else (0, 0, [])

    def pixels(self, x, y, width, height, window="root"):
        assert window == "root", "only the whole screen can be read here"
        _, _, lines = self.grab(x, y, width, height)
        return [colour_row(line) for line in lines]

    def find_ticker(self):
        """Where the ticker stands on the screen now (x, y, width, height), or None."""
        _, _, lines = self.grab()
        scale = self.scale
        for x, y, width, height in background_boxes(lines, TICKER_BACKGROUND, 8 * scale):
            place = (x // scale, y // scale, width // scale, height // scale)
            if 10 <= place[3] <= 60 and self.drawn(lines, x, y, width, height):
                self.last_box = [line[x * 3:(x + width) * 3] for line in lines[y:y + height]]
                return place
        return None

    @staticmethod
    def drawn(lines, x, y, width, height):
        """Dark text somewhere in that box: the ticker is never empty of it but for an empty
        message, which the tests do not show."""
        for line in lines[y:y + height]:
            part = line[x * 3:(x + width) * 3]
            if any(sum(part[at:at + 3]) < 3 * 110 for at in range(0, len(part), 3)):
                return True
        return False

    def painted(self, window, width, height):
        if layer_pid(window) is None:
            return super().painted(window, width, height)
        place = self.find_ticker()
        if not place or place[2:] != (width, height):
            return []
        return [colour_row(line) for line in self.last_box]

    def close_window(self, window):
        """The close box: sway asks the window to close, as its kill command does."""
        self.run("swaymsg", f"[pid={self.window_pid(window)}] kill", check=False)

    def window_pid(self, window):
        return self.run("xdotool", "getwindowpid", window.id, check=False).strip()

    def screenshot(self, path):
        self.run("grim", os.path.abspath(path))

    def stop(self):
        for part in (getattr(self, "devices", None), getattr(self, "map_watch", None)):
            if part:
                part.stop()
        super().stop()


COMPOSITORS = {"mutter-wayland": MutterWayland, "sway": Sway,
               "sway-scale2": lambda: Sway(scale=2)}


def start_desktop(name, tries=3):
    """The compositor's session with its services; a session whose services did not come up
    (the desktop's own start, not the program's) is started anew."""
    for attempt in range(tries):
        try:
            return COMPOSITORS[name]()
        except RuntimeError:
            if attempt == tries - 1:
                raise
