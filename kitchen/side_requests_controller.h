// A drink dispenser: a touch on it makes one drink that follows the finger.
// A ready drink goes straight to a customer; one to be brewed goes to the
// coffee maker first. Holds the flag that a deliverable drink is carried.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class SideRequestsController : public ComponentOf<SideRequestsController> {
 public:
  static constexpr const char* kClassName = "SideRequestsController";

  // A drink that can be handed to a customer is carried; customers measure
  // their reach to it only while this is set.
  static inline bool canDeliverSideRequest = false;

  bool needsProcess = false;                   // layout: the drink must be brewed
  std::vector<int> beforeAfterMat;             // layout: look indexes; the first is shown
  std::vector<TemplateRef> sideRequestsArray;  // layout: entry id-1 is drink id's template
  int sideReqID = 0;                           // layout: the drink this dispenser gives
  float delayTime = 1;                         // seconds of pause after each drink
  bool canCreate = true;                       // the pause has passed
  std::string itemPick;                        // layout: clip played when a drink is made

  void Created() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void managePlayerDrag();
  void createSideRequest();
  void createRawSideRequest();
  Routine reactivate();
  void playSfx(const std::string& _sfx);

  // Shows canDeliverSideRequest in the dump under "SideRequestsController".
  static void RegisterClassState();

 private:
  const TemplateRef* drinkTemplate() const;
  ObjectRef makeDrink(const TemplateRef& tpl);
};

}  // namespace sp
