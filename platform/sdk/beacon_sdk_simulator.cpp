// The stand-in analytics SDK: checks, fetches and messaging on worker threads.
#include "platform/sdk/beacon_sdk_simulator.h"

#include <utility>

#include "engine/runtime.h"
#include "platform/sdk/simulator_slot.h"

namespace sp {
namespace {

using Slot = SimulatorSlot<BeaconSdkSimulator, BeaconSdk>;

// The fixed fields lead and the extra ones follow in order. Calls whose field names come from the
// caller's own keys build their effect themselves.
void Call(std::string call, std::vector<std::pair<std::string, EffectValue>> more = {}) {
  Effect effect{"sdk", {{"sdk", std::string("beacon")}, {"call", std::move(call)}}};
  for (auto& field : more) effect.fields.push_back(std::move(field));
  EmitEffect(std::move(effect));
}

// Visits whichever type the value holds, so integers, decimals and texts keep their type in the
// effect.
EffectValue AsEffectValue(const BeaconSdk::Value& value) {
  return std::visit([](const auto& v) { return EffectValue(v); }, value);
}

}  // namespace

void BeaconSdkSimulator::Install() {
  Slot::Install("sdk beacon", "no analytics simulator");
}

BeaconSdkSimulator* BeaconSdkSimulator::Installed() {
  return Slot::Installed();
}

// Splits at the first space only: "message bob hi there" gives "message" and "bob hi there".
// Without a space the whole text is the word and the rest is empty. An empty answer means success.
std::string BeaconSdkSimulator::Command(const std::string& args) {
  const size_t space = args.find(' ');
  const std::string what = args.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : args.substr(space + 1);
  if (what == "deps") {
    // Compares against StatusName, so the driver accepts the same spellings that the log uses. A
    // new status has to be added to this list as well to be steerable.
    for (auto status :
         {DependencyStatus::Available, DependencyStatus::Missing, DependencyStatus::Disabled,
          DependencyStatus::Outdated, DependencyStatus::Updating, DependencyStatus::Invalid,
          DependencyStatus::Other})
      if (rest == StatusName(status)) {
        status_ = status;
        return "";
      }
    return "sdk beacon deps takes available, missing, disabled, outdated, updating, invalid or "
           "other; got \"" +
           rest + "\"";
  }
  if (what == "fetch") {
    if (rest != "ok" && rest != "fault") return "sdk beacon fetch takes ok|fault";
    // Read when a fetch finishes, so it also decides fetches that are already under way.
    fetchFaults_ = rest == "fault";
    return "";
  }
  if (what == "token" || what == "message") return Messaging(what, rest);
  return "sdk beacon takes deps STATUS, fetch ok|fault, token TEXT or message SENDER TEXT; got \"" +
         args + "\"";
}

// Sends one event to the handler on a worker, or returns an error text when the arguments are
// incomplete or the handler is not set.
std::string BeaconSdkSimulator::Messaging(const std::string& what, const std::string& args) {
  if (what == "token") {
    if (args.empty()) return "sdk beacon token takes a token text";
    if (!onToken_) return "no messaging handlers are registered yet";
    // The work holds a copy, so a handler that registers new handlers while it runs does not
    // destroy itself.
    auto handler = onToken_;
    RunOnWorker([handler, args] { handler(kSender, args); });
    return "";
  }
  // In "bob hi there" the space is at 3, so the sender is "bob" and the text "hi there". A leading
  // space would mean an empty sender and is refused; "bob " passes with an empty text.
  const size_t space = args.find(' ');
  if (args.empty() || space == std::string::npos || space == 0)
    return "sdk beacon message takes SENDER TEXT";
  if (!onMessage_) return "no messaging handlers are registered yet";
  auto handler = onMessage_;
  const std::string sender = args.substr(0, space);
  const std::string text = args.substr(space + 1);
  RunOnWorker([handler, sender, text] { handler(sender, text); });
  return "";
}

void BeaconSdkSimulator::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  Call("check_dependencies");
  // Fixed at the time of the request: steering the status afterwards does not change a check that
  // is still pending, unlike the outcome of a fetch.
  const DependencyStatus status = status_;
  Later(0, [done = std::move(done), status] {
    if (done) done(status);
  });
}

void BeaconSdkSimulator::CreateDefaultApp() {
  appCreated_ = true;
  Call("create_default_app");
}

void BeaconSdkSimulator::SetMessagingHandlers(
    std::function<void(const std::string&, const std::string&)> onToken,
    std::function<void(const std::string&, const std::string&)> onMessage) {
  // Both handlers are replaced together, and an empty one counts as not registered for Messaging.
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
  Call("messaging_handlers");
}

void BeaconSdkSimulator::SetRemoteDefaults(const std::map<std::string, Value>& defaults) {
  Effect effect{"sdk", {{"sdk", std::string("beacon")}, {"call", std::string("set_defaults")}}};
  for (const auto& [key, value] : defaults) effect.fields.push_back({key, AsEffectValue(value)});
  EmitEffect(std::move(effect));
}

// The expiration is only reported and does not shorten or lengthen the wait. Capturing `this`
// works because the work sits in this simulator's own pending_ list and is run by its Pump.
void BeaconSdkSimulator::FetchAsync(double cacheExpirationSeconds,
                                    std::function<void(TaskStatus)> done) {
  Call("fetch", {{"cacheExpiration", cacheExpirationSeconds}});
  // The outcome is the one steered when the fetch finishes.
  Later(kFetchDelay, [this, done = std::move(done)] {
    if (done) done(fetchFaults_ ? TaskStatus::Faulted : TaskStatus::Completed);
  });
}

void BeaconSdkSimulator::ActivateFetched() {
  Call("activate");
}

// The event name comes first, then the parameters in the caller's order.
void BeaconSdkSimulator::LogEvent(const std::string& name, const Parameters& parameters) {
  Effect effect{"analytics", {{"event", name}}};
  for (const auto& [key, value] : parameters) effect.fields.push_back({key, AsEffectValue(value)});
  EmitEffect(std::move(effect));
}

// --- worker threads and timing ----------------------------------------------------

void BeaconSdkSimulator::RunOnWorker(const std::function<void()>& work) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the work runs here, where the frame
  // would have waited for the worker anyway.
  work();
  lastWorker_ = std::this_thread::get_id();
#else
  std::thread worker(work);
  // The id must be read before join(), after which the thread object no longer stands for a
  // thread.
  lastWorker_ = worker.get_id();
  // Holds the main loop until the callback returns. A callback may post to the main loop, but one
  // that waited for it would never finish.
  worker.join();
#endif
}

// Work asked for at 7.0 with a delay of 0.5 is due at 7.5 and runs in the first pump at or after
// that time. A delay of 0 makes it due at the next pump.
void BeaconSdkSimulator::Later(double delay, std::function<void()> work) {
  pending_.push_back({UnscaledTime() + delay, std::move(work)});
  SchedulePump();
}

void BeaconSdkSimulator::SchedulePump() {
  // One posted pump serves all the waiting work, so further requests need no second one.
  if (pumpPosted_) return;
  pumpPosted_ = true;
  PostToMainLoop([] {
    if (BeaconSdkSimulator* simulator = Installed()) simulator->Pump();
  });
}

// Clears the flag first so that a new pump can be posted, then takes the due work out of pending_
// before running it, since a callback may ask for more work and append to that list. Due pieces
// run one after another, and a pump is posted again as long as something is left.
void BeaconSdkSimulator::Pump() {
  pumpPosted_ = false;
  const double now = UnscaledTime();
  std::vector<std::function<void()>> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now) return false;
    due.push_back(std::move(p.work));
    return true;
  });
  for (auto& work : due) RunOnWorker(work);
  if (!pending_.empty()) SchedulePump();
}

}  // namespace sp
