// JFacebook: shares the game through the system share sheet, with the store
// page address and an invitation. Its social sign-in, profile and friends
// operations exist for callers and do nothing.
#pragma once

#include <string>

#include "engine/engine.h"
#include "services/sharing_calls.h"

namespace sp {

class JFacebook : public ComponentOf<JFacebook>, public SharingCalls {
 public:
  static constexpr const char* kClassName = "JFacebook";
  static constexpr const char* kProductName = "Sandpiper Bistro";  // the share's caption
  static constexpr const char* kInvitation =
      "\nTry this awesome game,  I am Enjoying a lot playing this game with friends ";

  static inline ComponentRef<JFacebook> instance;  // the live object; set in Created
  std::string icon = "icon";                       // picture attached to a share

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void OnShareNative() override;
  void PostMsg() { OnShareNative(); }
  std::string ProfileImage() override { return ""; }  // never set in this game
  // The share's text: the store page address, then the invitation.
  static std::string ShareMessage();

  void OnInit() {}  // kept for callers; no effect
  void SignIn() {}
  void SignOut() {}
  void LoadUserData() {}
  void LoadFriendsInfo(int /*limit*/) {}
  void GetFriendsList() {}
  void PostWithAuthCheck() {}
};

}  // namespace sp
