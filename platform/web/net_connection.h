// One connection to a web server: TCP, with TLS (mbedTLS) for https. Every
// wait is bounded by a deadline and ended at once when another thread makes
// the wake-up descriptor readable.
#pragma once

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netdb.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/web/web_url.h"

namespace sp {

class NetConnection {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Ok, TimedOut, Woken, Failed };

  // `trustFile`: the certificates https servers are checked against (PEM).
  NetConnection(int wakeFd, std::string trustFile);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  // Resolves the host, connects and, for https, checks the server's
  // certificate for the host, all by `deadline`.
  Outcome Open(const WebUrl& url, Clock::time_point deadline);
  Outcome Write(std::string_view bytes, Clock::time_point deadline);
  // Up to `size` bytes into `buffer`; `count` 0 when the server closed.
  Outcome Read(char* buffer, size_t size, size_t& count, Clock::time_point deadline);
  const std::string& error() const { return error_; }  // after Failed

  // The trust file when none is given: $SSL_CERT_FILE, else the system's bundle.
  static std::string SystemTrustFile();

 private:
  Outcome Resolve(const WebUrl& url, Clock::time_point deadline, addrinfo** found);
  Outcome Connect(const WebUrl& url, Clock::time_point deadline);
  Outcome Handshake(const WebUrl& url, Clock::time_point deadline);
  // Waits until `fd` is ready for `events`.
  Outcome Wait(int fd, short events, Clock::time_point deadline);
  // Waits as mbedTLS asked by `code`, or fails with its text.
  Outcome WaitForTls(int code, Clock::time_point deadline);
  Outcome Fail(std::string error);

  int wakeFd_;
  std::string trustFile_;
  int socket_ = -1;
  bool tls_ = false;
  std::string error_;
  mbedtls_ssl_context ssl_;
  mbedtls_ssl_config config_;
  mbedtls_ctr_drbg_context random_;
  mbedtls_entropy_context entropy_;
  mbedtls_x509_crt trust_;
};

}  // namespace sp
