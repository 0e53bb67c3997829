"""A maximized GTK text editor that stands for the user's work: every change of its text is
written to the file named first on the command line, so a test can compare it with what was
typed; whether it holds the keyboard ("active" or "inactive") to the second file, if one is
named, for a desktop where no X tool can ask."""

import os
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main(record_path, focus_path=None):
    window = Gtk.Window(title="Typing target")
    view = Gtk.TextView()
    buffer = view.get_buffer()

    # Written whole and then renamed, so that a reader never sees a text half written.
    def record(_buffer):
        with open(record_path + ".part", "w") as record_file:
            record_file.write(buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True))
        os.replace(record_path + ".part", record_path)

    buffer.connect("changed", record)

    def record_focus(_window, _property):
        with open(focus_path + ".part", "w") as focus_file:
            focus_file.write("active" if window.is_active() else "inactive")
        os.replace(focus_path + ".part", focus_path)

    if focus_path:
        window.connect("map-event", lambda *_: record_focus(window, None))
        window.connect("notify::is-active", record_focus)
    window.add(view)
    window.connect("destroy", Gtk.main_quit)
    screen = Gdk.Screen.get_default()
    window.set_default_size(screen.get_width(), screen.get_height())  # no window manager to maximize
    window.maximize()
    window.show_all()
    view.grab_focus()
    open(record_path, "w").close()
    Gtk.main()


if __name__ == "__main__":
    main(*sys.argv[1:3])
