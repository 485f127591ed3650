/*
 * Parses a response incrementally: Feed may be given pieces cut at arbitrary points, and part_
 * remembers which section of the message comes next. Lines are gathered in line_ until their end
 * arrives, then handed to the handler for that section, which moves part_ on; HeadersEnd picks the
 * framing that decides how the body is measured. Errors go through Fail, which leaves the Reading
 * state and so stops the loop. The caller feeds bytes while the state is Reading and calls Close
 * when the connection ends, since only then can a body without an announced length be complete.
 */
#include "platform/web/http_response_reader.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/web/ascii.h"

namespace sp {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole of `text` as a number in `base`; false when it is anything else.
bool ReadNumber(std::string_view text, int base, size_t& value) {
  // from_chars on an unsigned type accepts no sign, blank or "0x", and reports overflow, so "-1",
  // "12 " and a value beyond size_t are all refused.
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

HttpResponseReader::State HttpResponseReader::Feed(std::string_view bytes) {
  std::string line;
  while (state_ == State::Reading && !bytes.empty()) {
    switch (part_) {
      case Part::StatusLine:
        // A false TakeLine means either that the bytes ran out or that the head grew too large;
        // both end the loop by its own condition.
        if (TakeLine(bytes, line) && !StatusLine(line)) return state_;
        break;
      case Part::Headers:
        if (TakeLine(bytes, line) && !Header(line)) return state_;
        break;
      case Part::ChunkSize:
        if (TakeLine(bytes, line) && !ChunkSize(line)) return state_;
        break;
      case Part::ChunkData:
        TakeBody(bytes, left_);
        // TakeBody can fail on the size limit, so the state is tested before moving on.
        if (left_ == 0 && state_ == State::Reading) part_ = Part::ChunkEnd;
        break;
      case Part::ChunkEnd:
        if (TakeLine(bytes, line)) {
          if (!line.empty()) return Fail("malformed chunk: no line end after its data");
          part_ = Part::ChunkSize;
        }
        break;
      case Part::Trailers:
        if (TakeLine(bytes, line) && line.empty()) state_ = State::Done;
        break;
      case Part::Body:
        TakeBody(bytes, framing_ == Framing::Length ? left_ : bytes.size());
        if (framing_ == Framing::Length && left_ == 0 && state_ == State::Reading)
          state_ = State::Done;
        break;
    }
  }
  return state_;
}

HttpResponseReader::State HttpResponseReader::Close() {
  // Once Done or Failed, a close changes nothing.
  if (state_ != State::Reading) return state_;
  // Without a length or chunks, the close is the regular end of the body.
  if (part_ == Part::Body && framing_ == Framing::Close) return state_ = State::Done;
  if (part_ == Part::Body)
    return Fail("transfer closed with " + std::to_string(left_) + " bytes remaining to read");
  if (part_ == Part::StatusLine || part_ == Part::Headers)
    return Fail(status_ == 0 && line_.empty() && headerBytes_ == 0
                    ? "Empty reply from server"
                    : "transfer closed in the headers");
  return Fail("transfer closed with outstanding read data remaining");
}

// A line of the head, ended by LF or CRLF; false while its end has not come.
bool HttpResponseReader::TakeLine(std::string_view& bytes, std::string& line) {
  const size_t end = bytes.find('\n');
  const size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
  // Line ends count too: "HTTP/1.1 200 OK" with CRLF adds 17. The check comes before the append,
  // so line_ cannot grow past the limit.
  headerBytes_ += taken;
  if (headerBytes_ > kMaxHeaderBytes) {
    Fail("response head larger than 64 KiB");
    return false;
  }
  line_.append(bytes.substr(0, taken));
  bytes.remove_prefix(taken);
  if (end == std::string_view::npos) return false;
  // Takes the gathered line and leaves line_ empty for the next one.
  line = std::exchange(line_, {});
  line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool HttpResponseReader::StatusLine(const std::string& line) {
  size_t status = 0;
  // In "HTTP/1.1 200 OK" the space is at index 8, the code at 9 to 11 and the next space at 12. A
  // line may stop after the code, so 12 characters are enough; the length is tested first to keep
  // the indexing in range.
  if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ' ||
      !ReadNumber(std::string_view(line).substr(9, 3), 10, status) || status < 100 ||
      (line.size() > 12 && line[12] != ' ')) {
    Fail("weird server reply: not an HTTP/1 status line");
    return false;
  }
  status_ = static_cast<int>(status);
  part_ = Part::Headers;
  return true;
}

bool HttpResponseReader::Header(const std::string& line) {
  if (line.empty()) return HeadersEnd();
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) {
    Fail("weird server reply: a header without a name");
    return false;
  }
  const std::string name = AsciiLower(std::string_view(line).substr(0, colon));
  const std::string_view value = Trim(std::string_view(line).substr(colon + 1));
  if (name == "location") {
    location_ = value;
  } else if (name == "transfer-encoding") {
    if (AsciiLower(value).find("chunked") != std::string::npos) framing_ = Framing::Chunked;
  } else if (name == "content-length") {
    size_t length = 0;
    // A repeated Content-Length is accepted only with the same value; left_ holds the first one
    // until the body starts.
    if (!ReadNumber(value, 10, length) || (lengthSeen_ && length != left_)) {
      Fail("weird server reply: a bad Content-Length");
      return false;
    }
    lengthSeen_ = true;
    left_ = length;
  }
  return true;
}

bool HttpResponseReader::HeadersEnd() {
  if (status_ < 200) {  // an interim answer; the real one follows
    *this = HttpResponseReader{};
    return true;
  }
  // These statuses have no body whatever their headers announce, so waiting for one would stall.
  if (status_ == 204 || status_ == 304) {
    state_ = State::Done;
    return true;
  }
  // Chunked wins over a Content-Length; ChunkSize then overwrites left_.
  if (framing_ == Framing::Chunked) {
    part_ = Part::ChunkSize;
    return true;
  }
  if (lengthSeen_) framing_ = Framing::Length;
  if (framing_ == Framing::Length && left_ > kMaxBodyBytes) {
    Fail("response larger than 16 MiB");
    return false;
  }
  part_ = Part::Body;
  // An empty body must end here: no further byte may come to run the loop, and Close would then
  // report a failure.
  if (framing_ == Framing::Length && left_ == 0) state_ = State::Done;
  return true;
}

bool HttpResponseReader::ChunkSize(const std::string& line) {
  size_t size = 0;
  // Extensions after ';' are cut off and the rest is read as hexadecimal: "1a;x=1" is 26 bytes.
  if (!ReadNumber(Trim(std::string_view(line).substr(0, line.find(';'))), 16, size)) {
    Fail("malformed chunk: a bad size line");
    return false;
  }
  // TakeBody keeps body_ within the limit, so the subtraction cannot wrap, whereas adding a huge
  // `size` to the body's length could.
  if (size > kMaxBodyBytes - body_.size()) {
    Fail("response larger than 16 MiB");
    return false;
  }
  headerBytes_ = 0;  // the head's limit holds for each size line and the trailers
  left_ = size;
  // A chunk of size zero is the last; the trailer lines after it are read and dropped up to an
  // empty line.
  part_ = size == 0 ? Part::Trailers : Part::ChunkData;
  return true;
}

void HttpResponseReader::TakeBody(std::string_view& bytes, size_t most) {
  const size_t taken = std::min(bytes.size(), most);
  if (body_.size() + taken > kMaxBodyBytes) {
    Fail("response larger than 16 MiB");
    return;
  }
  body_.append(bytes.substr(0, taken));
  bytes.remove_prefix(taken);
  // A body that ends with the close has no count to keep, and left_ would wrap below zero.
  if (framing_ != Framing::Close) left_ -= taken;
}

HttpResponseReader::State HttpResponseReader::Fail(std::string error) {
  error_ = std::move(error);
  return state_ = State::Failed;
}

}  // namespace sp
