// SignInPage: the privacy terms (accepted once) and the game-services sign-in
// panel, scene "SignInPage". Sign-in or guest leads to the menu.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace sp {

class SignInPage : public ComponentOf<SignInPage> {
 public:
  static constexpr const char* kClassName = "SignInPage";

  // The page's controls, by object name, and the operation each runs.
  static constexpr const char* kAcceptControl = "Btn-Accept";          // Continue
  static constexpr const char* kTermsControl = "Btn-TermsOfUse";       // TermsOfUse
  static constexpr const char* kPrivacyControl = "Btn-PrivacyPolicy";  // PrivacyPolicy
  static constexpr const char* kQuitControl = "Btn-Quit";              // Close
  static constexpr const char* kSignInControl = "Btn-SignIn";          // onSigIn
  static constexpr const char* kGuestControl = "Btn-Guest";            // OnGuest
  static constexpr const char* kContinueControl = "Btn-Continue";      // OnCallBackSignWithAtlas

  static inline ComponentRef<SignInPage> instance;  // the page; set when created
  ObjectRef loadingObj;                             // shown while leaving the page
  ObjectRef signInPage;                             // the sign-in panel; hidden when the page opens
  ObjectRef otherLoadingObj;                        // optional second loading indicator
  ObjectRef privacyPage;                            // the privacy panel; shown when the page opens

  void Created() override;
  void Step() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void Continue();
  void TermsOfUse();
  void PrivacyPolicy();
  void Close();
  void onSigIn();
  void OnGuest();
  void OnCallBackSignWithAtlas();
  Routine LoadScene();

 private:
  void act(std::string_view control);
};

}  // namespace sp
