// The one place where the services are hooked to the facade and to one
// another for a run.
#pragma once

namespace sp {

// Fills every service slot (the facade's ServiceRegistry, the ad controller's
// AdAdapters), gives JNotification its reading of the remote switch, and
// starts the note of missing services afresh. Once per fresh runtime.
void WireServices();

}  // namespace sp
