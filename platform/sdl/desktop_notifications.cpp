// Desktop notifications through libnotify, opened when the first
// notification is shown: most sessions show none, and the library with GLib
// beneath it is about 2 MB of a window's memory.
#include "platform/sdl/desktop_notifications.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/runtime.h"

namespace sp {
namespace {

// The calls made here, found in the library once.
struct Notify {
  decltype(&notify_init) init;
  decltype(&notify_uninit) uninit;
  decltype(&notify_get_server_info) serverInfo;
  decltype(&notify_notification_new) make;
  decltype(&notify_notification_show) show;
  decltype(&g_free) free;
  decltype(&g_error_free) freeError;
  decltype(&g_object_unref) unref;
};

template <class Call>
bool Find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

// Null when the library or one of its calls is missing (logged once).
const Notify* OpenNotify() {
  static const Notify* notify = []() -> const Notify* {
    void* library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    static Notify found;
    if (library && Find(library, "notify_init", found.init) &&
        Find(library, "notify_uninit", found.uninit) &&
        Find(library, "notify_get_server_info", found.serverInfo) &&
        Find(library, "notify_notification_new", found.make) &&
        Find(library, "notify_notification_show", found.show) &&
        Find(library, "g_free", found.free) && Find(library, "g_error_free", found.freeError) &&
        Find(library, "g_object_unref", found.unref))
      return &found;
    Log(std::string("desktop notifications: no libnotify (") + dlerror() + ")");
    return nullptr;
  }();
  return notify;
}

}  // namespace

DesktopNotifications::DesktopNotifications(const std::string& appName) {
  // Without a session bus libnotify would try to start one; there is none to reach.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return;
  const Notify* notify = OpenNotify();
  if (!notify || !notify->init(appName.c_str())) return;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
  available_ = notify->serverInfo(&name, &vendor, &version, &specVersion);
  if (available_) Log(std::string("desktop notifications: ") + (name ? name : "a daemon"));
  notify->free(name);
  notify->free(vendor);
  notify->free(version);
  notify->free(specVersion);
  if (!available_) notify->uninit();
}

DesktopNotifications::~DesktopNotifications() {
  if (available_) OpenNotify()->uninit();
}

bool DesktopNotifications::Show(const std::string& title, const std::string& body) {
  if (!available_) return false;
  const Notify* notify = OpenNotify();
  NotifyNotification* n = notify->make(title.c_str(), body.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify->show(n, &error);
  if (error) {
    Log(std::string("desktop notifications: ") + error->message);
    notify->freeError(error);
  }
  notify->unref(n);
  return shown;
}

}  // namespace sp
