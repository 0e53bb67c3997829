"""A notification server on the session bus that does nothing but tell whether the user has
asked for quiet, as KDE Plasma's does: its Inhibited property. Each line on its input, "on" or
"off", turns the switch; it answers "ready" once it owns its name, and "done" after each line."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <property name="Inhibited" type="b" access="read"/>
  </interface>
</node>
"""
NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Server:
    def __init__(self, inhibited):
        self.inhibited = inhibited
        self.connection = None
        self.loop = GLib.MainLoop()

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", ([],)))
        else:
            invocation.return_value(GLib.Variant("(ssss)", ("test", "tarvoni", "1", "1.2")))

    def get_property(self, connection, sender, path, interface, name):
        return GLib.Variant("b", self.inhibited)

    def owned(self, connection, name):
        print("ready", flush=True)

    def line(self, source, condition):
        text = sys.stdin.readline()
        if not text:
            self.loop.quit()
            return False
        self.inhibited = text.strip() == "on"
        changed = GLib.Variant("(sa{sv}as)", (NAME, {"Inhibited": GLib.Variant("b", self.inhibited)},
                                              []))
        self.connection.emit_signal(None, PATH, "org.freedesktop.DBus.Properties",
                                    "PropertiesChanged", changed)
        self.connection.flush_sync(None)
        print("done", flush=True)
        return True

    def run(self):
        self.connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        self.connection.register_object(PATH, info, self.call, self.get_property, None)
        Gio.bus_own_name_on_connection(self.connection, NAME, Gio.BusNameOwnerFlags.NONE,
                                       self.owned, None)
        GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, self.line)
        self.loop.run()


if __name__ == "__main__":
    Server(sys.argv[1:] == ["on"]).run()
