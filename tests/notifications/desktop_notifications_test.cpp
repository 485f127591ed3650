// Desktop delivery against a private session bus: with a notification
// daemon there the notification reaches it; without one, or without a bus,
// the window falls back to its in-game banner.
#include "platform/sdl/desktop_notifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// Checks desktop delivery end to end by starting a real dbus-daemon, pointing the session bus
// variable at it and comparing what the client reports with what a fake notification daemon
// received. The objects in a test are built in dependency order: the bus, then the variable that
// names it, then the daemon, then the client that looks for both. They are destroyed in reverse,
// so the daemon's connection is gone before the bus process is killed. The daemon serves calls on
// its own thread, and the test thread reads the results through a mutex.
constexpr const char* kDaemonInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// A private session bus (dbus-daemon), for the length of one test.
class PrivateBus {
 public:
  PrivateBus() {
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    char line[512];
    // The address arrives first and the pid second. If the command fails to start, the address
    // stays empty and pid_ stays 0, which is why tests assert on the address before going on.
    if (out && std::fgets(line, sizeof line, out)) address_ = Trim(line);
    if (out && std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    // With --fork the launched process exits once the bus runs in the background, so this wait is
    // short and the bus outlives it.
    if (out) pclose(out);
  }
  ~PrivateBus() {
    // The bus has detached itself, so it has to be ended by pid. A pid of 0 must be skipped,
    // because kill(0, ...) signals the whole process group, the test included.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& address() const { return address_; }

 private:
  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  std::string address_;
  int pid_ = 0;
};

// Answers as a notification daemon on the bus, on a thread of its own, and
// keeps what it was asked to show.
class FakeDaemon {
 public:
  explicit FakeDaemon(const std::string& address) {
    std::mutex m;
    std::unique_lock lock(m);
    std::condition_variable ready;
    bool started = false;
    thread_ = std::thread([&] {
      GMainContext* context = g_main_context_new();
      // GDBus delivers calls to a registered object on the context that is the thread's default at
      // registration. This must therefore come before Serve, or the calls would wait on the global
      // context, which this thread does not run.
      g_main_context_push_thread_default(context);
      loop_ = g_main_loop_new(context, false);
      Serve(address);
      {
        std::lock_guard done(m);
        started = true;
      }
      ready.notify_one();
      g_main_loop_run(loop_);
      if (connection_) g_object_unref(connection_);
      g_main_loop_unref(loop_);
      g_main_context_pop_thread_default(context);
      g_main_context_unref(context);
    });
    // Returns only after Serve has finished on the other thread, so loop_ is set and the bus name
    // has been requested before a test creates its client.
    ready.wait(lock, [&] { return started; });
  }
  ~FakeDaemon() {
    g_main_loop_quit(loop_);
    // The thread still uses loop_ and connection_ while it cleans up, so it has to end before the
    // members are destroyed.
    thread_.join();
  }
  std::vector<std::string> Shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  void Serve(const std::string& address) {
    // The first flag makes this end play the client in the authentication handshake. The second
    // sends the Hello call that a message bus requires before it routes anything.
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    // Without a connection the constructor still completes, but no object is registered and no
    // name is requested.
    if (!connection_) return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kDaemonInterface, nullptr);
    static const GDBusInterfaceVTable vtable = {&FakeDaemon::Call, nullptr, nullptr, {}};
    // Registered before the name is requested, so whoever finds the name on the bus also finds an
    // object that answers.
    g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                      node->interfaces[0], &vtable, this, nullptr, nullptr);
    // The registration holds its own reference to the interface description, so the parsed node
    // can be released here.
    g_dbus_node_info_unref(node);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 0u), nullptr,
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }

  // Runs on the daemon's thread from inside the main loop. Every branch completes the invocation,
  // since a caller would otherwise wait until its timeout.
  static void Call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, void* self) {
    auto* daemon = static_cast<FakeDaemon*>(self);
    const std::string name = method;
    if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(ssss)", "fake-daemon", "tests", "1", "1.2"));
    } else if (name == "GetCapabilities") {
      const char* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "Notify") {
      const char *app, *icon, *summary, *body;
      guint32 replaces;
      // The &s formats borrow pointers into parameters instead of copying, so the text is copied
      // into shown_ before returning. The null pointers skip the actions, hints and timeout.
      g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                    nullptr, nullptr, nullptr);
      {
        // Recorded before the reply is sent, so a client that has its reply can count on the entry
        // being in Shown().
        std::lock_guard lock(daemon->mutex_);
        daemon->shown_.push_back(std::string(app) + "|" + summary + "|" + body);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else {
      // CloseNotification ends up here and gets an empty reply, matching its lack of output
      // arguments.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> shown_;
};

// Points the session bus variable elsewhere for one test.
class BusVariable {
 public:
  explicit BusVariable(const std::string& value) {
    if (const char* old = std::getenv(kName)) old_ = old;
    setenv(kName, value.c_str(), 1);
  }
  ~BusVariable() {
    if (old_)
      setenv(kName, old_->c_str(), 1);
    else
      unsetenv(kName);
  }

 private:
  static constexpr const char* kName = "DBUS_SESSION_BUS_ADDRESS";
  // Empty means the variable was not set at all, in which case the destructor removes it instead
  // of leaving an empty value behind.
  std::optional<std::string> old_;
};

using DesktopNotificationsTest = testing::RuntimeTest;  // for the log

TEST_F(DesktopNotificationsTest, ADaemonOnTheBusGetsTheNotification) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  BusVariable variable(bus.address());
  FakeDaemon daemon(bus.address());
  DesktopNotifications desktop("Sandpiper Bistro");
  ASSERT_TRUE(desktop.Available());
  EXPECT_TRUE(desktop.Show("Today Reward", "Today Reward is available Tap to play and claim"));
  EXPECT_EQ(daemon.Shown(),
            std::vector<std::string>{
                "Sandpiper Bistro|Today Reward|Today Reward is available Tap to play and claim"});
  // The name in the log line is the first string the fake returns from GetServerInformation.
  EXPECT_EQ(TakeLogLines(), std::vector<std::string>{"desktop notifications: fake-daemon"});
}

TEST_F(DesktopNotificationsTest, NoDaemonOrNoBusMeansNotAvailable) {
  PrivateBus bus;  // a bus with no daemon on it
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  // The first pass has a working bus that nobody serves notifications on; the second gives an
  // empty address although the bus is still running.
  for (const std::string& address : {bus.address(), std::string()}) {
    BusVariable variable(address);
    DesktopNotifications desktop("Sandpiper Bistro");
    EXPECT_FALSE(desktop.Available()) << address;
    EXPECT_FALSE(desktop.Show("Today Reward", "body")) << address;
  }
}

}  // namespace
}  // namespace sp
