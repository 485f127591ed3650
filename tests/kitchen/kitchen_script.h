// Game-qz through the headless driver for the kitchen's scenarios: a fixture
// that loads the kitchen and plays driver lines, and reads of the live
// kitchen between driver runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "flow/text_mesh_controller.h"
#include "kitchen/customer_controller.h"
#include "tests/common/driver_session.h"
#include "tests/kitchen/driver_lines.h"

namespace sp::testing {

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

// --- the fixture ---------------------------------------------------------------

class KitchenTest : public ::testing::Test {
 protected:
  // Runs driver lines; any error answer fails the test.
  void Play(const std::string& script) {
    for (const auto& answer : session.Run(script)) ADD_FAILURE() << answer.dump();
  }
  void LoadKitchen() { Play("load Game-qz\nframes 1\n"); }
  // Career level `level` chosen on the career map, which writes its record
  // and loads the kitchen.
  void StartCareerLevel(int level) {
    Play("load LevelSelection-qz\nframes 1\ntap Level-" + std::to_string(level) + "\n");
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
      Play("frames 1\n");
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

  DriverSession session;
};

}  // namespace sp::testing
