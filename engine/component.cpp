// Components: the routine calls that name their owner.
#include "engine/component.h"

#include "engine/runtime_state.h"

namespace sp {

RoutineId Component::StartRoutine(Routine routine) {
  return StartRoutineFor(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  StopRoutineOf(this, id);
}

void Component::StopAllRoutines() {
  StopRoutinesOf(this);
}

}  // namespace sp
