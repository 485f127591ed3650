// "SignInPage": the privacy terms, then the game-services sign-in panel.
#include "flow/sign_in_page.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"

namespace sp {
namespace {

// Both panels use this size and the same place, so one takes over exactly where the other was.
// Centred at y -0.3 they reach from -4.05 to 3.45, inside the 10-unit view.
constexpr Vec2 kPanelSize{12, 7.5f};
// Pairs of these stand at x -2.6 and 2.6, which leaves 0.6 between them.
constexpr Vec2 kWideButton{4.6f, 1.1f};

// Starts shown, while the sign-in panel starts hidden, so the terms come first. The control names
// are SignInPage's constants, and only the panel itself is returned.
ObjectRef AddPrivacyPanel() {
  ObjectRef panel = AddPanel("PrivacyPage", {0, -0.3f, kPanelZ}, kPanelSize, true);
  AddText("PrivacyTitle", "Before you start", {0, 2.9f, kOnPanelZ}, 0.7f, panel);
  AddText("PrivacyText", "Please read and accept our Terms of Use and Privacy Policy.",
          {0, 1.8f, kOnPanelZ}, 0.38f, panel)
      ->label->maxWidth = kPanelSize.x - 1.2f;
  AddButton(SignInPage::kTermsControl, "button_link", {-2.6f, 0.5f, kOnPanelZ}, kWideButton,
            "Terms of Use", panel);
  AddButton(SignInPage::kPrivacyControl, "button_link", {2.6f, 0.5f, kOnPanelZ}, kWideButton,
            "Privacy Policy", panel);
  AddButton(SignInPage::kAcceptControl, "button_accept", {0, -1.2f, kOnPanelZ}, {5, 1.3f}, "Accept",
            panel);
  AddButton(SignInPage::kQuitControl, "button_quit", {0, -2.7f, kOnPanelZ}, {3, 0.9f}, "Quit",
            panel);
  return panel;
}

ObjectRef AddSignInPanel() {
  ObjectRef panel = AddPanel("SignInPanel", {0, -0.3f, kPanelZ}, kPanelSize, false);
  AddText("SignInTitle", "Welcome to the bistro", {0, 2.9f, kOnPanelZ}, 0.7f, panel);
  AddText("SignInText", "Sign in to keep your scores on the leaderboard,\nor play as a guest.",
          {0, 1.8f, kOnPanelZ}, 0.36f, panel)
      ->label->maxWidth = kPanelSize.x - 1;
  AddButton(SignInPage::kSignInControl, "button_sign_in", {0, 0.4f, kOnPanelZ}, {5, 1.3f},
            "Sign in", panel);
  AddButton(SignInPage::kGuestControl, "button_guest", {-2.6f, -1.5f, kOnPanelZ}, kWideButton,
            "Play as guest", panel);
  AddButton(SignInPage::kContinueControl, "button_continue", {2.6f, -1.5f, kOnPanelZ}, kWideButton,
            "Continue", panel);
  return panel;
}

}  // namespace

void BuildSignInPageScene() {
  AddScreenCamera();
  AddPicture("Background", "signin_background", {0, 0, kBackgroundZ},
             {kScreenWidth, kScreenHeight});
  auto page = std::make_unique<SignInPage>();
  page->privacyPage = AddPrivacyPanel();
  page->signInPage = AddSignInPanel();
  // At z -2 it lies in front of both panels and their controls at -1.1. A plain picture has no
  // collider, so it does not block taps on what is behind it.
  page->loadingObj = AddPicture("Loading", "loading", {0, 0.4f, 2 * kPanelZ}, {2.5f, 2.5f});
  // A child of the picture, so it is hidden and shown with it; its y of -1.9 is relative and comes
  // to -1.5 in the scene.
  AddText("LoadingText", "Loading...", {0, -1.9f, 0}, 0.5f, page->loadingObj);
  // AddPicture has no option to start hidden, unlike AddPanel, so the picture is switched off
  // here.
  page->loadingObj->SetActive(false);
  AddController("SignInPage")->Attach(std::move(page));
}

}  // namespace sp
