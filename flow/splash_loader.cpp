// The splash: stretched over the screen, then the menu or the sign-in page.
#include "flow/splash_loader.h"

#include "services/j_all_calls.h"

namespace sp {
namespace {

constexpr double kSplashSeconds = 4;

// Covers the main camera's whole view with the object's look.
void StretchOverScreen(GameObject& picture) {
  const CameraView view = MainCameraView();
  const float height = 2 * view.orthographicSize;
  const float width =
      height * static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
  picture.SetPosition({view.position.x, view.position.y, picture.Position().z});
  picture.localScale = {1, 1, picture.localScale.z};
  if (!picture.look) picture.look = Look{};
  picture.look->size = {width, height};
}

}  // namespace

void SplashLoader::Started() {
  if (GameObject* picture = bg.get()) StretchOverScreen(*picture);
  if (adsParents) KeepAcrossScenes(adsParents);
  StartRoutine(LoadMenu());
}

Routine SplashLoader::LoadMenu() {
  co_await WaitSeconds{kSplashSeconds};
  LoadScene(JAllCalls::IsSignInAtlasCreditGet() ? "Menu-qz" : "SignInPage");
}

void SplashLoader::Fields(FieldVisitor& v) {
  v.Field("bg", bg);
  v.Field("adsParents", adsParents);
  v.Field("lowestAndroidVersion", lowestAndroidVersion);
}

}  // namespace sp
