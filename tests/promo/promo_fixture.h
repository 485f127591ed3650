// A maker's server on a loopback port for the promo tests: the configuration
// script and a picture folder held in memory, recording the order in which
// picture requests arrive and how many ran at once; and a game run against
// it through the headless driver, on a real HTTP client that notes, for each
// request sent, which others were still in flight.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/web/desktop_http_client.h"
#include "tests/common/driver_session.h"
#include "tests/common/loopback_server.h"

namespace sp::testing {

inline constexpr const char* kPictures = "/mobilegames/datagames/imgads/";

// A picture of one colour, encoded as JPEG or PNG.
inline std::string EncodedPicture(int width, int height, bool jpeg = true,
                                  SDL_Color colour = {200, 120, 40, 255}) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
  std::string buffer(static_cast<size_t>(width) * height * 4 + 4096, '\0');
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int saved = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
  EXPECT_EQ(saved, 0) << IMG_GetError();
  buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

// The frame header of a JPEG made here says this size instead.
inline std::string JpegClaiming(int width, int height) {
  std::string bytes = EncodedPicture(8, 8, true);
  for (size_t at = 2; at + 9 < bytes.size(); ++at) {
    if (static_cast<uint8_t>(bytes[at]) == 0xFF && static_cast<uint8_t>(bytes[at + 1]) == 0xC0) {
      bytes[at + 5] = static_cast<char>(height >> 8);
      bytes[at + 6] = static_cast<char>(height & 255);
      bytes[at + 7] = static_cast<char>(width >> 8);
      bytes[at + 8] = static_cast<char>(width & 255);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// One game record of the configuration text.
inline std::string Game(const std::string& appId, const std::string& suffix = "_icon",
                        const std::string& show = "Yes") {
  return "comId:com.maker." + appId + "|appId:" + appId + "|url:market://details?id=com.maker." +
         appId + "|image:" + suffix + "|show:" + show;
}

inline std::string StoreLink(const std::string& appId) {
  return "market://details?id=com.maker." + appId;
}

// A configuration text with the given promo sections and everything switched on.
inline std::string ConfigText(const std::string& exit, const std::string& feature,
                              const std::string& big, const std::string& moreGames) {
  return "sno:1#comId:com.sandpiper.bistro#appId:sandpiperbistro#url:x#pages:menu:0|settings:0|"
         "levelSel:0|upgrade:0|store:0|loading:OFF|modeSel:0|levelCom:0|levelFail:0|gameWin:0|"
         "paused:0|other:0#timing:interstitial:120|video:30#exitgame:" +
         exit + "#featuregame:" + feature + "#bigadgame:" + big + "#moregames:" + moreGames +
         "#rate:Yes#banner:no#cbanner:Yes#rewardedvideo:no#notification:no#share:no#visitor:a;b;"
         "127.0.0.1;NZ;New Zealand;Wellington#unused#versions:0.0.1";
}

class MakerPictures {
 public:
  MakerPictures() {
    server_.Post("/mobilegames/datagames/selectgamecontrollerv2.php",
                 [this](const httplib::Request&, httplib::Response& r) {
                   std::lock_guard lock(mutex_);
                   r.set_content(config_, "text/plain");
                 });
    server_.Get(std::string(kPictures) + "(.*)",
                [this](const httplib::Request& q, httplib::Response& r) { Answer(q, r); });
  }
  void Config(std::string text) {
    std::lock_guard lock(mutex_);
    config_ = std::move(text);
  }
  void Put(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
  }
  void Slow(const std::string& name, double seconds) {
    std::lock_guard lock(mutex_);
    delays_[name] = seconds;
  }
  std::vector<std::string> Arrivals() {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  int MostAtOnce() const { return mostAtOnce_; }
  std::string Base() const { return server_.Url(""); }
  std::string PictureUrl(const std::string& name) const { return server_.Url(kPictures + name); }

 private:
  void Answer(const httplib::Request& q, httplib::Response& r) {
    const int now = ++running_;
    for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
    }
    const std::string name = q.path.substr(std::string(kPictures).size());
    double delay = 0;
    {
      std::lock_guard lock(mutex_);
      arrivals_.push_back(name);
      if (auto it = delays_.find(name); it != delays_.end()) delay = it->second;
      if (auto it = files_.find(name); it != files_.end())
        r.set_content(it->second, "image/jpeg");
      else
        r.status = 404;
    }
    // The server is slow on purpose here; the game's own clock is not involved.
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    --running_;
  }

  LoopbackServer server_;
  std::mutex mutex_;
  std::string config_;
  std::map<std::string, std::string> files_;
  std::map<std::string, double> delays_;
  std::vector<std::string> arrivals_;
  std::atomic<int> running_ = 0;
  std::atomic<int> mostAtOnce_ = 0;
};

// The real HTTP client, noting for each request the addresses still in flight
// when it was sent.
class WatchedClient : public HttpClient {
 public:
  WebRequestId Send(const WebRequest& request) override {
    WebRequestId id = real_.Send(request);
    inFlightAtSend[request.url] = {inFlight_.begin(), inFlight_.end()};
    urls_[id] = request.url;
    inFlight_.insert(request.url);
    sent.push_back(request.url);
    return id;
  }
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override {
    auto finished = real_.TakeFinished();
    for (const auto& [id, result] : finished) inFlight_.erase(urls_[id]);
    return finished;
  }
  void WaitAll() override { real_.WaitAll(); }
  size_t InFlight() const override { return real_.InFlight(); }

  std::vector<std::string> sent;
  std::map<std::string, std::vector<std::string>> inFlightAtSend;

 private:
  DesktopHttpClient real_;
  std::map<WebRequestId, std::string> urls_;
  std::multiset<std::string> inFlight_;
};

// A game run against the pictures' server; Start() runs the start-up scene
// until the promo hand-over is over.
class PromoRun {
 public:
  explicit PromoRun(MakerPictures& server) : session_(&client) {
    session_.Run("server " + server.Base() + "\nstart\n");
  }
  ~PromoRun() { TakeLogLines(); }
  // Runs the script's lines; the effects they made are added to `effects`.
  void Run(const std::string& script) {
    for (const auto& answer : session_.Run(script))
      ADD_FAILURE() << "driver answered " << answer.dump();
    for (Effect& e : TakeEffects()) effects.push_back(std::move(e));
    for (std::string& line : TakeLogLines()) log.push_back(std::move(line));
  }
  void Settle() { Run("step 3.5\n"); }  // past the 2 s wait and the downloads

  // The "web" effects, in order, as url -> status.
  std::vector<std::pair<std::string, int64_t>> Downloads() const {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const Effect& e : effects) {
      if (e.kind != "web") continue;
      std::string url;
      int64_t status = -1;
      for (const auto& [key, value] : e.fields) {
        if (key == "url") url = std::get<std::string>(value);
        if (key == "status") status = std::get<int64_t>(value);
      }
      out.emplace_back(url, status);
    }
    return out;
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const Effect& e : effects)
      if (e.kind == "open_url") out.push_back(std::get<std::string>(e.fields[0].second));
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  WatchedClient client;
  std::vector<Effect> effects;
  std::vector<std::string> log;

 private:
  DriverSession session_;
};

}  // namespace sp::testing
