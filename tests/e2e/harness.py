"""Runs the real program under Xvfb and watches it from outside with standard X tools."""

import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest

PROGRAM = os.environ.get("TARVONI", os.path.join(os.path.dirname(__file__), "../../build/Tarvoni"))
# The Windows program under wine (tests/e2e/wine-tarvoni): the same suites, where wine differs from
# Windows a test says so by name and checks what holds there.
UNDER_WINE = os.environ.get("TARVONI_WINE") == "1"
# How long the program may take to show its first window: wine starts its own services first.
STARTUP_SECONDS = 60 if UNDER_WINE else 5
# How long the ticker may take to show again: the longest hidden time, or the start, and more.
SHOW_SECONDS = 15 + STARTUP_SECONDS
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


def wait_until(condition, timeout, interval=0.02):
    """Polls until condition() gives a true value; returns it, or None after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value or None
        time.sleep(interval)


def visible_spans(ticker, count, timeout):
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


# The helpers that need Debian's own Python modules (python3-gi, python3-xlib) run on its interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"
MAP_WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "map_watcher.py")


class MapWatch:
    """Every map and unmap of a top-level window on the server, as the server announced it, with
    the place where the window appeared: a test reads a show's place from its map, not from a
    look taken later, when a busy machine may have let the program move on. It watches any
    desktop's X server: Xvfb, or the XWayland of a Wayland compositor."""

    def __init__(self, server):
        self.process = subprocess.Popen([SYSTEM_PYTHON, MAP_WATCHER, server.display],
                                        env=server.environment(), stdout=subprocess.PIPE,
                                        text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the map watcher did not start")
        self.events, self.changed = [], threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            kind, window, *place = line.split()
            arrived = time.monotonic()
            with self.changed:
                self.events.append((kind, int(window), tuple(int(value) for value in place),
                                    arrived))
                self.changed.notify_all()

    def maps(self, window):
        """The places x, y, width, height of the window's maps so far, the first first."""
        with self.changed:
            return self.maps_locked(lambda mapped, pid: mapped == int(window))

    def first_map(self, window, timeout=10, pid=None):
        """The place at the window's first map, or None; with pid given, its first map as a
        window of that program, since the server may give a later program's window the id of an
        earlier one."""
        return self.wait_map(lambda mapped, mapped_pid: mapped == int(window)
                             and pid in (None, mapped_pid), 0, timeout)

    def next_map(self, window, after, timeout):
        """The place of the window's map after its first `after` ones, or None."""
        return self.wait_map(lambda mapped, pid: mapped == int(window), after, timeout)

    def program_maps(self, pid):
        """The places of the maps of the program's windows so far."""
        with self.changed:
            return self.maps_locked(lambda mapped, mapped_pid: mapped_pid == pid)

    def next_program_map(self, pid, after, timeout):
        """The place of the map of one of the program's windows after its first `after` ones."""
        return self.wait_map(lambda mapped, mapped_pid: mapped_pid == pid, after, timeout)

    def wait_map(self, chosen, after, timeout):
        with self.changed:
            self.changed.wait_for(lambda: len(self.maps_locked(chosen)) > after, timeout)
            found = self.maps_locked(chosen)
        return found[after] if len(found) > after else None

    def first_show_seconds(self, window, timeout):
        """Seconds from the window's first map to the unmap after it, as the server announced
        them: a busy machine may take long to find the window, but not to pass on its events."""
        def span():
            mapped_at = next((at for kind, mapped, _, at in self.events
                              if kind == "map" and mapped == int(window)), None)
            return next((at - mapped_at for kind, mapped, _, at in self.events
                         if kind == "unmap" and mapped == int(window) and mapped_at is not None
                         and at >= mapped_at), None)
        with self.changed:
            self.changed.wait_for(lambda: span() is not None, timeout)
            return span()

    def next_program_window(self, pid, after, timeout):
        """The id of the program's window mapped after its first `after` maps, and when the
        server announced that map; None when no such map came."""
        def found():
            maps = [(mapped, at) for kind, mapped, place, at in self.events
                    if kind == "map" and place[4] == pid]
            return maps[after] if len(maps) > after else None
        with self.changed:
            self.changed.wait_for(lambda: found() is not None, timeout)
            return found()

    def unmap_time(self, window, since, timeout):
        """When the server announced the window's first unmap at or after the moment `since`,
        or None when none came."""
        def found():
            return next((at for kind, unmapped, _, at in self.events
                         if kind == "unmap" and unmapped == int(window) and at >= since), None)
        with self.changed:
            self.changed.wait_for(lambda: found() is not None, timeout)
            return found()

    def maps_locked(self, chosen):
        return [place[:4] for kind, mapped, place, _ in self.events
                if kind == "map" and chosen(mapped, place[4])]

    def stop(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stdout.close()


# A test desktop has no session bus; without this, the bus library would start one for each
# program and leave it running.
NO_SESSION_BUS = {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/tarvoni-test-bus"}

# The desktops the window tests run on; TARVONI_WM picks one for the whole run (none: a bare server).
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=on", "--sm-client-disable"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--sm-disable"],
    "kwin_x11": ["dbus-run-session", "--", "kwin_x11"],
}


def desktop(name, keyboard_to_new_windows=True):
    """An X server with that window manager (none for None), or that Wayland compositor with
    its X server. Without keyboard_to_new_windows, openbox gives a newly mapped window the
    keyboard only when it is a dialog of the window that has it."""
    import compositors  # noqa: PLC0415 (it builds on this module)
    if name in compositors.COMPOSITORS:
        return compositors.start_desktop(name)
    return XServer(name, keyboard_to_new_windows)


class XServer:
    """Xvfb with one screen of SCREEN_WIDTH x SCREEN_HEIGHT; every map on it is watched."""

    def __init__(self, window_manager=None, keyboard_to_new_windows=True):
        self.home = tempfile.mkdtemp(prefix="tarvoni-home-")
        if not keyboard_to_new_windows:
            self.keep_keyboard_from_new_windows()
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            self.command(write_end), pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            self.process.wait(timeout=10)
            raise RuntimeError(f"the X server did not start: {self.command(write_end)}")
        self.display = ":" + number
        self.map_watch = MapWatch(self)
        self.window_manager = None
        if window_manager:
            self.start_window_manager(window_manager)

    def command(self, display_fd):
        """The server's command line; it writes its display number to display_fd."""
        return ["Xvfb", "-displayfd", str(display_fd), "-screen", "0",
                f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset",
                # A key held up by a busy machine must not repeat: typed text arrives as typed.
                "-ardelay", "30000"]

    def environment(self):
        """What a program on this desktop gets: the display, a home and a runtime folder."""
        env = dict(os.environ, DISPLAY=self.display, HOME=self.home, XDG_RUNTIME_DIR=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"), **NO_SESSION_BUS)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def keep_keyboard_from_new_windows(self):
        """openbox's own settings, with new windows given no keyboard."""
        with open("/etc/xdg/openbox/rc.xml") as settings:
            text = settings.read().replace("<focusNew>yes</focusNew>", "<focusNew>no</focusNew>")
        os.makedirs(os.path.join(self.home, ".config", "openbox"))
        with open(os.path.join(self.home, ".config", "openbox", "rc.xml"), "w") as settings:
            settings.write(text)

    def start_window_manager(self, name):
        self.window_manager = subprocess.Popen(
            WINDOW_MANAGERS[name], env=self.environment(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        if not wait_until(self.window_manager_ready, 30, interval=0.1):
            raise RuntimeError(f"{name} did not take over the display")

    def hold_window_manager(self, held):
        """Stops the window manager (SIGSTOP), as a busy machine may, or lets it go on."""
        os.killpg(self.window_manager.pid, signal.SIGSTOP if held else signal.SIGCONT)

    def window_manager_ready(self):
        text = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return "window id" in text

    def run(self, *command, check=True):
        env = self.environment()
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise RuntimeError(f"{command}: {result.stderr}")
        return result.stdout

    def pixels(self, x, y, width, height, window="root"):
        """The pixels of that rectangle of the window (the whole screen by default), as they are
        on the screen: rows of (red, green, blue)."""
        return window_pixels(self.environment(), window, x, y, width, height)

    def painted(self, window, width, height):
        """What the program has drawn into its window, as rows; none once the window has gone."""
        try:
            rows = self.pixels(0, 0, width, height, window=window)
        except subprocess.CalledProcessError:
            return []
        return rows if len(rows) == height and all(len(row) == width for row in rows) else []

    def focused_window(self):
        """The id of the window that has the keyboard, as xdotool names windows."""
        return self.run("xdotool", "getwindowfocus", check=False).strip()

    def session(self):
        """What tells a program started on this desktop where its display is."""
        return {"DISPLAY": self.display}

    def key(self, *keys):
        """Presses each of the keys (xdotool's names, "ctrl+a" for a combination) in turn."""
        self.run("xdotool", "key", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", "--", text)

    def click_at(self, x, y):
        """A left click at that place of the screen."""
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def move_to(self, x, y):
        """The pointer to that place of the screen."""
        self.run("xdotool", "mousemove", str(x), str(y))

    def screenshot(self, path):
        window_picture(self.environment(), "root", path)

    def give_to_user(self, *paths):
        """Makes the files those of the user that the desktop's programs run as: here the tests'
        own."""

    def lose_display(self):
        """The display goes away under the programs, as when the server crashes."""
        self.process.kill()
        self.process.wait()

    def stop(self):
        if self.window_manager:
            os.killpg(self.window_manager.pid, signal.SIGTERM)
            self.window_manager.wait(timeout=10)
        self.map_watch.stop()
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.home, ignore_errors=True)


XORG_DUMMY_CONFIG = """
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
EndSection
"""


class TwoMonitorServer(XServer):
    """Xorg with its dummy driver, whose RandR outputs stand for two monitors: LEFT_MONITOR at
    the desktop's origin and, right of it and lower, the PRIMARY_MONITOR (x, y, width, height)."""

    LEFT_MONITOR = (0, 0, 1024, 768)
    PRIMARY_MONITOR = (1024, 100, 800, 600)

    def command(self, display_fd):
        config = os.path.join(self.home, "xorg.conf")
        with open(config, "w") as file:
            file.write(XORG_DUMMY_CONFIG)
        # Not the set-user-id wrapper: the server needs no console and no device of the machine.
        return ["/usr/lib/xorg/Xorg", "-config", config, "-configdir", self.home,
                "-logfile", os.path.join(self.home, "Xorg.log"), "-displayfd", str(display_fd),
                "-nolisten", "tcp", "-noreset", "-keeptty", "-novtswitch", "-ardelay", "30000"]

    def __init__(self, window_manager=None):
        super().__init__()
        for output, (x, y, width, height), primary in (("DUMMY0", self.LEFT_MONITOR, False),
                                                       ("DUMMY1", self.PRIMARY_MONITOR, True)):
            mode = f"{width}x{height}"
            self.run("xrandr", "--addmode", output, mode, check=False)  # known already: no harm
            self.run("xrandr", "--output", output, "--mode", mode, "--pos", f"{x}x{y}",
                     *(["--primary"] if primary else []))
        monitors = self.run("xrandr", "--listmonitors")
        if "*DUMMY1 800/" not in monitors:
            raise RuntimeError(f"the monitors were not set up: {monitors}")
        if window_manager:
            self.start_window_manager(window_manager)


def window_picture(environment, window, *convert_to):
    """The window's contents ("root": the screen) converted by ImageMagick. A window other than
    the root is read by xwd: ImageMagick's import looks for it through the window tree with the
    server grabbed, and when a window manager reparents it meanwhile, as at a hide, it waits for a
    click, every client of the server waiting with it."""
    if window == "root":
        return subprocess.run(["import", "-window", "root", *convert_to], env=environment,
                              capture_output=True, check=True, timeout=20).stdout
    dump = subprocess.run(["xwd", "-silent", "-id", str(window)], env=environment,
                          capture_output=True, check=True, timeout=20).stdout
    return subprocess.run(["convert", "xwd:-", *convert_to], input=dump, env=environment,
                          capture_output=True, check=True, timeout=20).stdout


def window_pixels(environment, window, x, y, width, height):
    """That rectangle of the window's pixels, as rows of (red, green, blue)."""
    raw = window_picture(environment, window, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                         "rgb:-")
    colours = [tuple(raw[at:at + 3]) for at in range(0, len(raw), 3)]
    return [colours[row * width:(row + 1) * width] for row in range(height)]


def drawn_ticker(rows):
    """Whether the rectangle shows the ticker: its grey background is the commonest colour, and
    its dark text runs from its left edge to its right edge."""
    pixels = [pixel for row in rows for pixel in row]
    background = max(set(pixels), key=pixels.count)
    if background == (255, 255, 255) or pixels.count(background) < len(pixels) // 3:
        return False
    dark = [column for row in rows for column, pixel in enumerate(row) if sum(pixel) < 3 * 110]
    return bool(dark) and min(dark) <= 3 and max(dark) >= len(rows[0]) - 6


def stacking(server):
    """The top-level windows from the bottom up: the window manager's list, or the server's."""
    if server.window_manager:
        text = server.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
        return [int(value, 16) for value in text.split("#")[-1].split(",")] if "#" in text else []
    lines = server.run("xwininfo", "-root", "-children").splitlines()
    return [int(line.split()[0], 16) for line in reversed(lines) if line.strip().startswith("0x")]


class Window:
    def __init__(self, server, window_id):
        self.server, self.id = server, window_id

    def info(self):
        """x, y, width, height and whether the window is mapped."""
        text = self.server.run("xwininfo", "-id", self.id, check=False)
        fields = {}
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        if "Width" not in fields:
            return None
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]), fields["Map State"] == "IsViewable")

    def geometry(self):
        info = self.info()
        return info[:4] if info else None

    def seen(self):
        """Where the screen shows it: the X server draws a window at its place."""
        return self.geometry()

    def frame_origin(self):
        """Where the window manager's frame around the window stands."""
        text = self.server.run("xprop", "-id", self.id, "_NET_FRAME_EXTENTS", check=False)
        left, _, top = ([int(n) for n in text.split("=")[1].split(",")][:3]
                        if "=" in text else (0, 0, 0))
        x, y = self.geometry()[:2]
        return x - left, y - top

    def visible(self):
        info = self.info()
        return bool(info and info[4])

    def name(self):
        return self.server.run("xdotool", "getwindowname", self.id, check=False).rstrip("\n")

    def pixels(self, x, y, width, height):
        """That rectangle of the window as it is on the screen, in rows of (red, green, blue)."""
        return self.server.pixels(x, y, width, height, self.id)

    def screenshot(self, path):
        window_picture(self.server.environment(), self.id, path)


class Program:
    """The program started in a fresh folder that holds the given message file."""

    def __init__(self, server, messages=None, setup=None, program=PROGRAM, wrapper=(),
                 launch=None, arguments=()):
        """launch(folder, env), if given, returns the command line and the folder to start it
        in, and may change env; otherwise the program starts in the folder itself, with the
        given arguments."""
        self.server = server
        self.folder = tempfile.mkdtemp(prefix="tarvoni-e2e-")
        if messages is not None:
            with open(os.path.join(self.folder, "Tarvoni.txt"), "wb") as file:
                file.write(messages)
        if setup:
            setup(self.folder)
        self.runtime = tempfile.mkdtemp(prefix="tarvoni-run-")
        env = dict(os.environ, **server.session(), XDG_RUNTIME_DIR=self.runtime,
                   **NO_SESSION_BUS)
        env.pop("QT_QPA_PLATFORM", None)
        command, cwd = list(wrapper) + [os.path.abspath(program), *arguments], self.folder
        if launch:
            command, cwd = launch(self.folder, env)
        self.started = time.monotonic()
        # A compositor that must start its session's programs itself starts this one.
        if hasattr(server, "start_program"):
            self.process = server.start_program(command, cwd, env)
        else:
            self.process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        # Where the ticker is a layer surface, it is no X window: a stand-in reads it.
        self.layer_ticker = (server.layer_ticker(self.pid) if getattr(server, "layer_shell", False)
                             else None)

    def windows(self, name=None, visible_only=True, named=True):
        """The program's windows, those with the given title if one is given; unnamed ones
        (such as a tool-tip) only with named=False."""
        command = ["xdotool", "search"]
        if visible_only:
            command.append("--onlyvisible")
        command += ["--pid", str(self.pid)]
        if named:
            command += ["--name", "."]
        ids = self.server.run(*command, check=False).split()
        windows = [Window(self.server, window_id) for window_id in ids]
        ticker = self.layer_ticker
        if ticker and name in (None, "Tarvoni") and (not visible_only or ticker.visible()):
            windows.insert(0, ticker)
        return [window for window in windows if name is None or window.name() == name]

    def wait_for_window(self, name, timeout=STARTUP_SECONDS):
        """The first window of that title, or None; by default waited for as long as the
        program's start may take, which under wine includes starting wine's own services."""
        found = wait_until(lambda: self.windows(name), timeout)
        return found[0] if found else None

    def key(self, *keys):
        self.server.key(*keys)

    def type(self, text):
        self.server.type(text)

    def screenshot(self, path, window=None):
        if window:
            window.screenshot(path)
        else:
            self.server.screenshot(path)

    def pixel(self, window, x, y):
        """The red, green and blue of one pixel of the window, as it is on the screen; a window
        that hides just as it is read is read at its next show."""
        for _ in range(3):
            wait_until(window.visible, 15)
            try:
                return window.pixels(x, y, 1, 1)[0][0]
            except subprocess.CalledProcessError:
                continue
        raise AssertionError("the window never stayed shown long enough to be read")

    def wait_exit(self, timeout=5):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        self.process.stdout.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def resident_kilobytes(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rpartition(")")[2].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def has_keyboard(self, window):
        if hasattr(window, "keyboard"):
            return window.keyboard()
        return self.server.focused_window() == window.id

    def wait_for_keyboard(self, window, timeout=15):
        """Whether the window gets the keyboard within the timeout."""
        return wait_until(lambda: self.has_keyboard(window), timeout)

    HIDDEN_BEFORE_THE_CLICK = "hidden before the click"

    def give_keyboard(self, ticker):
        """A click on the ticker once it is visible, until the click gives it the keyboard: the
        ticker may hide just as the click goes out."""
        for _ in range(5):
            if not wait_until(ticker.visible, SHOW_SECONDS):
                raise AssertionError("the ticker never showed")
            if self.click_for_keyboard(ticker) is None:
                return
        raise AssertionError("a click gave the ticker no keyboard")

    def click_for_keyboard(self, ticker):
        """One click on the ticker and the wait for the keyboard it moves there; what was missed,
        or None."""
        if not self.click(ticker, 3, 3):
            return self.HIDDEN_BEFORE_THE_CLICK
        # The keyboard moves to the clicked ticker once the program has asked for it (a layer
        # surface asks on the press): a key typed before goes to the window that had it.
        if not self.wait_for_keyboard(ticker, 3):
            return "no keyboard after the click"
        return None

    def open_settings(self):
        """A click on the ticker once it is visible, then F2; returns the ticker and the dialog
        window. The ticker may hide just as the keys go out, so a miss is tried again."""
        misses = []
        for _ in range(5):
            tickers = wait_until(lambda: self.windows("Tarvoni"), SHOW_SECONDS)
            if not tickers:
                raise AssertionError("the ticker never showed")
            miss = self.click_for_keyboard(tickers[0])
            if miss:
                misses.append(miss)
            if miss == self.HIDDEN_BEFORE_THE_CLICK:
                continue
            self.key("F2")
            # A slow program (under strace, on a busy machine) may take a while to open it.
            dialog = self.wait_for_window(" Beállítások...", timeout=5)
            if dialog:
                # The keys that follow are for the dialog: wait until it has the keyboard.
                if not self.wait_for_keyboard(dialog):
                    raise AssertionError("the dialog opened without the keyboard")
                return tickers[0], dialog
            misses.append("no dialog after F2")
        raise AssertionError(f"F2 opened no dialog: {'; '.join(misses)}")

    def click(self, window, x, y):
        """A left click at x, y of the window's client area, once the screen shows it there; none
        when it hides first. Whether it clicked."""
        place = window.seen()
        if place:
            self.server.click_at(place[0] + x, place[1] + y)
        return bool(place)

    def click_exit(self, dialog):
        self.click(dialog, 25 + 37, 260 + 12)  # the middle of Kilépés

    def apply_settings(self, wait_min, wait_spread, show_min, show_spread):
        """Types the four times into the open dialog and presses Enter."""
        # Tab order from OK: Exit, WaitSpread, ShowSpread, font button, WaitMin, ShowMin.
        for keys, value in ((("Tab", "Tab"), wait_spread), (("Tab",), show_spread),
                            (("Tab", "Tab"), wait_min), (("Tab",), show_min)):
            self.key(*keys, "ctrl+a")
            self.type(str(value))
        self.key("Return")
        if not wait_until(lambda: not self.windows(" Beállítások..."), 3):
            raise AssertionError("Enter did not close the dialog")


class ProgramTest(unittest.TestCase):
    """Each test gets an X server of its own (SERVER), with the window manager that TARVONI_WM
    names, or WINDOW_MANAGER for a test class of one desktop; start() runs the program on it."""

    WINDOW_MANAGER = os.environ.get("TARVONI_WM", "none").replace("none", "") or None
    SERVER = XServer
    KEYBOARD_TO_NEW_WINDOWS = True

    def setUp(self):
        self.server = (desktop(self.WINDOW_MANAGER, self.KEYBOARD_TO_NEW_WINDOWS)
                       if self.SERVER is XServer else self.SERVER(self.WINDOW_MANAGER))
        self.addCleanup(self.server.stop)
        if UNDER_WINE:
            # Wine's helper processes of the prefix would outlive this test's display.
            self.addCleanup(subprocess.run, ["wineserver", "--kill"], check=False)

    def start(self, messages=b"Egy\nKetto\nHarom\n", setup=None, program=PROGRAM, wrapper=(),
              launch=None, arguments=()):
        program = Program(self.server, messages, setup, program, wrapper, launch, arguments)
        self.addCleanup(program.stop)
        return program

    def ticker(self, program, timeout=STARTUP_SECONDS):
        window = program.wait_for_window("Tarvoni", timeout)
        self.assertIsNotNone(window, "the ticker window never appeared")
        return window

    def first_place(self, window, program=None):
        """x, y, width and height of the window when it was first mapped; with the program
        given, as a window of that program, since the server may give a later program's window
        the id of an earlier one."""
        place = self.server.map_watch.first_map(window.id, pid=program and program.pid)
        self.assertIsNotNone(place, "no map of the window was seen")
        return place

    def layer_shell(self):
        """Whether the ticker is a layer surface of this compositor rather than an X window."""
        return getattr(self.server, "layer_shell", False)
