// The menu screens: start-up splash, privacy and sign-in page, main menu,
// career map, upgrade shop, and the pause panel of the game screen.
#pragma once

#include "engine/engine.h"

namespace sp {

inline constexpr const char* kSignInScene = "SignInPage";
inline constexpr const char* kMenuScene = "Menu-qz";
inline constexpr const char* kLevelSelectionScene = "LevelSelection-qz";
inline constexpr const char* kShopScene = "Shop-qz";

// Registers the four menu scenes and the screens' class-level state, and
// starts their run state afresh (the shop's success pop-up flag and so on).
void RegisterScreens();

void BuildSignInPageScene();
void BuildMenuScene();
void BuildLevelSelectionScene();
void BuildShopScene();

// For the start-up scene: the splash picture and its SplashLoader, which keeps
// `servicesRoot` alive across scene loads.
void AddSplash(ObjectRef servicesRoot);
// For the game screen: the pause panel and PauseManager.
void AddPauseControls();

}  // namespace sp
