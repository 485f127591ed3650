// Sockets are non-blocking; each wait polls the socket beside the wake-up
// descriptor. A host name is looked up on a thread of its own, which a
// connection leaves behind when its deadline passes or it is woken.
#include "platform/web/net_connection.h"

#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

namespace sp {
namespace {

// One lookup, shared by the connection and the thread that runs it; the
// last of the two to let go frees it.
struct Lookup {
  std::string host, service;
  int done = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);  // readable once it ended
  // Set after status and found are written, so a reader that sees true may use both.
  std::atomic<bool> finished = false;
  int status = 0;
  addrinfo* found = nullptr;
  // Runs on whichever thread drops the last reference. `found` is null here when the connection
  // has taken the list over.
  ~Lookup() {
    if (found != nullptr) freeaddrinfo(found);
    if (done >= 0) close(done);
  }
};

// Asks for IPv4 and IPv6 alike; fixing the socket type avoids one entry per type for the same
// address.
addrinfo Hints(int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  return hints;
}

// Follows mbedTLS's send callback contract, and Write also calls it directly for plain http, so
// both paths share one set of result codes. MSG_NOSIGNAL turns a write to a closed peer into an
// error instead of a SIGPIPE that would end the process.
int SendSome(void* context, const unsigned char* data, size_t size) {
  const ssize_t sent = send(*static_cast<int*>(context), data, size, MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<int>(sent);
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_WRITE
                                                                   : MBEDTLS_ERR_NET_SEND_FAILED;
}

// The receiving counterpart. Zero passes through as the peer's orderly close; an interrupted call
// counts as "try again", like an empty buffer.
int ReceiveSome(void* context, unsigned char* data, size_t size) {
  const ssize_t received = recv(*static_cast<int*>(context), data, size, 0);
  if (received >= 0) return static_cast<int>(received);
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ
                                                                   : MBEDTLS_ERR_NET_RECV_FAILED;
}

std::string TlsError(int code) {
  char text[200];
  mbedtls_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

NetConnection::NetConnection(int wakeFd, std::string trustFile)
    : wakeFd_(wakeFd), trustFile_(std::move(trustFile)) {
  // All contexts are initialised even for plain http, because the destructor frees them without
  // asking whether a handshake took place.
  mbedtls_ssl_init(&ssl_);
  mbedtls_ssl_config_init(&config_);
  mbedtls_ctr_drbg_init(&random_);
  mbedtls_entropy_init(&entropy_);
  mbedtls_x509_crt_init(&trust_);
}

NetConnection::~NetConnection() {
  // The session goes first, since it refers to the configuration, which in turn refers to the
  // random generator and the certificates.
  mbedtls_ssl_free(&ssl_);
  mbedtls_ssl_config_free(&config_);
  mbedtls_ctr_drbg_free(&random_);
  mbedtls_entropy_free(&entropy_);
  mbedtls_x509_crt_free(&trust_);
  if (socket_ >= 0) close(socket_);
}

std::string NetConnection::SystemTrustFile() {
  if (const char* file = std::getenv("SSL_CERT_FILE"); file != nullptr && *file != '\0')
    return file;
  for (const char* file : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                           "/etc/ssl/cert.pem"}) {
    // The overload with an error code reports an unreadable path as a plain "no" instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
  }
  // Returned even though it was not found, so that Handshake fails with a path in its message.
  return "/etc/ssl/certs/ca-certificates.crt";
}

// Name lookup, connecting and the TLS handshake all draw on the same deadline.
NetConnection::Outcome NetConnection::Open(const WebUrl& url, Clock::time_point deadline) {
  if (const Outcome connected = Connect(url, deadline); connected != Outcome::Ok) return connected;
  return url.secure ? Handshake(url, deadline) : Outcome::Ok;
}

// On Ok the caller owns the list in `found` and must free it with freeaddrinfo; on other outcomes
// there is nothing to free.
NetConnection::Outcome NetConnection::Resolve(const WebUrl& url, Clock::time_point deadline,
                                              addrinfo** found) {
  const std::string service = std::to_string(url.port);
  const addrinfo numeric = Hints(AI_NUMERICHOST | AI_NUMERICSERV);
  if (getaddrinfo(url.host.c_str(), service.c_str(), &numeric, found) == 0) return Outcome::Ok;
  auto lookup = std::make_shared<Lookup>();
  lookup->host = url.host;
  lookup->service = service;
  if (lookup->done < 0) return Fail("Could not resolve host: " + url.host + " (no descriptor)");
  // getaddrinfo blocks and cannot be cancelled, so it runs detached. The lambda copies the shared
  // pointer: if the wait below ends early, the thread still has a valid Lookup to write into.
  std::thread([lookup] {
    const addrinfo hints = Hints(AI_NUMERICSERV);
    lookup->status =
        getaddrinfo(lookup->host.c_str(), lookup->service.c_str(), &hints, &lookup->found);
    // The release store comes before the descriptor is written, and pairs with the acquire load
    // after the wait, making status and found visible to the connection.
    lookup->finished.store(true, std::memory_order_release);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(lookup->done, &one, sizeof one);
  }).detach();
  const Outcome waited = Wait(lookup->done, POLLIN, deadline);
  if (waited != Outcome::Ok) return waited;
  if (!lookup->finished.load(std::memory_order_acquire) || lookup->status != 0)
    return Fail("Could not resolve host: " + url.host);
  *found = std::exchange(lookup->found, nullptr);
  return Outcome::Ok;
}

NetConnection::Outcome NetConnection::Connect(const WebUrl& url, Clock::time_point deadline) {
  addrinfo* found = nullptr;
  if (const Outcome resolved = Resolve(url, deadline, &found); resolved != Outcome::Ok)
    return resolved;
  // Frees the list on every way out of the loop, early returns included.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  // Reported if the list is empty and no attempt sets another error.
  int lastError = ENETUNREACH;
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    socket_ = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
      lastError = errno;
      continue;
    }
    int status = connect(socket_, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
    if (status == EINPROGRESS) {
      // A timeout or a wake-up ends the whole attempt, and the destructor closes the socket. Only
      // an address that fails moves on to the next.
      if (const Outcome waited = Wait(socket_, POLLOUT, deadline); waited != Outcome::Ok)
        return waited;
      socklen_t length = sizeof status;
      // A socket also turns writable when its connect fails, so the real result has to be fetched
      // from SO_ERROR; 0 means connected.
      if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &status, &length) != 0) status = errno;
    }
    if (status == 0) return Outcome::Ok;
    lastError = status;
    close(socket_);
    // Marks the descriptor as gone; otherwise the destructor would close the same number again
    // after the last address failed.
    socket_ = -1;
  }
  return Fail("Failed to connect to " + url.host + " port " + std::to_string(url.port) + ": " +
              std::strerror(lastError));
}

NetConnection::Outcome NetConnection::Handshake(const WebUrl& url, Clock::time_point deadline) {
  // Only a negative result is fatal. A positive one counts certificates in the file that could not
  // be parsed, while the others were loaded.
  if (mbedtls_x509_crt_parse_file(&trust_, trustFile_.c_str()) < 0)
    return Fail("could not read the trusted certificates of " + trustFile_);
  static constexpr unsigned char kPersonal[] = "sandpiper";
  int code =
      mbedtls_ctr_drbg_seed(&random_, mbedtls_entropy_func, &entropy_, kPersonal, sizeof kPersonal);
  if (code == 0)
    code = mbedtls_ssl_config_defaults(&config_, MBEDTLS_SSL_IS_CLIENT,
                                       MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT);
  if (code != 0) return Fail(TlsError(code));
  // With this mode the handshake itself fails on a certificate that does not verify against
  // trust_.
  mbedtls_ssl_conf_authmode(&config_, MBEDTLS_SSL_VERIFY_REQUIRED);
  mbedtls_ssl_conf_ca_chain(&config_, &trust_, nullptr);
  mbedtls_ssl_conf_rng(&config_, mbedtls_ctr_drbg_random, &random_);
  code = mbedtls_ssl_setup(&ssl_, &config_);
  // The name is sent to the server to select its certificate, and is also what that certificate is
  // checked against.
  if (code == 0) code = mbedtls_ssl_set_hostname(&ssl_, url.host.c_str());
  if (code != 0) return Fail(TlsError(code));
  // mbedTLS keeps the address of socket_, so this object must stay in place while the session
  // lives.
  mbedtls_ssl_set_bio(&ssl_, &socket_, SendSome, ReceiveSome, nullptr);
  // From here on Write and Read go through the TLS session.
  tls_ = true;
  // The socket does not block, so the handshake returns whenever it needs the network and is
  // called again after the wait, resuming where it stopped.
  while ((code = mbedtls_ssl_handshake(&ssl_)) != 0) {
    // Handled before WaitForTls, whose general text would hide the reason, such as an expired
    // certificate.
    if (code == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED) {
      char why[512];
      mbedtls_x509_crt_verify_info(why, sizeof why, "", mbedtls_ssl_get_verify_result(&ssl_));
      std::string reason = why;
      while (!reason.empty() && reason.back() == '\n') reason.pop_back();
      return Fail("SSL certificate problem for " + url.host + ": " + reason);
    }
    if (const Outcome waited = WaitForTls(code, deadline); waited != Outcome::Ok) return waited;
  }
  return Outcome::Ok;
}

NetConnection::Outcome NetConnection::Write(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // After a "want" code mbedtls_ssl_write has to be repeated with the same arguments; `bytes`
    // advances only on success, so it is.
    const int sent = tls_ ? mbedtls_ssl_write(&ssl_, data, bytes.size())
                          : SendSome(&socket_, data, bytes.size());
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (const Outcome waited = WaitForTls(sent, deadline); waited != Outcome::Ok) {
      return waited;
    }
  }
  return Outcome::Ok;
}

NetConnection::Outcome NetConnection::Read(char* buffer, size_t size, size_t& count,
                                           Clock::time_point deadline) {
  auto* data = reinterpret_cast<unsigned char*>(buffer);
  while (true) {
    const int received =
        tls_ ? mbedtls_ssl_read(&ssl_, data, size) : ReceiveSome(&socket_, data, size);
    // Both TLS end codes are turned into a count of 0, matching what a plain socket gives, so the
    // caller sees one kind of end.
    if (received >= 0 || received == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY ||
        received == MBEDTLS_ERR_SSL_CONN_EOF) {
      count = static_cast<size_t>(std::max(received, 0));
      return Outcome::Ok;
    }
    if (const Outcome waited = WaitForTls(received, deadline); waited != Outcome::Ok) return waited;
  }
}

// Turns a result code into a wait or a failure; Ok means "call again". The code decides the
// direction, not the caller, because a TLS read may need to write and the reverse.
NetConnection::Outcome NetConnection::WaitForTls(int code, Clock::time_point deadline) {
  if (code == MBEDTLS_ERR_SSL_WANT_READ) return Wait(socket_, POLLIN, deadline);
  if (code == MBEDTLS_ERR_SSL_WANT_WRITE) return Wait(socket_, POLLOUT, deadline);
  // The callbacks collapse the system's error into these codes, so its text is taken from errno.
  if (code == MBEDTLS_ERR_NET_SEND_FAILED || code == MBEDTLS_ERR_NET_RECV_FAILED)
    return Fail(std::string("Connection failed: ") + std::strerror(errno));
  return Fail(TlsError(code));
}

NetConnection::Outcome NetConnection::Wait(int fd, short events, Clock::time_point deadline) {
  while (true) {
    // Rounded up, so 0.4 ms left still polls for 1 ms; rounding down would report a timeout before
    // the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Outcome::TimedOut;
    pollfd waits[] = {{.fd = fd, .events = events, .revents = 0},
                      {.fd = wakeFd_, .events = POLLIN, .revents = 0}};
    // Capped at a minute to fit poll's int. When the cap or a signal ends the poll, revents are
    // still 0 and the loop computes the time left again.
    const int ready = poll(waits, 2, static_cast<int>(std::min<long>(left.count(), 60'000)));
    if (ready < 0 && errno != EINTR) return Fail(std::string("poll: ") + std::strerror(errno));
    // Tested first, so a stop wins even if the socket is ready at the same moment.
    if (waits[1].revents != 0) return Outcome::Woken;
    // Also true for POLLERR and POLLHUP, which poll reports unasked; the caller's next socket call
    // then brings out the error.
    if (waits[0].revents != 0) return Outcome::Ok;
  }
}

NetConnection::Outcome NetConnection::Fail(std::string error) {
  error_ = std::move(error);
  return Outcome::Failed;
}

}  // namespace sp
