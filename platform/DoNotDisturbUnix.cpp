// GNOME keeps its switch in GSettings (org.gnome.desktop.notifications show-banners, false while
// the user is not to be disturbed); KDE Plasma and other desktops in the Inhibited property of the
// freedesktop notification server on the session bus.
#include <gio/gio.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include "platform/DoNotDisturb.h"

namespace {

constexpr int ReplyMilliseconds = 500;

// None where the desktop has no such setting.
GSettings* GnomeNotificationSettings() {
  static GSettings* settings = []() -> GSettings* {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.notifications", TRUE)
               : nullptr;
    if (!schema) return nullptr;
    GSettings* found = g_settings_schema_has_key(schema, "show-banners")
                           ? g_settings_new_full(schema, nullptr, nullptr)
                           : nullptr;
    g_settings_schema_unref(schema);
    return found;
  }();
  return settings;
}

bool BannersTurnedOff() {
  GSettings* settings = GnomeNotificationSettings();
  return settings && !g_settings_get_boolean(settings, "show-banners");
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
