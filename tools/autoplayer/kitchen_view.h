// What a player sees of the kitchen at one glance: the orders in the
// bubbles, the patience bars, the plate, the grill, the coffee maker, the
// candy jar, the labels along the top and any panel in front. Read from the
// objects' names, pictures, labels, positions and visibility only, never
// from the game's own state.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace sp {

struct SeenCustomer {
  Vec3 at;
  float patience = 1;       // share of the bar left
  std::vector<int> burger;  // ingredient ids bottom first; empty once served
  int drink = -1;           // entry of KitchenSight::drinks wanted; -1 none or served
};

struct SeenStation {
  Vec3 at;
  bool cooked = false;  // an ingredient for the grill, a drink for the coffee maker
};

enum class GrillSight { Empty, Cooking, Cooked, Burned };
enum class MachineSight { Empty, Brewing, Ready };
// Paused: the pause panel, in front of everything else.
enum class PanelSight { None, Paused, ContinueOffer, LivesOffer, Won, Failed };

struct KitchenSight {
  bool kitchen = false;                  // the game screen is shown
  std::vector<SeenCustomer> customers;   // seated and waiting, in listing order
  std::vector<SeenStation> ingredients;  // dispenser of ingredient id at entry id - 1
  std::vector<SeenStation> drinks;       // drink dispensers
  std::vector<int> plate;                // ids on the plate, bottom first
  Vec3 plateAt, binAt, grillAt, pattyAt, machineAt, brewAt, jarAt, buyAt;
  GrillSight grill = GrillSight::Empty;
  MachineSight machine = MachineSight::Empty;
  bool candyJar = false;  // the level has candy
  int candies = 0;
  bool buyButton = false;
  int money = 0, goal = 0, lives = 0;
  int clock = 0;  // seconds the clock shows
  PanelSight panel = PanelSight::None;
  Vec3 panelCloseAt;  // the offer's close control, or the pause panel's resume
};

class KitchenView {
 public:
  // One look at the current scene.
  KitchenSight Look();
  // Only the panel in front, at less cost than a whole look.
  PanelSight Panel();

 private:
  void findFixedObjects();
  void lookAtCustomer(GameObject& customer, KitchenSight& sight) const;
  void lookAtStations(KitchenSight& sight) const;
  void lookAtLabels(KitchenSight& sight) const;
  void lookAtPanels(KitchenSight& sight) const;

  ObjectRef plate_, bin_, grill_, machine_, jar_;
  ObjectRef money_, goal_, clock_, lives_;
  ObjectRef endPanel_, continuePanel_, livesPanel_, pausePanel_;
  std::vector<ObjectRef> ingredientDispensers_, drinkDispensers_;
};

}  // namespace sp
