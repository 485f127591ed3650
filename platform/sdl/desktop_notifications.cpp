// Desktop notifications through libnotify.
#include "platform/sdl/desktop_notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/runtime.h"

namespace sp {

DesktopNotifications::DesktopNotifications(const std::string& appName) {
  // Without a session bus libnotify would try to start one; there is none to reach.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus || !notify_init(appName.c_str())) return;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
  available_ = notify_get_server_info(&name, &vendor, &version, &specVersion);
  if (available_) Log(std::string("desktop notifications: ") + (name ? name : "a daemon"));
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(specVersion);
  if (!available_) notify_uninit();
}

DesktopNotifications::~DesktopNotifications() {
  if (available_) notify_uninit();
}

bool DesktopNotifications::Show(const std::string& title, const std::string& body) {
  if (!available_) return false;
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (error) {
    Log(std::string("desktop notifications: ") + error->message);
    g_error_free(error);
  }
  g_object_unref(n);
  return shown;
}

}  // namespace sp
