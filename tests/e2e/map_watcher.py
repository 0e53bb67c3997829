"""Reports every top-level window's map and unmap the moment the X server announces it, with the
place where the window appeared, as lines on stdout: "map WINDOW X Y WIDTH HEIGHT PID" and
"unmap WINDOW" (PID: the program's process id that the window carries, 0 without one). A window that a window manager has put into a frame is reported by its own id, at
its place inside the frame. Runs on Debian's interpreter, which python3-xlib is installed for."""

import sys

from Xlib import X, display


def main(name):
    connection = display.Display(name)
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    pid_atom = connection.intern_atom("_NET_WM_PID")

    def pid_of(window):
        try:
            value = connection.create_resource_object("window", window).get_full_property(
                pid_atom, X.AnyPropertyType)
            return int(value.value[0]) if value else 0
        except Exception:  # gone already
            return 0

    bounds = {}  # root's children: [x, y, width, height, border]
    framed = {}  # frame: (window, x, y) inside it
    for child in root.query_tree().children:
        geometry = child.get_geometry()
        bounds[child.id] = [geometry.x, geometry.y, geometry.width, geometry.height,
                            geometry.border_width]
    print("ready", flush=True)
    while True:
        event = connection.next_event()
        if event.type == X.CreateNotify and event.parent.id == root.id:
            bounds[event.window.id] = [event.x, event.y, event.width, event.height,
                                       event.border_width]
        elif event.type == X.ConfigureNotify and event.event.id == root.id:
            bounds[event.window.id] = [event.x, event.y, event.width, event.height,
                                       event.border_width]
        elif event.type == X.ReparentNotify:
            if event.parent.id == root.id:
                bounds.setdefault(event.window.id, [0, 0, 0, 0, 0])[:2] = [event.x, event.y]
            else:
                framed[event.parent.id] = (event.window.id, event.x, event.y)
        elif event.type == X.MapNotify and event.event.id == root.id:
            mapped = event.window.id
            window, inside_x, inside_y = framed.get(mapped, (mapped, 0, 0))
            x, y, width, height, border = bounds.get(mapped, [0, 0, 0, 0, 0])
            if window != mapped:
                own = bounds.get(window)
                x, y = x + border + inside_x, y + border + inside_y
                if own:
                    width, height = own[2], own[3]
            print(f"map {window} {x} {y} {width} {height} {pid_of(window)}", flush=True)
        elif event.type == X.UnmapNotify and event.event.id == root.id:
            print(f"unmap {framed.get(event.window.id, (event.window.id,))[0]}", flush=True)
        elif event.type == X.DestroyNotify and event.event.id == root.id:
            bounds.pop(event.window.id, None)
            framed.pop(event.window.id, None)


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Exception:  # the server has gone: the watch is over
        pass
