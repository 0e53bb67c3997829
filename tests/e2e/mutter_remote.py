"""A person at a GNOME on Wayland desktop, for the tests: keys and clicks through mutter's remote
desktop service, or the pictures of the screen through its screen cast service.

    mutter_remote.py person    keys and clicks
    mutter_remote.py screen    pictures

Reads one JSON request a line from standard input and answers each with one JSON line:
    {"keys": ["ctrl+a", "Tab"]}          presses and releases each combination
    {"type": "some text"}                types the text, 20 ms between keys
    {"click": [x, y]}                    a left click at that place of the screen
    {"pixels": [x, y, width, height]}    the screen's pixels there, as hex of red, green, blue
    {"seen": [x, y, width, height], "since": t}
                                         that rectangle in each picture since t (monotonic)
    {"screenshot": "path.png"}           the whole screen into a PNG file; with "since" and
                                         "index", that picture among those since then
The keys and the pictures are two processes, so that a picture need not wait for typing.
Run on Debian's own interpreter, the one the GObject bindings are installed for."""

import collections
import json
import sys
import threading
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gst", "1.0")
from gi.repository import Gdk, Gio, GLib, Gst  # noqa: E402

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
CAST_NAME = "org.gnome.Mutter.ScreenCast"
BUTTON_LEFT = 0x110  # the kernel's BTN_LEFT
MODIFIERS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L", "super": "Super_L"}
KEY_GAP = 0.02


def proxy(bus, name, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_AUTO_START, None, name, path,
                                  interface, None)


def call(target, method, signature=None, *values):
    parameters = GLib.Variant(signature, values) if signature else None
    return target.call_sync(method, parameters, Gio.DBusCallFlags.NONE, 10000, None).unpack()


def send(target, method, signature, *values):
    """A call whose answer is not waited for: the bus keeps the calls in order, and a busy
    compositor does not slow the typing down."""
    target.call(method, GLib.Variant(signature, values), Gio.DBusCallFlags.NONE, 10000, None,
                None, None)


class Screen:
    """The pictures of the monitor's screen cast of the last seconds, kept as they arrive, each
    with the time it came."""

    KEEP_SECONDS = 10
    FIRST_PICTURE_SECONDS = 10  # a cast sends its first picture at once, unless it never will

    def __init__(self, node):
        Gst.init(None)
        # Ten pictures a second are enough to see a one-second show, and cheap to keep.
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} always-copy=true ! "
            "video/x-raw,format=BGRx,max-framerate=10/1 ! appsink name=frames "
            "emit-signals=true max-buffers=1 drop=true sync=false")
        self.lock = threading.Condition()
        self.frames = collections.deque()
        self.pipeline.get_by_name("frames").connect("new-sample", self.keep)
        self.pipeline.set_state(Gst.State.PLAYING)

    def keep(self, sink):
        sample = sink.emit("pull-sample")
        structure = sample.get_caps().get_structure(0)
        width, height = structure.get_value("width"), structure.get_value("height")
        buffer = sample.get_buffer()
        frame = (time.monotonic(), width, height, buffer.extract_dup(0, buffer.get_size()))
        with self.lock:
            self.frames.append(frame)
            while frame[0] - self.frames[0][0] > self.KEEP_SECONDS:
                self.frames.popleft()
            self.lock.notify_all()
        return Gst.FlowReturn.OK

    @staticmethod
    def crop(frame, x, y, width, height):
        """Red, green and blue of the rectangle, as hex."""
        _, frame_width, _, data = frame
        rows = []
        for row in range(y, y + height):
            line = data[(row * frame_width + x) * 4:(row * frame_width + x + width) * 4]
            colours = bytearray(width * 3)
            colours[0::3], colours[1::3], colours[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(colours))
        return b"".join(rows).hex()

    def first_picture(self, timeout):
        with self.lock:
            return self.lock.wait_for(lambda: self.frames, timeout)

    def stop(self):
        self.pipeline.set_state(Gst.State.NULL)

    def latest(self):
        with self.lock:
            self.lock.wait_for(lambda: self.frames, timeout=20)
            if not self.frames:
                raise RuntimeError("the screen cast sent no picture")
            return self.frames[-1]

    def pixels(self, x, y, width, height):
        return self.crop(self.latest(), x, y, width, height)

    def seen(self, x, y, width, height, since):
        """The rectangle in every picture that came since then, up to one that came after this
        call: mutter may send the picture of a change a while after it was drawn."""
        asked = time.monotonic()
        with self.lock:
            self.lock.wait_for(lambda: self.frames and self.frames[-1][0] > asked, timeout=5)
            frames = [frame for frame in self.frames if frame[0] >= since]
        return [self.crop(frame, x, y, width, height) for frame in frames]

    def screenshot(self, path, since=None, index=-1):
        """The latest picture, or the one of that index among those since then, as a PNG."""
        frame = self.latest()
        if since is not None:
            with self.lock:
                frame = [frame for frame in self.frames if frame[0] >= since][index]
        _, width, height, data = frame
        image = Gst.parse_launch(
            f"appsrc name=picture ! videoconvert ! pngenc ! filesink location={path}")
        source = image.get_by_name("picture")
        source.set_property("caps", Gst.Caps.from_string(
            f"video/x-raw,format=BGRx,width={width},height={height},framerate=0/1"))
        image.set_state(Gst.State.PLAYING)
        source.emit("push-buffer", Gst.Buffer.new_wrapped(data))
        source.emit("end-of-stream")
        image.get_bus().timed_pop_filtered(10 * Gst.SECOND,
                                           Gst.MessageType.EOS | Gst.MessageType.ERROR)
        image.set_state(Gst.State.NULL)


def started_cast(bus, cast_session, session):
    """Records the primary monitor (without the pointer drawn into it) and starts the session;
    returns the stream's object path and its PipeWire node."""
    (stream_path,) = call(cast_session, "RecordMonitor", "(sa{sv})", "",
                          {"cursor-mode": GLib.Variant("u", 0)})
    stream = proxy(bus, CAST_NAME, stream_path, CAST_NAME + ".Stream")
    nodes = []
    stream.connect("g-signal", lambda _proxy, _sender, signal, values:
                   signal == "PipeWireStreamAdded" and nodes.append(values.unpack()[0]))
    call(session, "Start")
    context = GLib.MainContext.default()
    deadline = time.monotonic() + 30
    while not nodes and time.monotonic() < deadline:
        context.iteration(False) or time.sleep(0.01)
    if not nodes:
        raise RuntimeError("the screen cast never started")
    return stream_path, nodes[0]


def cast_session(bus, options):
    cast = proxy(bus, CAST_NAME, "/org/gnome/Mutter/ScreenCast", CAST_NAME)
    (path,) = call(cast, "CreateSession", "(a{sv})", options)
    return proxy(bus, CAST_NAME, path, CAST_NAME + ".Session")


def watching_eyes(bus):
    """A screen cast that has sent its first picture. Now and then a new cast's stream never
    sends one; such a cast is given up for a new one."""
    for _ in range(3):
        session = cast_session(bus, {})
        screen = Screen(started_cast(bus, session, session)[1])
        if screen.first_picture(Screen.FIRST_PICTURE_SECONDS):
            return screen
        print("the screen cast sent no first picture: a new one", file=sys.stderr, flush=True)
        screen.stop()
        call(session, "Stop")
    raise RuntimeError("the screen cast sent no picture")


class Person:
    """Keys and the pointer, through a remote desktop session; its screen cast only gives
    the pointer's positions a frame of reference."""

    def __init__(self, bus):
        desktop = proxy(bus, BUS_NAME, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME)
        (session_path,) = call(desktop, "CreateSession")
        self.session = proxy(bus, BUS_NAME, session_path, BUS_NAME + ".Session")
        session_id = self.session.get_cached_property("SessionId").unpack()
        linked = cast_session(bus, {"remote-desktop-session-id": GLib.Variant("s", session_id)})
        self.stream_path = started_cast(bus, linked, self.session)[0]
        # The virtual keyboard and pointer come into being at their first event.
        self.press("Shift_L")
        self.release("Shift_L")
        call(self.session, "NotifyPointerMotionRelative", "(dd)", 0.0, 0.0)

    def keysym(self, name):
        value = Gdk.keyval_from_name(MODIFIERS.get(name, name))
        if value == Gdk.KEY_VoidSymbol or value == 0:
            value = Gdk.unicode_to_keyval(ord(name)) if len(name) == 1 else 0
        if not value:
            raise ValueError(f"no key is called {name!r}")
        return value

    def press(self, name):
        send(self.session, "NotifyKeyboardKeysym", "(ub)", self.keysym(name), True)

    def release(self, name):
        send(self.session, "NotifyKeyboardKeysym", "(ub)", self.keysym(name), False)

    def delivered(self):
        """Returns once mutter has taken every event sent before."""
        call(self.session, "NotifyPointerMotionRelative", "(dd)", 0.0, 0.0)

    def keys(self, combinations):
        for combination in combinations:
            names = combination.split("+")
            for name in names:
                self.press(name)
                time.sleep(KEY_GAP / 2)
            for name in reversed(names):
                self.release(name)
            time.sleep(KEY_GAP)

    def type(self, text):
        for character in text:
            self.keys(["space" if character == " " else character])

    def click(self, x, y):
        call(self.session, "NotifyPointerMotionAbsolute", "(sdd)", self.stream_path,
             float(x), float(y))
        time.sleep(KEY_GAP)
        call(self.session, "NotifyPointerButton", "(ib)", BUTTON_LEFT, True)
        time.sleep(KEY_GAP)
        call(self.session, "NotifyPointerButton", "(ib)", BUTTON_LEFT, False)

    def answer(self, request):
        if "keys" in request:
            self.keys(request["keys"])
        elif "type" in request:
            self.type(request["type"])
        elif "click" in request:
            self.click(*request["click"])
        self.delivered()


def answer_screen(screen, request):
    if "pixels" in request:
        return screen.pixels(*request["pixels"])
    if "seen" in request:
        return screen.seen(*request["seen"], request["since"])
    screen.screenshot(request["screenshot"], request.get("since"), request.get("index", -1))
    return None


def main(role):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    if role == "screen":
        screen = watching_eyes(bus)
        answer = lambda request: answer_screen(screen, request)  # noqa: E731
    else:
        answer = Person(bus).answer
    print(json.dumps({"ready": True}), flush=True)
    for line in sys.stdin:
        try:
            print(json.dumps({"value": answer(json.loads(line))}), flush=True)
        except (GLib.Error, RuntimeError, ValueError) as error:
            print(json.dumps({"error": str(error)}), flush=True)


if __name__ == "__main__":
    main(sys.argv[1])
