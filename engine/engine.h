// The runtime's one public header.
#pragma once

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/object_template.h"
#include "engine/parts.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/types.h"
