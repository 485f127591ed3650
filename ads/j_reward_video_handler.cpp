// The third network's event texts.
#include "ads/j_reward_video_handler.h"

#include "ads/j_vista_ads.h"
#include "platform/sdk/meridian_events.h"
#include "services/j_all_calls.h"

namespace sp {
namespace {

// Sorts each event text by the words it contains and passes those that count as a reward to
// JVistaAds::GiveSomeReward. Matching is by substring and case-sensitive. Created must run first,
// as it registers the receiver that feeds onMeridianEventReceived.
bool Has(const std::string& ev, const char* text) {
  return ev.find(text) != std::string::npos;
}

}  // namespace

void JRewardVideoHandler::Created() {
  instance = {self()};
  MeridianEvents::SetReceiver(
      gameObject().name, [me = ComponentRef<JRewardVideoHandler>{self()}](const std::string& ev) {
        if (JRewardVideoHandler* handler = me.get()) handler->onMeridianEventReceived(ev);
      });
}

void JRewardVideoHandler::Destroyed() {
  // A handler that has been replaced leaves here, since clearing the receiver would cut off its
  // successor.
  if (instance.get() != this) return;
  instance = {};
  MeridianEvents::SetReceiver("", nullptr);
}

void JRewardVideoHandler::ShowRewardedAdMeridian() {
  if (JAllCalls* facade = JAllCalls::instance.get()) facade->ShowRewardedAdAltas();
}

// "REWARDAPPROVEDINFO" counts even beside a loaded, failed or hidden text;
// those texts silence the plain approval and the displayed text.
void JRewardVideoHandler::onMeridianEventReceived(const std::string& ev) {
  const bool silenced =
      Has(ev, "LOADEDREWARDED") || Has(ev, "LOADREWARDEDFAILED") || Has(ev, "HIDDENREWARDED");
  // A text with LOADEDREWARDED and REWARDAPPROVED is silenced and reports nothing; REWARDAPPROVED
  // alone reports once, even if DISPLAYEDREWARDED stands beside it.
  const bool report = Has(ev, "REWARDAPPROVEDINFO") ||
                      (!silenced && (Has(ev, "REWARDAPPROVED") || Has(ev, "DISPLAYEDREWARDED")));
  if (!report) return;
  if (JVistaAds* vista = JVistaAds::instance.get())
    vista->GiveSomeReward();
  else
    Log("JRewardVideoHandler: reward text \"" + ev + "\" with no video adapter; no report");
}

}  // namespace sp
