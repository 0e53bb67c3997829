// GNOME keeps its switch in GSettings (org.gnome.desktop.notifications show-banners, false while
// the user is not to be disturbed); KDE Plasma and other desktops in the Inhibited property of the
// freedesktop notification server on the session bus.
//
// GIO is loaded at the first question, in a desktop session, not with the program: it and the
// libraries it brings cost start-up time and memory that the first paint does not need.
#include <gio/gio.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLibrary>
#include <QVariant>

#include "platform/DoNotDisturb.h"

namespace {

constexpr int ReplyMilliseconds = 500;

// The GSettings calls of the question, from GIO as loaded at run time; all null without GIO.
struct TGio {
  decltype(&g_settings_schema_source_get_default) SchemaSourceGetDefault = nullptr;
  decltype(&g_settings_schema_source_lookup) SchemaSourceLookup = nullptr;
  decltype(&g_settings_schema_has_key) SchemaHasKey = nullptr;
  decltype(&g_settings_schema_unref) SchemaUnref = nullptr;
  decltype(&g_settings_new_full) NewFull = nullptr;
  decltype(&g_settings_get_boolean) GetBoolean = nullptr;

  bool Load() {
    QLibrary gio("gio-2.0", 0);
    if (!gio.load()) return false;
    Resolve(gio, SchemaSourceGetDefault, "g_settings_schema_source_get_default");
    Resolve(gio, SchemaSourceLookup, "g_settings_schema_source_lookup");
    Resolve(gio, SchemaHasKey, "g_settings_schema_has_key");
    Resolve(gio, SchemaUnref, "g_settings_schema_unref");
    Resolve(gio, NewFull, "g_settings_new_full");
    Resolve(gio, GetBoolean, "g_settings_get_boolean");
    return SchemaSourceGetDefault && SchemaSourceLookup && SchemaHasKey && SchemaUnref && NewFull &&
           GetBoolean;
  }

  template <class T>
  static void Resolve(QLibrary& library, T& function, const char* name) {
    function = reinterpret_cast<T>(library.resolve(name));
  }
};

// None where the desktop has no such setting, or GIO is not installed.
GSettings* GnomeNotificationSettings(const TGio& gio) {
  GSettingsSchemaSource* source = gio.SchemaSourceGetDefault();
  GSettingsSchema* schema =
      source ? gio.SchemaSourceLookup(source, "org.gnome.desktop.notifications", TRUE) : nullptr;
  if (!schema) return nullptr;
  GSettings* found =
      gio.SchemaHasKey(schema, "show-banners") ? gio.NewFull(schema, nullptr, nullptr) : nullptr;
  gio.SchemaUnref(schema);
  return found;
}

bool BannersTurnedOff() {
  static TGio gio;
  static GSettings* settings = gio.Load() ? GnomeNotificationSettings(gio) : nullptr;
  return settings && !gio.GetBoolean(settings, "show-banners");
}

// Not started for the question where no notification server runs.
bool NotificationsInhibited(QDBusConnection& bus) {
  auto call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                             "/org/freedesktop/Notifications",
                                             "org.freedesktop.DBus.Properties", "Get");
  call << QString("org.freedesktop.Notifications") << QString("Inhibited");
  call.setAutoStartService(false);
  QDBusMessage reply = bus.call(call, QDBus::Block, ReplyMilliseconds);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
  return value.typeId() == QMetaType::Bool && value.toBool();
}

}  // namespace

// Only in a desktop session, which has a session bus: elsewhere the settings file of a desktop
// that is not running says nothing about the user's wish now.
bool UserAsksNotToBeDisturbed() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  return BannersTurnedOff() || NotificationsInhibited(bus);
}
