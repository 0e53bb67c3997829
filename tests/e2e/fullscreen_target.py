"""A full-screen window in plain white that stands for what the user is looking at: a
presentation, a video, a video call."""

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    window = Gtk.Window(title="Full screen")
    style = Gtk.CssProvider()
    style.load_from_data(b"window { background-color: #ffffff; background-image: none; }")
    Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), style,
                                             Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    screen = Gdk.Screen.get_default()
    # Left full-screen, it still covers the screen, so that a ticker drawn anywhere is over it.
    window.set_default_size(screen.get_width(), screen.get_height())
    window.connect("destroy", Gtk.main_quit)
    window.fullscreen()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
