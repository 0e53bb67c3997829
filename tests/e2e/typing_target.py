"""A maximized GTK text editor that stands for the user's work: every change of its text is
written to the file named on the command line, so a test can compare it with what was typed."""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main(record_path):
    window = Gtk.Window(title="Typing target")
    view = Gtk.TextView()
    buffer = view.get_buffer()

    def record(_buffer):
        with open(record_path, "w") as record_file:
            record_file.write(buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True))

    buffer.connect("changed", record)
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
    main(sys.argv[1])
