// Building blocks of the menu screens' scenes: camera, pictures, texts,
// buttons and panels, placed in world units of the 10-unit-tall view.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

// Screens are laid out for 1280x720 with an orthographic size of 5.
inline constexpr float kScreenWidth = 17.8f;
inline constexpr float kScreenHeight = 10;
// The laid-out area exactly: 10 units tall at the 16:9 shape.
inline constexpr float kFieldWidth = kScreenHeight * 16 / 9;

// Depths: the ray picks the smallest z, so what is in front takes the tap.
inline constexpr float kBackgroundZ = 5;
inline constexpr float kPanelZ = -1;       // pop-ups and panels over a screen
inline constexpr float kOnPanelZ = -0.1f;  // a control on a panel, relative to it

// The scene's main camera, fitted to the area the screens are laid out for
// (kFieldWidth x kScreenHeight) on a screen of any shape.
ObjectRef AddScreenCamera();
ObjectRef AddPicture(const std::string& name, const std::string& picture, Vec3 position, Vec2 size,
                     ObjectRef parent = {});
ObjectRef AddText(const std::string& name, const std::string& text, Vec3 position, float size,
                  ObjectRef parent = {});
// A picture with a collider of its size and an optional caption.
ObjectRef AddButton(const std::string& name, const std::string& picture, Vec3 position, Vec2 size,
                    const std::string& caption = "", ObjectRef parent = {});
// A panel whose collider catches the taps meant for what lies behind it.
ObjectRef AddPanel(const std::string& name, Vec3 position, Vec2 size, bool shown,
                   ObjectRef parent = {});
// The "BackButton" control of a secondary screen, top left; it and the
// device's back key load `backTo`.
ObjectRef AddBackButton(const std::string& backTo);
// An empty object that holds others.
ObjectRef AddGroup(const std::string& name, Vec3 position, ObjectRef parent = {});
// An empty object that carries a screen's controller and its sound source.
ObjectRef AddController(const std::string& name);

}  // namespace sp
