/*
 * Feeds HttpResponseReader raw response bytes and checks the state, status, body, location and
 * error it ends with; no network is involved. A table of responses is read twice, whole and byte
 * by byte, and both readers must meet the same expectations. A separate test walks a body without
 * a length up to the size limit, and a seeded random test compares differently split reads of
 * damaged responses. The order of calls is the same throughout: Feed any number of times, then
 * Close if the connection ends, then look at the result.
 */
#include "platform/web/http_response_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sp {
namespace {

using ::testing::HasSubstr;
using State = HttpResponseReader::State;

// One response and its expected outcome. For rows with an error only the state and a part of the
// error text are checked, so their status and body are mere placeholders.
struct ReadCase {
  const char* name;
  std::string bytes;
  bool closes;  // the connection closes after the bytes
  int status;
  const char* body;
  const char* error;  // a part of the error; empty when the response is read whole
  const char* location = "";
};
// Without this gtest would print a failing case's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

// The filler value alone is 64 << 10 = 65536 bytes, so the status line and the header's name push
// the head over the limit.
const std::string kHeadTooLarge =
    "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(64 << 10, 'x') + "\r\n\r\n";

class HttpResponseReaderTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  // Close is called only for rows that ask for it. The others must reach Done or Failed from the
  // bytes alone, which shows that the reader does not need the connection to end.
  static void Expect(HttpResponseReader& reader, const ReadCase& c) {
    if (c.closes) reader.Close();
    if (*c.error == '\0') {
      EXPECT_EQ(reader.state(), State::Done) << reader.error();
      EXPECT_EQ(reader.status(), c.status);
      EXPECT_EQ(reader.body(), c.body);
      EXPECT_EQ(reader.location(), c.location);
    } else {
      EXPECT_EQ(reader.state(), State::Failed);
      EXPECT_THAT(reader.error(), HasSubstr(c.error));
    }
  }
};

TEST_P(HttpResponseReaderTest, ReadsTheResponseWholeOrAByteAtATime) {
  const ReadCase& c = GetParam();
  HttpResponseReader whole;
  whole.Feed(c.bytes);
  Expect(whole, c);

  HttpResponseReader bytewise;
  // The view points at the loop's own variable, so its bytes are good only during the call; the
  // reader has to take what it needs from them before Feed returns.
  for (const char byte : c.bytes) bytewise.Feed(std::string_view(&byte, 1));
  Expect(bytewise, c);
}

// Some rows turn on their numbers. "Length" stops after 5 bytes and leaves AFTER out of the body.
// "ClosedShortOfLength" has 3 of 5 bytes, hence 2 remaining. 16777217 is 16 MiB plus one, and so
// is the chunk size 1000001, which is hexadecimal; both fail on the announced size, before any
// body byte arrives. "Redirect" shows that header names ignore case and that blanks around the
// value are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpResponseReaderTest,
    ::testing::Values(
        ReadCase{"Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloAFTER", false, 200,
                 "hello", ""},
        ReadCase{"Chunked",
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n"
                 "6\r\n world\r\n0\r\nX-Trailer: 1\r\n\r\n",
                 false, 200, "hello world", ""},
        ReadCase{"ChunkedOverLength",
                 "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "3\r\nabc\r\n0\r\n\r\n",
                 false, 200, "abc", ""},
        ReadCase{"BareLineFeeds", "HTTP/1.0 404 Not Found\nContent-Length: 2\n\nno", false, 404,
                 "no", ""},
        ReadCase{"UntilClose", "HTTP/1.1 200 OK\r\n\r\nto the end", true, 200, "to the end", ""},
        ReadCase{"InterimAnswerSkipped",
                 "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx",
                 false, 201, "x", ""},
        ReadCase{"NoContent", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, "", ""},
        ReadCase{"StatusWithoutReason", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, 200, "",
                 ""},
        ReadCase{"Redirect", "HTTP/1.1 302 Found\r\nLOCATION:  /next \r\nContent-Length: 0\r\n\r\n",
                 false, 302, "", "", "/next"},
        ReadCase{"NotHttp", "SSH-2.0-OpenSSH_9.2\r\n", false, 0, "", "not an HTTP/1 status line"},
        ReadCase{"StatusOfFourDigits", "HTTP/1.1 2000 OK\r\n\r\n", false, 0, "",
                 "not an HTTP/1 status line"},
        ReadCase{"HeaderWithoutName", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", false, 0, "",
                 "a header without a name"},
        ReadCase{"LengthsDisagree",
                 "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", false, 0, "",
                 "a bad Content-Length"},
        ReadCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, "",
                 "a bad Content-Length"},
        ReadCase{"BadChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                 false, 0, "", "a bad size line"},
        ReadCase{"ChunkLongerThanItsSize",
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", false, 0, "",
                 "no line end after its data"},
        ReadCase{"ClosedShortOfLength", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, 0,
                 "", "transfer closed with 2 bytes remaining to read"},
        ReadCase{"ClosedInAChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhe",
                 true, 0, "", "outstanding read data remaining"},
        ReadCase{"ClosedInTheHead", "HTTP/1.1 200 OK\r\nContent-Le", true, 0, "",
                 "transfer closed in the headers"},
        ReadCase{"ClosedAtOnce", "", true, 0, "", "Empty reply from server"},
        ReadCase{"HeadOver64KiB", kHeadTooLarge, false, 0, "", "response head larger than 64 KiB"},
        ReadCase{"LengthOver16MiB", "HTTP/1.1 200 OK\r\nContent-Length: 16777217\r\n\r\n", false, 0,
                 "", "response larger than 16 MiB"},
        ReadCase{"ChunkOver16MiB",
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000001\r\n", false, 0, "",
                 "response larger than 16 MiB"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(HttpResponseReader, BodyUntilCloseStopsAtSixteenMiB) {
  HttpResponseReader reader;
  reader.Feed("HTTP/1.1 200 OK\r\n\r\n");
  const std::string mebibyte(1 << 20, 'x');
  // Sixteen pieces of 1 << 20 bytes fill the limit exactly. The reader keeps Reading, because
  // without a length only Close can end the body; the single byte after that is one too many.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(reader.Feed(mebibyte), State::Reading);
  EXPECT_EQ(reader.Feed("y"), State::Failed);
  EXPECT_EQ(reader.error(), "response larger than 16 MiB");
}

// Seeded mutations of valid responses, each fed whole and in random pieces:
// the outcome never depends on where the bytes were split, and every read
// ends Done or Failed within its limits.
TEST(HttpResponseReader, MutatedResponsesReadTheSameHoweverSplit) {
  // Between them the seeds cover a body with a length, a chunked one with an extension and a
  // trailer, and an interim answer followed by a body that runs until the close.
  const std::vector<std::string> seeds = {
      "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;e\r\nhello\r\n0\r\nT: 1\r\n\r\n",
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 302 Found\nLocation: /x\n\nbody",
  };
  // Mostly characters that HTTP syntax itself uses, so many edits hit sizes, separators and line
  // ends rather than just making noise.
  const std::string alphabet = "0123456789abcdefHTP/.: ;\r\n\t-xX";
  // The fixed seed gives the same inputs on each run, so a failure can be repeated. The engine's
  // output is set by the C++ standard, whereas that of the library's distributions is not, and
  // plain remainders avoid them.
  std::mt19937_64 random(20270103);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = seeds[random() % seeds.size()];
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      // The position may equal the length. An insertion there appends; the other two edits have no
      // byte to work on and are skipped.
      const size_t at = random() % (bytes.size() + 1);
      switch (random() % 3) {
        case 0:
          bytes.insert(at, 1, alphabet[random() % alphabet.size()]);
          break;
        case 1:
          if (at < bytes.size()) bytes.erase(at, 1);
          break;
        default:
          if (at < bytes.size()) bytes[at] = alphabet[random() % alphabet.size()];
      }
    }
    HttpResponseReader whole;
    whole.Feed(bytes);
    // Ends bodies that run until the close and cuts off incomplete ones; without it many inputs
    // would rightly still be Reading.
    whole.Close();
    HttpResponseReader pieces;
    for (size_t at = 0; at < bytes.size();) {
      // Pieces are 1 to 7 bytes long. substr shortens the last one to what is left, and `at` may
      // then step past the end, which ends the loop.
      const size_t size = 1 + random() % 7;
      pieces.Feed(std::string_view(bytes).substr(at, size));
      at += size;
    }
    pieces.Close();
    ASSERT_NE(whole.state(), State::Reading) << bytes;
    ASSERT_EQ(pieces.state(), whole.state()) << bytes;
    ASSERT_EQ(pieces.error(), whole.error()) << bytes;
    ASSERT_EQ(pieces.body(), whole.body()) << bytes;
    if (whole.state() == State::Done) {
      // Interim answers such as 100 must be skipped, so a finished read never reports a status
      // below 200.
      ASSERT_GE(whole.status(), 200) << bytes;
      ASSERT_EQ(pieces.status(), whole.status()) << bytes;
      ASSERT_EQ(pieces.location(), whole.location()) << bytes;
    } else {
      ASSERT_FALSE(whole.error().empty()) << bytes;
    }
  }
}

}  // namespace
}  // namespace sp
