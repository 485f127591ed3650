// Reads one HTTP/1.1 response as its bytes arrive: the status, the redirect
// target and the body, sized by Content-Length, chunked, or ended by the
// connection's close.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sp {

class HttpResponseReader {
 public:
  static constexpr size_t kMaxBodyBytes = size_t{16} << 20;
  static constexpr size_t kMaxHeaderBytes = size_t{64} << 10;  // status line and headers

  enum class State { Reading, Done, Failed };

  // Takes the next bytes; every byte after the response's end is ignored.
  State Feed(std::string_view bytes);
  // The connection closed: Done when the response's end is the close, Failed
  // when bytes it announced are missing.
  State Close();

  State state() const { return state_; }
  const std::string& error() const { return error_; }  // when Failed
  int status() const { return status_; }
  const std::string& location() const { return location_; }  // the Location header
  std::string& body() { return body_; }

 private:
  enum class Part { StatusLine, Headers, ChunkSize, ChunkData, ChunkEnd, Trailers, Body };
  enum class Framing { Close, Length, Chunked };

  bool TakeLine(std::string_view& bytes, std::string& line);
  bool StatusLine(const std::string& line);
  bool Header(const std::string& line);
  bool HeadersEnd();
  bool ChunkSize(const std::string& line);
  void TakeBody(std::string_view& bytes, size_t most);
  State Fail(std::string error);

  State state_ = State::Reading;
  Part part_ = Part::StatusLine;
  Framing framing_ = Framing::Close;
  std::string error_;
  int status_ = 0;
  std::string location_;
  std::string body_;
  std::string line_;  // a line still without its end
  size_t headerBytes_ = 0;
  size_t left_ = 0;  // of the body (Length) or of the chunk (ChunkData)
  bool lengthSeen_ = false;
};

}  // namespace sp
