// JAdController: starts the services layer once per run (configuration
// request, Android-version gate, service objects, networks) and decides for
// every page ad request which display rule applies, whether its time gate is
// open and which network is asked first.
//
// Every decision (page, loading and direct ads; banners and rewarded videos
// on request, with the pages "banner" and "rewarded") is an effect
// {"kind":"ad_decision","page":...,"rule":...,"allowed":...,"network":...,
// "reason":...}: "allowed" is true when a network was asked, "network" is the
// adapter asked first ("" when none), "reason" says why none was asked. The
// adapter calls themselves are "ad_call" effects (ads/ad_adapters.h).
#pragma once

#include <string>
#include <string_view>

#include "ads/ad_adapters.h"
#include "ads/ads_data_helper_component.h"
#include "engine/engine.h"
#include "services/ad_controller_calls.h"

namespace sp {

class JAdController : public ComponentOf<JAdController> {
 public:
  static constexpr const char* kClassName = "JAdController";

  static inline ComponentRef<JAdController> instance;  // set in Created
  static inline bool IsAdsdisable = false;             // ads off for this app version

  std::string initializeType = "0";  // "-1" switches page, loading and direct ads off; scene value
  ComponentRef<AdsDataHelperComponent> adsHelper;  // taken at start
  std::string imagePathUrl;                        // JAds.imagePathUrl, taken at start
  std::string defaultServerData;                   // the built-in configuration text; scene value
  float lowestAndroidVersion = 5.0f;  // ads run only above this Android version; scene value
  std::string shouldShowCorvid;       // must be "true" for the rule "mrd"; scene value
  int currentIVRCount = 1;            // step of the rule "ivr": 1, 2 or 3
  float previousTime = 0;             // seconds; clock A, rules "ad", "mrd" and ShowKestrel
  float previousTimec = 0;            // seconds; clock C, rule "c"
  float previousTimeu = 0;            // seconds; clock U, rules "u", "ui", "mv" and "ivr"
  float requestTimeout = 10;          // seconds the configuration request may take; scene value

  static void RegisterClassState();  // IsAdsdisable in the dump; once per fresh runtime
  // The way to the live controller through ServiceRegistry::adController;
  // null when there is none.
  static AdControllerCalls* Calls();
  static void ResetRun();  // a fresh run starts with ads enabled

  void Created() override;
  void Started() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  // --- start-up ---------------------------------------------------------------
  Routine StartUp();            // runs once, when the object first becomes active
  Routine CreateBannerLater();  // 0.4 s after start-up: CreateBanner
  bool ShouldEnableAds();       // the Android-version gate on OsText()
  void InitializeAds();

  // --- requests from the facade -------------------------------------------------
  void ShowAd(const std::string& at);  // page ad request by page name
  void ShowLoadingAds();
  void ShowDirectAds();
  bool ShowRewardedAdAltas();
  void GiveRewards();
  void ShowBanner();
  void HideBanner();
  void CreateBanner();

  // --- display rules (named by page values: "Show" + value) -------------------
  void Show0();
  void Showc();
  void Showad();
  void Showmrd();
  void Showui();
  void Showu();
  void Showmv();
  void Showivr();
  void ShowHeron();
  void ShowKestrel();
  void ShowCorvid();

 private:
  struct Decision {
    std::string page;
    std::string rule;
    bool allowed = false;
    std::string network;
    std::string reason;
  };

  // Runs `rule` as one decision, emitted at its end; a rule reached from
  // inside another decision joins that one.
  template <class Body>
  void Decide(std::string_view page, std::string_view rule, Body body);
  void Refuse(std::string reason);  // the decision asks no network, and why
  bool Off();                       // IsAdsdisable, initializeType "-1", or the Android gate failed
  void RunRule(const std::string& value);  // "Show" + value, if it exists
  // The time gate of a rule with that gap: open when gap - (now - clock) <= 0.
  bool GateOpen(int Adstiming::*gap, float clock);
  // Adapter calls; each marks the decision as allowed and notes the first network.
  bool AskAtlas(const char* call, bool (AtlasAdsCalls::*op)());
  void AskAtlas(const char* call, void (AtlasAdsCalls::*op)());
  bool AskVista(const char* call, bool (VistaAdsCalls::*op)());
  void AskVista(const char* call, void (VistaAdsCalls::*op)());
  void Asked(const char* adapter);
  AdsDataHelper* Config() const;
  static float Now();

  bool deciding_ = false;
  Decision decision_;
  bool gateFailed_ = false;  // the start-up's Android gate kept the networks off
};

}  // namespace sp
