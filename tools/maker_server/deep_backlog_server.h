// DeepBacklogServer: an httplib::Server whose listening socket lets a burst of
// clients wait to be accepted. The library listens with a queue of 5, so the
// sixth client of a burst waits a second for its connection to be retried.
#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace sp {

class DeepBacklogServer : public httplib::Server {
 public:
  // After binding: `backlog` connections may wait to be accepted.
  bool Deepen(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

}  // namespace sp
