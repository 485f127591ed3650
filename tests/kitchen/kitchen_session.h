// Kitchen scenarios on the headless driver: the game screen, objects found in
// the dump by name or tag, and the drags a player makes with `down #ID`,
// `move #ID` and `up`.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/driver_session.h"
#include "tests/common/log_lines.h"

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

 private:
  DriverSession session_;
};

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

// Drags one piece from the dispenser onto the plate (three frames).
inline std::string StackPiece(const std::string& dispenserId, const std::string& plateId) {
  return "down " + dispenserId + "\nframes 1\nmove " + plateId + "\nframes 1\nup\nframes 1\n";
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
