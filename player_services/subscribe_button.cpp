// The subscribe button: its tap, its listening and its disabled state.
#include "player_services/subscribe_button.h"

#include "flow/common/tap_handler.h"
#include "player_services/button_state.h"
#include "player_services/j_free_credit.h"
#include "services/j_all_calls.h"

namespace sp {

void SubscribeButton::Started() {
  if (JAllCalls::instance && JAllCalls::IsSubscribeChannel()) ButtonState::Disable(self());
  // The callback holds an object reference instead of `this` and looks the component up again on
  // each call. A report that finds no object or no component does nothing.
  const ObjectRef me = self();
  JFreeCredit::AddOnSubscribed(this, [me] {
    if (GameObject* o = me.get())
      if (auto* button = o->GetComponent<SubscribeButton>()) button->OnSubscribed();
  });
  listening_ = true;
  Log("Subscribed Event Added");
}

void SubscribeButton::Destroyed() {
  // If Started never ran, nothing was registered under this pointer, so there is nothing to remove
  // or log.
  if (!listening_) return;
  JFreeCredit::RemoveOnSubscribed(this);
  Log("Subscribed Event Removed");
}

void SubscribeButton::Step() {
  // The state is tested before the tap, so a button that is not interactable sends nobody to the
  // channel.
  if (ButtonState::Interactable(self()) && TapHandler::TappedControl() == self()) SubscribeNow();
}

void SubscribeButton::SubscribeNow() {
  if (JAllCalls* calls = JAllCalls::instance.get()) calls->OnYoutubeSubscribeClick();
}

void SubscribeButton::OnSubscribed() {
  ButtonState::Disable(self());
}

}  // namespace sp
