// The privacy and sign-in page: its panels, controls and the way to the menu.
#include "flow/sign_in_page.h"

#include "flow/common/tap_handler.h"
#include "platform/sdk/open_url.h"
#include "services/config/j_ads.h"
#include "services/game_data.h"
#include "services/j_all_calls.h"

namespace sp {
namespace {

constexpr double kLeaveDelay = 3;  // seconds of loading before the menu

}  // namespace

void SignInPage::Created() {
  instance = {self()};
  if (GameData::IsTextFlagSet(GameData::kIsPrivacyAccept)) Continue();
}

void SignInPage::Destroyed() {
  if (instance.object == self()) instance = {};
}

void SignInPage::Step() {
  if (ObjectRef hit = TapHandler::TappedControl()) act(hit->name);
}

void SignInPage::act(std::string_view control) {
  if (control == kAcceptControl)
    Continue();
  else if (control == kTermsControl)
    TermsOfUse();
  else if (control == kPrivacyControl)
    PrivacyPolicy();
  else if (control == kQuitControl)
    Close();
  else if (control == kSignInControl)
    onSigIn();
  else if (control == kGuestControl)
    OnGuest();
  else if (control == kContinueControl)
    OnCallBackSignWithAtlas();
}

void SignInPage::Continue() {
  Prefs().SetText(GameData::kIsPrivacyAccept, "true");
  SetActive(privacyPage, false);
  SetActive(signInPage, true);
}

void SignInPage::TermsOfUse() {
  OpenUrl(JAds::termsOfUseUrl(ServerOverride()));
}

void SignInPage::PrivacyPolicy() {
  OpenUrl(JAds::privacyPolicyUrl(ServerOverride()));
}

void SignInPage::Close() {
  Quit();
}

// Without a facade, or with no game services behind it, nothing happens: the
// page stays as after a failed sign-in and the player leaves as a guest.
void SignInPage::onSigIn() {
  if (JAllCalls* calls = JAllCalls::instance.get()) calls->SignInAtlas();
}

void SignInPage::OnGuest() {
  SetActive(otherLoadingObj, true);
  SetActive(loadingObj, true);
  SetActive(signInPage, false);
  StartRoutine(LoadScene());
}

void SignInPage::OnCallBackSignWithAtlas() {
  OnGuest();
}

Routine SignInPage::LoadScene() {
  co_await WaitSeconds{kLeaveDelay};
  sp::LoadScene("Menu-qz");
}

void SignInPage::Fields(FieldVisitor& v) {
  v.Field("loadingObj", loadingObj);
  v.Field("signInPage", signInPage);
  v.Field("otherLoadingObj", otherLoadingObj);
  v.Field("privacyPage", privacyPage);
}

}  // namespace sp
