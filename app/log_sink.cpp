// The log file and the quiet terminal.
#include "app/log_sink.h"

#include <system_error>

#include "platform/prefs/xdg_folders.h"

namespace sp {

namespace fs = std::filesystem;

fs::path LogSink::DefaultFolder() {
  return XdgFolder("XDG_STATE_HOME", ".local/state") / "sandpiper-bistro";
}

LogSink::LogSink(const fs::path& folder, bool verbose, std::ostream& terminal)
    : path_(folder / "sandpiper.log"), verbose_(verbose), terminal_(terminal) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::exists(path_, ec)) fs::rename(path_, folder / "sandpiper.log.1", ec);
  file_.open(path_, std::ios::trunc);
  if (!file_)
    terminal_ << "sandpiper: cannot write the log file " << path_.string()
              << "; --verbose shows the whole log here\n";
}

void LogSink::Write(const std::string& line, LogLevel level) {
  // Written through at once: the file is read after a crash.
  if (file_) file_ << line << std::endl;
  if (verbose_ || level == LogLevel::Warning) terminal_ << line << "\n";
}

}  // namespace sp
