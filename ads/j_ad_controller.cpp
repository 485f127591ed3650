// The ad controller: start-up, the Android gate, page requests, display rules
// and their time gates, and the fallback from one network to the other.
#include "ads/j_ad_controller.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "ads/ad_adapters.h"
#include "engine/parse_number.h"
#include "services/ad_controller_calls.h"
#include "services/config/j_ads.h"

namespace sp {
namespace {

using Rule = void (*)(JAdController&);

// Page values name the controller's operation "Show" + value.
const std::map<std::string, Rule, std::less<>>& Rules() {
  // Built once, on first use. The keys are matched exactly, case included, so "heron" finds no
  // rule. The entries "Banner", "RewardedAdAltas", "LoadingAds" and "DirectAds" lead to requests
  // that open their own Decide; reached from a page, they join the page's decision.
  static const std::map<std::string, Rule, std::less<>> rules = {
      {"0", [](JAdController& c) { c.Show0(); }},
      {"c", [](JAdController& c) { c.Showc(); }},
      {"ad", [](JAdController& c) { c.Showad(); }},
      {"mrd", [](JAdController& c) { c.Showmrd(); }},
      {"ui", [](JAdController& c) { c.Showui(); }},
      {"u", [](JAdController& c) { c.Showu(); }},
      {"mv", [](JAdController& c) { c.Showmv(); }},
      {"ivr", [](JAdController& c) { c.Showivr(); }},
      {"Heron", [](JAdController& c) { c.ShowHeron(); }},
      {"Kestrel", [](JAdController& c) { c.ShowKestrel(); }},
      {"Corvid", [](JAdController& c) { c.ShowCorvid(); }},
      {"DirectAds", [](JAdController& c) { c.ShowDirectAds(); }},
      {"LoadingAds", [](JAdController& c) { c.ShowLoadingAds(); }},
      {"Banner", [](JAdController& c) { c.ShowBanner(); }},
      {"RewardedAdAltas", [](JAdController& c) { c.ShowRewardedAdAltas(); }},
  };
  return rules;
}

// The pages whose value names a rule ("loading" has its own request).
const std::string* PageValue(const AdsPages& pages, std::string_view at) {
  // Pointers to members, so one table serves whichever configuration is passed in. The result
  // points into `pages` and is valid only as long as that object; null means an unknown page name,
  // while a known page without a value gives an empty string.
  static const std::map<std::string, std::string AdsPages::*, std::less<>> table = {
      {"menu", &AdsPages::menu},         {"settings", &AdsPages::settings},
      {"levelSel", &AdsPages::levelSel}, {"upgrade", &AdsPages::upgrade},
      {"store", &AdsPages::store},       {"modeSel", &AdsPages::modeSel},
      {"levelCom", &AdsPages::levelCom}, {"levelFail", &AdsPages::levelFail},
      {"gameWin", &AdsPages::gameWin},   {"paused", &AdsPages::paused},
      {"other", &AdsPages::other},
  };
  auto it = table.find(at);
  return it == table.end() ? nullptr : &(pages.*it->second);
}

std::string TwoPlaces(float s) {
  char text[32];
  // Rounds to two decimals, so 5.0 becomes "5.00"; snprintf cuts off what does not fit the buffer.
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The search goes on from the place of the last cut, since the following text has moved there.
// `what` must not be empty: an empty text would match at the same place again and the loop would
// not end.
void RemoveAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

// A signed decimal number: an optional "-" or "+", digits with at most one "."; nothing for any
// other text.
std::optional<float> ParseDecimal(std::string_view text) {
  // The sign is taken off here and put back at the end, so a second sign, as in "-+5", fails the
  // digit test below.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
  int digits = 0, points = 0;
  for (char ch : text) {
    if (ch == '.')
      ++points;
    else if (std::isdigit(static_cast<unsigned char>(ch)))
      ++digits;
    else
      return std::nullopt;
  }
  float value = 0;
  // A lone "." has no digit and "4.4.2" has two points, so both give nothing.
  if (digits == 0 || points > 1 || !ParseNumber(text, value)) return std::nullopt;
  return negative ? -value : value;
}

// The port's requests, forwarded to the live controller. (The controller
// cannot implement the port itself: its question IsAdsdisable() has the name
// of the controller's static switch.)
class ControllerCalls : public AdControllerCalls {
 public:
  // These forwards use `instance` without a null test. Calls() hands the port out only while a
  // controller is live, so callers should ask Calls() each time instead of keeping the pointer.
  void ShowAd(const std::string& at) override { JAdController::instance->ShowAd(at); }
  bool ShowRewardedAdAltas() override { return JAdController::instance->ShowRewardedAdAltas(); }
  void ShowLoadingAds() override { JAdController::instance->ShowLoadingAds(); }
  void ShowDirectAds() override { JAdController::instance->ShowDirectAds(); }
  void ShowBanner() override { JAdController::instance->ShowBanner(); }
  void HideBanner() override { JAdController::instance->HideBanner(); }
  void GiveRewards() override { JAdController::instance->GiveRewards(); }
  bool IsAdsdisable() override { return JAdController::IsAdsdisable; }
  std::string ImagePathUrl() override { return JAdController::instance->imagePathUrl; }
};

}  // namespace

// --- lifecycle -----------------------------------------------------------------

void JAdController::RegisterClassState() {
  // The switch is static and belongs to no object, so it is registered for the class here and not
  // listed in Fields.
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("IsAdsdisable", IsAdsdisable); });
}

AdControllerCalls* JAdController::Calls() {
  // The forwarder holds no state, so one static object serves every controller that comes and
  // goes.
  static ControllerCalls calls;
  return instance ? &calls : nullptr;
}

void JAdController::ResetRun() {
  // A static value outlives the controller, so without this a version match in one run would keep
  // ads off in the next.
  IsAdsdisable = false;
}

void JAdController::Created() {
  instance = {self()};
  SetSleepTimeout(-1);
}

void JAdController::Started() {
  StartRoutine(StartUp());
}

void JAdController::Destroyed() {
  // Clears the reference only if it still names this controller; a newer one may have replaced it
  // in Created.
  if (instance.get() == this) instance = {};
}

void JAdController::Fields(FieldVisitor& v) {
  v.Field("initializeType", initializeType);
  v.Field("adsHelper", adsHelper.object);
  v.Field("imagePathUrl", imagePathUrl);
  v.Field("defaultServerData", defaultServerData);
  v.Field("lowestAndroidVersion", lowestAndroidVersion);
  v.Field("shouldShowCorvid", shouldShowCorvid);
  v.Field("currentIVRCount", currentIVRCount);
  v.Field("previousTime", previousTime);
  v.Field("previousTimec", previousTimec);
  v.Field("previousTimeu", previousTimeu);
  v.Field("requestTimeout", requestTimeout);
}

// --- start-up ------------------------------------------------------------------

Routine JAdController::StartUp() {
  adsHelper = AdsDataHelperComponent::instance;
  KeepAcrossScenes(self());
  imagePathUrl = JAds::imagePathUrl(ServerOverride());

  WebRequest request{.url = JAds::xmlUrlAndroid(ServerOverride()),
                     .method = WebRequest::Method::Post,
                     .form = {{"appid", JAds::appId()}},
                     .timeoutSeconds = requestTimeout};
  WebResult result = co_await WaitWeb(request);
  // The body is moved out, so `result.body` must not be read after this line; the status and error
  // still can be.
  std::string text = std::move(result.body);  // a long text is held once
  if (!result.Ok()) {
    const std::string why =
        result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
    Log("JAdController: configuration request failed (" + why +
        "); using the built-in configuration text");
    // The built-in text takes the same path as a downloaded one, so Initialize runs on either.
    text = defaultServerData;
  }

  // Clock A starts when the request ends, while clocks C and U still stand at 0. With an
  // interstitial gap of 30 s and a request that ends at 4 s, rule "ad" first opens at 34 s and
  // rule "c" at 30 s.
  previousTime = Now();
  // Taken again because the routine was suspended during the request, and the holder may have
  // appeared or been replaced meanwhile.
  adsHelper = AdsDataHelperComponent::instance;
  if (AdsDataHelperComponent* holder = adsHelper.get())
    holder->Initialize(std::move(text));
  else
    Log("JAdController: no AdsDataHelper on the services object; no page ads this run");

  // The promo hand-over comes after Initialize, because the promo components read the parsed
  // records, and before the Android gate, so a closed gate does not stop it.
  if (AdAdapters::HandlerPresent()) {
    AdAdapters::Handler("InitializeBigAd", &AdsHandlerStartCalls::InitializeBigAd);
    AdAdapters::Handler("FetchMoreGames", &AdsHandlerStartCalls::FetchMoreGames);
  }
  if (!ShouldEnableAds()) {
    Log("JAdController: Android version at or below " + TwoPlaces(lowestAndroidVersion) +
        "; the ad networks stay off");
    // Remembered for Off(), which refuses page, loading and direct ads for as long as this
    // controller lives.
    gateFailed_ = true;
    co_return;
  }
  AdAdapters::Handler("ActivateServices", &AdsHandlerStartCalls::ActivateServices);
  AdAdapters::Handler("InitializeNotification", &AdsHandlerStartCalls::InitializeNotification);
  // A routine of its own, so InitializeAds below does not wait for the 0.4 s and the networks are
  // told to start before the banner is asked for.
  StartRoutine(CreateBannerLater());
  InitializeAds();
}

Routine JAdController::CreateBannerLater() {
  co_await WaitSeconds{0.4};
  CreateBanner();
}

bool JAdController::ShouldEnableAds() {
  const std::string os = OsText();
  // Only the part before the first "/" counts; without a "/" it is the whole text. "Android OS
  // 4.4.2 / x" becomes "4.4.2" and is then cut to "4.4", which is not above 5.0, so the gate
  // closes. "Android OS 10 / x" gives "10" and passes.
  std::string piece = os.substr(0, os.find('/'));
  if (piece.find("Android OS") != std::string::npos) {
    RemoveAll(piece, "Android OS");
    RemoveAll(piece, " ");
    // Cutting to three characters turns a three-part version into one that ParseDecimal accepts;
    // four characters, such as "12.1", stay whole.
    if (piece.size() > 4) piece.resize(3);
  }
  Log("ShouldEnableAds: \"" + piece + "\" read from \"" + os + "\"");
  const std::optional<float> version = ParseDecimal(piece);
  // A text that gives no number, as on a system that is not Android, leaves ads enabled.
  if (!version) return true;
  Log("Version Code found " + piece);
  // The limit itself is excluded: with 5.0, version 5.0 is refused and 5.1 passes.
  return *version > lowestAndroidVersion;
}

void JAdController::InitializeAds() {
  AdAdapters::Vista("Initialize", &VistaAdsCalls::Initialize);
  AdAdapters::Atlas("InitializeAll", &AtlasAdsCalls::InitializeAll);
}

// --- requests ------------------------------------------------------------------

void JAdController::ShowAd(const std::string& at) {
  Decide(at, "", [&] {
    // Off() comes first, so a switched-off run reports that reason even for a page name that does
    // not exist.
    if (Off()) return;
    const AdsDataHelper* config = Config();
    if (!config) return Refuse("no configuration holder");
    if (at == "loading") {
      // The rule must be set here: the Decide inside ShowLoadingAds joins this decision and drops
      // its own page and rule texts.
      decision_.rule = "LoadingAds";
      return ShowLoadingAds();
    }
    if (at == "Null") {
      decision_.rule = "ad";
      return RunRule("ad");
    }
    const std::string* value = PageValue(config->adsPages, at);
    if (!value) return Refuse("no page named \"" + at + "\"");
    // Set before the rule runs, so the effect names the rule even when its gate refuses or no such
    // rule exists.
    decision_.rule = *value;
    RunRule(*value);
  });
}

void JAdController::ShowLoadingAds() {
  Decide("loading", "LoadingAds", [&] {
    // Tested here as well as in ShowAd, because the port can call this request directly.
    if (Off()) return;
    const AdsDataHelper* config = Config();
    if (!config) return Refuse("no configuration holder");
    // The comparison ignores case, so "off" and "Off" also refuse; other values, the empty one
    // included, let the ad through.
    if (Upper(config->adsPages.loading) == "OFF") return Refuse("the loading page value is OFF");
    // The second network is asked only when the first answers that no ad started.
    if (!AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd))
      AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd);
  });
}

void JAdController::ShowDirectAds() {
  Decide("direct", "DirectAds", [&] {
    // Direct ads read no configuration and have no time gate; Off() is their only test. The
    // network order is the reverse of the loading ad's.
    if (Off()) return;
    if (!AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd))
      AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd);
  });
}

bool JAdController::ShowRewardedAdAltas() {
  // Captured by reference and set while Decide runs the body, before it returns. It stays false
  // when the request is refused.
  bool started = false;
  Decide("rewarded", "RewardedAdAltas", [&] {
    const AdsDataHelper* config = Config();
    if (!config || !config->showRewardedVideo) return Refuse("rewarded videos are off");
    started = AskAtlas("ShowRewardedVideoAd", &AtlasAdsCalls::ShowRewardedVideoAd);
  });
  return started;
}

void JAdController::GiveRewards() {
  Decide("rewarded", "GiveRewards", [&] {
    const AdsDataHelper* config = Config();
    if (!config || !config->showRewardedVideo) return Refuse("rewarded videos are off");
    AskVista("GiveRewardsByVista", &VistaAdsCalls::GiveRewardsByVista);
  });
}

void JAdController::ShowBanner() {
  Decide("banner", "Banner", [&] {
    const AdsDataHelper* config = Config();
    if (!config || !config->showBanner) return Refuse("banners are off");
    if (IsAdsdisable) return Refuse("ads are off for this app version");
    AskAtlas("ShowBanner", &AtlasAdsCalls::ShowBanner);
  });
}

void JAdController::HideBanner() {
  const AdsDataHelper* config = Config();
  // Hiding and creating a banner do not go through Decide, so they emit no ad_decision effect and
  // a refusal here is silent.
  if (!config || !config->showBanner || IsAdsdisable) return;
  AskAtlas("HideBanner", &AtlasAdsCalls::HideBanner);
}

void JAdController::CreateBanner() {
  const AdsDataHelper* config = Config();
  if (!config || !config->showBanner || IsAdsdisable) return;
  AskAtlas("CreateBanner", &AtlasAdsCalls::CreateBanner);
}

// --- display rules ---------------------------------------------------------------

void JAdController::Show0() {
  // A deliberate "no ad" value for a page; the decision still goes out, with this reason.
  Refuse("rule \"0\" shows nothing");
}

void JAdController::Showc() {
  if (!GateOpen(&Adstiming::interstitial, previousTimec)) return;
  // ShowKestrel also sets clock A, so an ad from rule "c" delays "ad" and "mrd" as well. With a
  // gap of 30 s and an ad at 100 s, "ad" stays closed until 130 s, while an ad from "ad" does not
  // delay "c".
  ShowKestrel();
  previousTimec = Now();
}

void JAdController::Showad() {
  if (!GateOpen(&Adstiming::interstitial, previousTime)) return;
  ShowHeron();
  // Set whatever the networks answered, so a request that started no ad also closes the gate for a
  // full gap.
  previousTime = Now();
}

void JAdController::Showmrd() {
  // An exact comparison: "True" or "1" refuses. It comes before the time gate, so this reason is
  // reported first.
  if (shouldShowCorvid != "true") return Refuse("shouldShowCorvid is not \"true\"");
  if (!GateOpen(&Adstiming::interstitial, previousTime)) return;
  ShowCorvid();
  previousTime = Now();
}

void JAdController::Showui() {
  // Clock U is shared with "u", "mv" and "ivr", but each rule applies its own gap. With gaps of 30
  // s for interstitials and 60 s for videos, 40 s after an ad this rule is open (30 - 40 = -10)
  // and "u" still has 20 s to wait.
  if (!GateOpen(&Adstiming::interstitial, previousTimeu)) return;
  if (!AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd))
    AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd);
  previousTimeu = Now();
}

void JAdController::Showu() {
  if (!GateOpen(&Adstiming::video, previousTimeu)) return;
  if (!AskVista("ShowInterstialVideoAd", &VistaAdsCalls::ShowInterstialVideoAd))
    AskAtlas("ShowSkipVideo", &AtlasAdsCalls::ShowSkipVideo);
  previousTimeu = Now();
}

void JAdController::Showmv() {
  if (!GateOpen(&Adstiming::video, previousTimeu)) return;
  AskVista("ShowAds", &VistaAdsCalls::ShowAds);
  previousTimeu = Now();
}

void JAdController::Showivr() {
  // A stored 0 counts as step 1; other values outside 1 to 3 are refused before the gate is looked
  // at.
  const int step = currentIVRCount == 0 ? 1 : currentIVRCount;
  if (step < 1 || step > 3)
    return Refuse("currentIVRCount " + std::to_string(currentIVRCount) + " is not 1, 2 or 3");
  // All three steps use the interstitial gap, the video and reward steps too.
  if (!GateOpen(&Adstiming::interstitial, previousTimeu)) return;
  if (step == 1) {
    if (!AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd))
      AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd);
  } else if (step == 2) {
    if (!AskAtlas("ShowSkipVideo", &AtlasAdsCalls::ShowSkipVideo))
      AskVista("ShowInterstialVideoAd", &VistaAdsCalls::ShowInterstialVideoAd);
  } else {
    AskVista("GiveRewards", &VistaAdsCalls::GiveRewards);
  }
  // Moves 1 to 2, 2 to 3 and 3 back to 1. A refused request returns earlier and keeps the step, so
  // the next one tries the same step again.
  currentIVRCount = step % 3 + 1;
  previousTimeu = Now();
}

void JAdController::ShowHeron() {
  // No gate and no clock here: Showad adds them, but a page whose value is "Heron" runs this
  // directly and ungated.
  if (!AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd))
    AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd);
}

void JAdController::ShowKestrel() {
  // The clock is set here and not by the caller, so a page value "Kestrel" also delays rules "ad"
  // and "mrd", though it has no gate itself.
  previousTime = Now();
  AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd);
}

void JAdController::ShowCorvid() {
  if (!AskVista("ShowInterstialAd", &VistaAdsCalls::ShowInterstialAd))
    AskAtlas("ShowInterstitialAd", &AtlasAdsCalls::ShowInterstitialAd);
}

// --- decisions -------------------------------------------------------------------

template <class Body>
void JAdController::Decide(std::string_view page, std::string_view rule, Body body) {
  // A nested call only runs its body; the outer call's page and rule stand, and one effect goes
  // out for the whole request.
  if (deciding_) return body();
  deciding_ = true;
  // A fresh record for each outer call, so nothing from the last decision, whose texts were moved
  // out below, is carried over.
  decision_ = {.page = std::string(page), .rule = std::string(rule)};
  body();
  deciding_ = false;
  // Built field by field: an initializer list would copy every text.
  Effect effect{.kind = "ad_decision"};
  effect.fields.reserve(5);
  effect.fields.emplace_back("page", std::move(decision_.page));
  effect.fields.emplace_back("rule", std::move(decision_.rule));
  effect.fields.emplace_back("allowed", decision_.allowed);
  effect.fields.emplace_back("network", std::move(decision_.network));
  effect.fields.emplace_back("reason", std::move(decision_.reason));
  EmitEffect(std::move(effect));
}

void JAdController::Refuse(std::string reason) {
  // The first reason is kept and later ones are dropped; outside a decision the call does nothing.
  if (deciding_ && decision_.reason.empty()) decision_.reason = std::move(reason);
}

bool JAdController::Off() {
  // The order of the tests sets which reason is reported when several hold.
  if (IsAdsdisable)
    Refuse("ads are off for this app version");
  else if (initializeType == "-1")
    Refuse("initializeType is \"-1\"");
  // A network asked for an ad starts itself when it is not running, which
  // would undo the gate.
  else if (gateFailed_)
    Refuse("the ad networks are off on this Android version");
  else
    return false;
  return true;
}

void JAdController::RunRule(const std::string& value) {
  auto it = Rules().find(value);
  // An empty value is reported apart from an unknown one, to tell an unset page from a misspelt
  // rule.
  if (it == Rules().end())
    return Refuse(value.empty() ? "the page has no rule" : "no rule named \"" + value + "\"");
  it->second(*this);
}

bool JAdController::GateOpen(int Adstiming::*gap, float clock) {
  const AdsDataHelper* config = Config();
  if (!config) {
    Refuse("no configuration holder");
    return false;
  }
  // With a gap of 30, a clock at 100 and the time at 112, 18 s remain and the reason reads "time
  // gate closed for 18.00 s". Exactly 0 counts as open.
  const float remaining = static_cast<float>(config->adsTiming.*gap) - (Now() - clock);
  if (remaining <= 0) return true;
  Refuse("time gate closed for " + TwoPlaces(remaining) + " s");
  return false;
}

bool JAdController::AskAtlas(const char* call, bool (AtlasAdsCalls::*op)()) {
  // Noted before the call, so "allowed" means that a network was asked, not that an ad started.
  // The return type of `op` picks between this overload and the void one.
  Asked("JAtlasAds");
  return AdAdapters::Atlas(call, op);
}

void JAdController::AskAtlas(const char* call, void (AtlasAdsCalls::*op)()) {
  Asked("JAtlasAds");
  AdAdapters::Atlas(call, op);
}

bool JAdController::AskVista(const char* call, bool (VistaAdsCalls::*op)()) {
  Asked("JVistaAds");
  return AdAdapters::Vista(call, op);
}

void JAdController::AskVista(const char* call, void (VistaAdsCalls::*op)()) {
  Asked("JVistaAds");
  AdAdapters::Vista(call, op);
}

void JAdController::Asked(const char* adapter) {
  if (!deciding_) return;
  decision_.allowed = true;
  // Only the first adapter is kept: when JAtlasAds starts no ad and JVistaAds is asked next, the
  // effect still names JAtlasAds.
  if (decision_.network.empty()) decision_.network = adapter;
}

AdsDataHelper* JAdController::Config() const {
  AdsDataHelperComponent* holder = adsHelper.get();
  // Points into the holder, which owns the records. Callers fetch it anew for each request and
  // must handle null.
  return holder ? &holder->data : nullptr;
}

float JAdController::Now() {
  return static_cast<float>(Time());
}

}  // namespace sp
