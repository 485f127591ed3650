// The world as JSON for the driver's dump, and field writes by name.
#pragma once

#include <string>

#include "engine/types.h"

namespace sp {

// One JSON object on one line: scene, clocks, objects, statics, prefs, and the
// log lines and effects since the last dump (which this takes).
std::string DumpWorld();

// Where an object shows on the screen, through the camera of its layer.
Vec2 ObjectScreenPosition(ObjectRef object);

// Sets a component field ("Class.field") on an object, or a class-level field.
// Returns an error text, empty on success.
std::string SetComponentField(ObjectRef object, const std::string& classDotField,
                              const std::string& value);
std::string SetStaticField(const std::string& classDotField, const std::string& value);

}  // namespace sp
