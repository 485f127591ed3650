// Kitchen scenarios on the headless driver: a session on the game screen,
// objects found in the dump by name or tag or in the live kitchen, and the
// drags a player makes with `down #ID`, `move #ID` and `up`.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "flow/text_mesh_controller.h"
#include "kitchen/customer_controller.h"
#include "tests/common/driver_session.h"
#include "tests/common/log_lines.h"
#include "tests/kitchen/driver_lines.h"

namespace sp::testing {

using nlohmann::json;

class KitchenSession {
 public:
  // Runs `before` (prefs, seed) and loads the game screen.
  explicit KitchenSession(const std::string& before = "") { Run(before + "\nload Game-qz\n"); }

  // Runs the script; any driver error fails the test.
  void Run(const std::string& script) {
    for (const json& answer : session_.Run(script))
      ADD_FAILURE() << "driver error: " << answer.dump();
  }

  // Runs the script and returns the dump after it; its "log" holds the lines
  // written since the previous dump.
  json Dump(const std::string& script = "") { return session_.RunAndDump(script); }

  DriverSession& driver() { return session_; }

  // --- the live kitchen, between driver runs ----------------------------------
  void LoadKitchen() { Run("load Game-qz\nframes 1\n"); }
  // Career level `level` chosen on the career map, which writes its record
  // and loads the kitchen.
  void StartCareerLevel(int level) {
    Run("load LevelSelection-qz\nframes 1\ntap Level-" + std::to_string(level) + "\n");
    EXPECT_GE(SecondsUntil([] { return ActiveSceneName() == "Game-qz"; }, 5), 0)
        << "the career map did not open the kitchen";
  }

  ObjectRef Named(const std::string& name) {
    ObjectRef found = FindByName(name);
    EXPECT_TRUE(found) << "no object " << name;
    return found;
  }

  // Runs frame by frame until `done` holds; the seconds that took, or -1 when
  // it did not happen within `limit` seconds.
  double SecondsUntil(const std::function<bool()>& done, double limit) {
    const int frames = static_cast<int>(limit * 50);
    for (int i = 1; i <= frames; ++i) {
      Run("frames 1\n");
      if (done()) return i / 50.0;
    }
    return -1;
  }

  // Runs until a customer sits on its seat; that customer, or none.
  ObjectRef SeatedCustomer() {
    ObjectRef seated;
    SecondsUntil(
        [&] {
          for (ObjectRef o : FindAllWithTag("customer"))
            if (auto* c = o->GetComponent<CustomerController>(); c && c->isOnSeat) seated = o;
          return bool(seated);
        },
        15);
    EXPECT_TRUE(seated) << "no customer reached a seat";
    return seated;
  }

 protected:
  struct NotLoaded {};
  explicit KitchenSession(NotLoaded) {}

 private:
  DriverSession session_;
};

// A fixture whose tests set the kitchen up themselves: the session has not
// loaded the game screen yet (LoadKitchen, StartCareerLevel).
class KitchenTest : public ::testing::Test, public KitchenSession {
 protected:
  KitchenTest() : KitchenSession(NotLoaded{}) {}
  using KitchenSession::Run;  // not the test's own Run
};

// --- the live kitchen -----------------------------------------------------------

template <class T>
T* ComponentOn(ObjectRef object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// The floating money label showing `text`, or none.
inline ObjectRef FloatingText(const std::string& text) {
  for (ObjectRef o : AllObjects())
    if (auto* label = o->GetComponent<TextMeshController>(); label && label->myText == text)
      return o;
  return {};
}

// --- the kitchen in a dump ------------------------------------------------------

// "#12" for the object of that name in the dump; "" (and a failure) if none.
inline std::string IdOf(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  if (!o) {
    ADD_FAILURE() << "no object named " << name;
    return "";
  }
  return "#" + std::to_string((*o)["id"].get<int64_t>());
}

inline std::string IdOf(const json& object) {
  return "#" + std::to_string(object["id"].get<int64_t>());
}

// Every object with that tag, in listing (creation) order.
inline std::vector<json> Tagged(const json& dump, const std::string& tag) {
  std::vector<json> found;
  for (const json& o : dump["objects"])
    if (o["tag"] == tag) found.push_back(o);
  return found;
}

// The object with that id, or null json.
inline json ById(const json& dump, const std::string& id) {
  for (const json& o : dump["objects"])
    if (IdOf(o) == id) return o;
  return nullptr;
}

// The direct child of `parentId` with that name, or null json.
inline json ChildNamed(const json& dump, const std::string& parentId, const std::string& name) {
  for (const json& o : dump["objects"])
    if (o["name"] == name && !o["parent"].is_null() && "#" + o["parent"].dump() == parentId)
      return o;
  return nullptr;
}

inline const json& Customer(const json& object) {
  return object["components"]["CustomerController"];
}

// Presses on `from` (the plate, a dispenser), carries what that gives to the
// target for two frames and lets go.
inline std::string DragTo(const std::string& from, const std::string& to) {
  return "down " + from + "\nframes 1\nmove " + to + "\nframes 2\nup\nframes 1\n";
}

// Waits for the first customer, gives it `recipe` ("1,3,6") and the side
// request index `sideRequest` (-1 none) and lets it reach its seat; returns
// its id. Every seat then reads as taken, so nobody else comes by.
inline std::string FirstCustomerSeated(KitchenSession& k, const std::string& recipe,
                                       int sideRequest = -1) {
  const json d = k.Dump("step 2.1\n");
  const std::vector<json> customers = Tagged(d, "customer");
  if (customers.empty()) {
    ADD_FAILURE() << "no customer came";
    return "";
  }
  const std::string id = IdOf(customers[0]);
  k.Run("set " + IdOf(d, "GameController") +
        " MainGameController.availableSeatForCustomers 0,0,0,0,0,0\nset " + id +
        " CustomerController.customerSideReq " + std::to_string(sideRequest) + "\nset " + id +
        " CustomerController.productIngredientsIDs " + recipe + "\nstep 6\n");
  return id;
}

// The amounts of the "FinalMoney: N" lines of the dump, in order.
inline std::vector<int> Payments(const json& dump) {
  std::vector<int> paid;
  const std::string word = "FinalMoney: ";
  for (const json& l : dump["log"]) {
    const std::string line = l.get<std::string>();
    if (line.rfind(word, 0) == 0) paid.push_back(std::stoi(line.substr(word.size())));
  }
  return paid;
}

// The dispensers of the game screen by ingredient id.
inline std::string Dispenser(const json& dump, int ingredientId) {
  static const char* const kNames[] = {"BunBottomDispenser", "PattyDispenser",  "CheeseDispenser",
                                       "LettuceDispenser",   "TomatoDispenser", "BunTopDispenser"};
  return IdOf(dump, kNames[ingredientId - 1]);
}

}  // namespace sp::testing
