// Where the window's log lines go: every line to a file under
// $XDG_STATE_HOME/sandpiper-bistro/, and to the terminal the warnings only,
// or every line when verbose.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/engine.h"

namespace sp {

class LogSink {
 public:
  static std::filesystem::path DefaultFolder();

  // Starts `folder`/sandpiper.log afresh; the last run's log is kept beside it
  // as sandpiper.log.1. A folder that cannot be written is said on the
  // terminal once.
  LogSink(const std::filesystem::path& folder, bool verbose, std::ostream& terminal);

  void Write(const std::string& line, LogLevel level);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::ofstream file_;
  bool verbose_;
  std::ostream& terminal_;
};

}  // namespace sp
