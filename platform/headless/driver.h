// The headless driver: one command a line in, JSON lines out, on the runtime's
// fixed 1/50 s frames.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/headless/driver_line.h"

namespace sp {

class Driver {
 public:
  static constexpr double kFrameSeconds = DriverLine::kFrameSeconds;
  static constexpr int kRecordingFormat = 1;  // the "recording N" line this driver reads

  Driver(std::ostream& out, std::string startScene);
  // Runs one line; false once the script asked to quit or the app quit.
  bool Execute(const std::string& line, int lineNumber);
  // Runs every line of the input; the exit status: 1 if any error was answered.
  int Run(std::istream& in);
  bool HadError() const { return hadError_; }

 private:
  std::string Dispatch(const DriverLine& line);
  std::string Play(const DriverLine& line);  // the input and time commands
  std::string Recording(const std::string& rest);
  void Fail(const std::string& error, int lineNumber);
  std::string Pref(const std::string& rest);
  std::string Set(const std::string& rest);
  void Frames(long count);

  std::ostream& out_;
  std::string startScene_;
  bool hadError_ = false;
  bool quit_ = false;
  bool strict_ = false;  // a recording: the first error ends the run
};

}  // namespace sp
