// The start-up scene's splash.
#include "flow/splash_loader.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"

namespace sp {

// Builds the splash picture at background depth and fills a loader with it and the services root,
// before std::move hands the loader to its controller object.
void AddSplash(ObjectRef servicesRoot) {
  auto splash = std::make_unique<SplashLoader>();
  splash->bg = AddPicture("Splash", "splash", {0, 0, kBackgroundZ}, {kScreenWidth, kScreenHeight});
  splash->adsParents = servicesRoot;
  AddController("SplashLoader")->Attach(std::move(splash));
}

}  // namespace sp
