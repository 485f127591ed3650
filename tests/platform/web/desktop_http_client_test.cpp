// DesktopHttpClient against real HTTP and HTTPS servers on the loopback interface.
#include "platform/web/desktop_http_client.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/picture.h"
#include "tests/common/loopback_server.h"

namespace sp {
namespace {

using namespace std::chrono_literals;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// 16 * 1024 * 1024 = 16777216 bytes. The tests probe this limit from both sides: /limit serves
// exactly this many bytes, /too-large one more.
constexpr size_t kSixteenMiB = 16 * 1024 * 1024;

// Holds handlers back until the test opens it. The wait is bounded so that a
// fault cannot hang the run; the tests never rely on the bound.
class Gate {
 public:
  // Runs on a server thread, inside the /slow handler. The arrival is counted before the wait, so
  // a test can learn that a handler is held; wait_for releases the mutex while it sleeps, which
  // lets Open and further arrivals in. Once the gate is open the predicate is true at the first
  // check and the call returns without sleeping.
  void Pass() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    // One condition variable serves both the held handlers and a test in AwaitArrivals, so
    // everyone is woken and rechecks its own predicate.
    changed_.notify_all();
    changed_.wait_for(lock, 10s, [this] { return open_; });
  }
  // Blocks the test until `count` handlers in total have entered Pass. The count never goes down,
  // so handlers that have already left still count. If the bound runs out it returns without
  // reporting a failure.
  void AwaitArrivals(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 10s, [this, count] { return arrived_ >= count; });
  }
  // Opening is final, as nothing sets the flag back. A second call changes nothing, which matters
  // because the fixture's destructor opens the gate even when the test already has.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

// A port bound on 127.0.0.1 but not listening: connections to it are refused.
class RefusingPort {
 public:
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then reads back which port was given. The socket stays open until the destructor, so the port
  // remains reserved while a test connects to it.
  RefusingPort() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the size of the buffer and writes the size it used, so it has to
    // be set beforehand.
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(bind(socket_, generic, length), 0);
    EXPECT_EQ(getsockname(socket_, generic, &length), 0);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(socket_); }
  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

// Gives each test its own gate, server and client. Handlers run on the server's side while the
// test drives the client, and the gate is what the two sides share: a test that asks for /slow
// decides through it when the answer may leave.
class DesktopHttpClientTest : public ::testing::Test {
 protected:
  DesktopHttpClientTest() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("broken", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/ok");
    });
    // Redirects to itself, so only the client's own limit on redirects can end the request.
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/loop");
    });
    server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("ftp://127.0.0.1/picture.jpg");
    });
    // The handler uses the fixture's gate from the server's side, so the gate has to outlive the
    // server.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      gate_.Pass();
      response.set_content("late", "text/plain");
    });
    server_.Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
      // The length of 100 is announced up front, and returning false makes the server give up the
      // response, so the client can tell that the body is incomplete.
      response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("only ten b", 10);
        return false;  // the connection closes 90 bytes short
      });
    });
    server_.Get("/limit", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kSixteenMiB, 'x'), "text/plain");
    });
    server_.Get("/too-large", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kSixteenMiB + 1, 'x'), "text/plain");
    });
    // Answers with the content type, the raw body and two fields as the server decoded them, so
    // one response shows both the encoding on the wire and what it means to a receiver.
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "\n" + request.body + "\n" +
                               request.get_param_value("name") + "\n" +
                               request.get_param_value("word"),
                           "text/plain");
    });
  }
  // Runs before the members go: the server can only stop once held handlers return.
  ~DesktopHttpClientTest() override { gate_.Open(); }

  // Sends one request and blocks until it has finished. Exactly one result is expected, so a test
  // must not leave earlier requests of its own on the client. The checks are EXPECT rather than
  // ASSERT because ASSERT can only be used in functions returning void; hence the explicit return
  // before the first element is touched.
  WebResult Fetch(const WebRequest& request) {
    WebRequestId id = client_->Send(request);
    client_->WaitAll();
    auto finished = client_->TakeFinished();
    EXPECT_EQ(finished.size(), 1u);
    if (finished.empty()) return {};
    EXPECT_EQ(finished[0].first, id);
    return finished[0].second;
  }

  // The order of these members matters. They are destroyed in reverse: the client first, then the
  // server, and the gate last, when no handler can be using its mutex any more.
  Gate gate_;
  LoopbackServer server_;
  std::unique_ptr<DesktopHttpClient> client_ = std::make_unique<DesktopHttpClient>();
};

// A time-out is worded by the phase it hit: connect or transfer.
constexpr const char* kTimedOut = "time-?out|timed out";

// One row of the table below. The body is compared exactly. Rows with an error pattern expect
// status 0 and an empty body, even for /truncated, where part of a body had already been sent.
struct GetCase {
  const char* name;
  const char* path;
  double timeoutSeconds;
  int status;
  const char* body;
  const char* errorPattern;  // regular expression; empty when a status should arrive
};
// Names the case in test listings, instead of its bytes.
void PrintTo(const GetCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopHttpClientGetTest : public DesktopHttpClientTest,
                                 public ::testing::WithParamInterface<GetCase> {};

// An empty pattern needs its own branch: as a regular expression it would match any error text, so
// a failed request would pass unnoticed.
TEST_P(DesktopHttpClientGetTest, GivesStatusAndBodyOrErrorText) {
  const GetCase& c = GetParam();
  WebResult result = Fetch({.url = server_.Url(c.path), .timeoutSeconds = c.timeoutSeconds});
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.body, c.body);
  if (*c.errorPattern == '\0') {
    EXPECT_EQ(result.error, "");
  } else {
    EXPECT_THAT(result.error, ContainsRegex(c.errorPattern));
    EXPECT_FALSE(result.Ok());
  }
}

// In both /slow rows nobody opens the gate during the request, so the time-out has to end it. With
// a time-out of 0 the client must still apply a limit, and one shorter than the gate's 10 s, or
// "late" would arrive with status 200. The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopHttpClientGetTest,
    ::testing::Values(
        GetCase{"Ok", "/ok", 10, 200, "hello", ""},
        GetCase{"NotFoundKeepsStatusAndBody", "/missing", 10, 404, "no such page", ""},
        GetCase{"ServerErrorKeepsStatusAndBody", "/broken", 10, 500, "broken", ""},
        GetCase{"FollowsRedirect", "/moved", 10, 200, "hello", ""},
        GetCase{"StopsEndlessRedirects", "/loop", 10, 0, "", "Maximum \\(5\\) redirects"},
        GetCase{"RefusesRedirectOffHttp", "/to-ftp", 10, 0, "", "Protocol \"ftp\""},
        GetCase{"TimesOutSlowServer", "/slow", 0.3, 0, "", kTimedOut},
        GetCase{"ZeroTimeoutStillLimitsTheRequest", "/slow", 0, 0, "", kTimedOut},
        GetCase{"TruncatedBodyIsAnError", "/truncated", 10, 0, "", "transfer closed"},
        GetCase{"BodyOverSixteenMiBIsAnError", "/too-large", 10, 0, "",
                "response larger than 16 MiB"}),
    [](const ::testing::TestParamInfo<GetCase>& info) { return info.param.name; });

// Together with the /too-large row this pins the limit as inclusive: 16777216 bytes are accepted,
// 16777217 are an error.
TEST_F(DesktopHttpClientTest, AcceptsBodyOfExactlySixteenMiB) {
  WebResult result = Fetch({.url = server_.Url("/limit")});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body.size(), kSixteenMiB);
}

TEST_F(DesktopHttpClientTest, ReportsRefusedConnection) {
  // Lives until the end of the test, so nothing else can start listening on the port before the
  // request is made.
  RefusingPort port;
  WebResult result = Fetch({.url = "http://127.0.0.1:" + std::to_string(port.Port()) + "/ok"});
  EXPECT_THAT(result.error, HasSubstr("connect"));
  EXPECT_EQ(result.status, 0);
}

// The empty body shows that nothing of the local file was handed over along with the error.
TEST_F(DesktopHttpClientTest, RefusesAddressesOtherThanHttp) {
  WebResult result = Fetch({.url = "file:///etc/hostname"});
  EXPECT_THAT(result.error, HasSubstr("Protocol \"file\""));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.body, "");
}

TEST_F(DesktopHttpClientTest, TextBodyIsNoPicture) {
  WebResult result = Fetch({.url = server_.Url("/ok")});
  // The fetch itself must succeed first; otherwise an empty body from a failed request could pass
  // for the decoding error expected below.
  ASSERT_TRUE(result.Ok());
  std::string error;
  EXPECT_FALSE(DecodePicture(result.body, &error));
  EXPECT_THAT(error, StartsWith("not a picture ("));
}

// The first value holds the form's own separators. Unescaped, "a&b=c d" would reach the server as
// two fields, name "a" and b "c d". A space is sent as %20, and other characters as their UTF-8
// bytes, so é becomes %C3%A9.
TEST_F(DesktopHttpClientTest, PostsFormFieldsUrlEncoded) {
  WebResult result = Fetch({.url = server_.Url("/echo"),
                            .method = WebRequest::Method::Post,
                            .form = {{"name", "a&b=c d"}, {"word", "été ☕"}}});
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body,
            "application/x-www-form-urlencoded\n"
            "name=a%26b%3Dc%20d&word=%C3%A9t%C3%A9%20%E2%98%95\n"
            "a&b=c d\n"
            "été ☕");
}

// The slowest request goes first, so results handed out in order of completion would show up as a
// wrong order here.
TEST_F(DesktopHttpClientTest, GivesIncreasingIdsAndResultsInSendOrder) {
  EXPECT_EQ(client_->Send({.url = server_.Url("/slow")}), 1u);
  EXPECT_EQ(client_->Send({.url = server_.Url("/ok")}), 2u);
  EXPECT_EQ(client_->Send({.url = server_.Url("/missing")}), 3u);
  // Once the first request is held in its handler, it cannot finish before the gate opens, which
  // makes the two checks below independent of timing.
  gate_.AwaitArrivals(1);
  EXPECT_EQ(client_->InFlight(), 3u);
  EXPECT_TRUE(client_->TakeFinished().empty());

  // Has to come before WaitAll, which would otherwise sit out the gate's bound.
  gate_.Open();
  client_->WaitAll();
  EXPECT_EQ(client_->InFlight(), 0u);
  auto finished = client_->TakeFinished();
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0].first, 1u);
  EXPECT_EQ(finished[0].second.body, "late");
  EXPECT_EQ(finished[1].first, 2u);
  EXPECT_EQ(finished[1].second.body, "hello");
  EXPECT_EQ(finished[2].first, 3u);
  EXPECT_EQ(finished[2].second.status, 404);
  EXPECT_TRUE(client_->TakeFinished().empty());
}

TEST_F(DesktopHttpClientTest, DestroyingAbortsRequestInFlight) {
  // The time-out of 60 s is far beyond the 500 ms allowed below, so the request cannot end by
  // itself and make the destructor look quick.
  client_->Send({.url = server_.Url("/slow"), .timeoutSeconds = 60});
  client_->Send({.url = server_.Url("/ok")});
  gate_.AwaitArrivals(1);
  auto start = std::chrono::steady_clock::now();
  client_.reset();
  // Waiting for the held response would take the gate's 10 s bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

// A self-signed certificate for "localhost" and its key, written as PEM
// files into a folder of their own.
class LocalhostCertificate {
 public:
  LocalhostCertificate() {
    std::filesystem::create_directories(folder_);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago until a day ahead, so a small clock difference does not matter.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same, so the file can serve as its own trusted root.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* alternative =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost");
    X509_add_ext(certificate, alternative, -1);
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(alternative);
    // The signature covers the fields above, so signing comes after all of them are set.
    X509_sign(certificate, key, EVP_sha256());
    FILE* out = std::fopen(CertificateFile().c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(KeyFile().c_str(), "w");
    // No cipher is given, so the key is written unencrypted and the server needs no password.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  ~LocalhostCertificate() { std::filesystem::remove_all(folder_); }
  std::string CertificateFile() const { return (folder_ / "localhost.pem").string(); }
  std::string KeyFile() const { return (folder_ / "localhost.key").string(); }

 private:
  // The process id keeps test programs running side by side apart. Within one process the path is
  // the same for each instance, so only one should exist at a time.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("sandpiper-tls-" + std::to_string(getpid()));
};

class DesktopHttpClientTlsTest : public ::testing::Test {
 protected:
  DesktopHttpClientTlsTest() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secure hello", "text/plain");
    });
  }

  // Makes a new client for each call, since the trust file is given at construction. The host goes
  // into the address as written, and that is the name the certificate is checked against.
  WebResult Fetch(const std::string& host, const std::string& trustFile) {
    DesktopHttpClient client(trustFile);
    client.Send({.url = "https://" + host + ":" + std::to_string(server_.Port()) + "/ok"});
    client.WaitAll();
    auto finished = client.TakeFinished();
    EXPECT_EQ(finished.size(), 1u);
    return finished.empty() ? WebResult{} : finished[0].second;
  }

  // Declared before the server, whose initialiser takes the two paths: the files must be written
  // by then.
  LocalhostCertificate certificate_;
  LoopbackServer server_{certificate_.CertificateFile(), certificate_.KeyFile()};
};

TEST_F(DesktopHttpClientTlsTest, TalksToAServerWhoseCertificateIsTrusted) {
  WebResult result = Fetch("localhost", certificate_.CertificateFile());
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "secure hello");
}

TEST_F(DesktopHttpClientTlsTest, RefusesAnUntrustedCertificate) {
  WebResult result = Fetch("localhost", "");  // the system's certificates
  EXPECT_THAT(result.error, HasSubstr("SSL certificate problem for localhost: "));
  EXPECT_EQ(result.status, 0);
}

// The server and the trust file are those of the passing test; only the host differs. The
// certificate names just "localhost", so the name check alone can refuse it.
TEST_F(DesktopHttpClientTlsTest, RefusesACertificateForAnotherName) {
  WebResult result = Fetch("127.0.0.1", certificate_.CertificateFile());
  EXPECT_THAT(result.error, HasSubstr("SSL certificate problem for 127.0.0.1: "));
  EXPECT_THAT(result.error, HasSubstr("Common Name"));
  EXPECT_EQ(result.status, 0);
}

TEST_F(DesktopHttpClientTlsTest, SaysWhenTheTrustedCertificatesCannotBeRead) {
  WebResult result = Fetch("localhost", "/nonexistent/certificates.pem");
  EXPECT_EQ(result.error,
            "could not read the trusted certificates of /nonexistent/certificates.pem");
}

}  // namespace
}  // namespace sp
