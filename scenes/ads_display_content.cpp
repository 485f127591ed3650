// The ad canvas, its camera, the promo pages and the network adapters.
// Page layout is in canvas pixels: the canvas is scaled so 72 pixels make one
// world unit (720 pixels the height of the screen).
#include "scenes/ads_display_content.h"

#include <string>
#include <utility>

#include "ads/j_ads_handler.h"
#include "ads/j_atlas_ads.h"
#include "ads/j_reward_video_handler.h"
#include "ads/j_vista_ads.h"
#include "flow/camera_script.h"
#include "flow/test_reward_video.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/atlas_sdk_simulator.h"
#include "platform/sdk/meridian_events.h"
#include "platform/sdk/vista_sdk_simulator.h"
#include "scenes/promo_pages_layout.h"

namespace sp {
namespace {

// Shared by the canvas tree and the ad camera; both have to use the same layer for the camera to
// show the pages.
constexpr int kAdLayer = 1;
constexpr float kPixel = 1.0f / 72;
constexpr float kControlZ = -0.1f;  // controls in front of their page, so they take the taps

// A page starts inactive, and so does anything else made with this helper: a part that should
// appear together with its parent has to be switched on separately, as BigAdPic is.
ObjectTemplate Page(std::string name, std::string picture, Vec2 size, Vec3 at = {}) {
  ObjectTemplate t{.name = std::move(name), .active = false, .position = at};
  t.look = Look{.picture = std::move(picture), .size = size};
  t.collider = BoxCollider{.size = size};  // a page takes the taps meant for the game
  return t;
}

// A page over the whole screen: a plain dim in the dark panel's colour, no
// picture stretched to the screen's size.
ObjectTemplate FullPage(std::string name, Vec2 size) {
  // The picture name is empty, so the colour set below is all the page shows. Page has filled in
  // the look, which makes the dereference valid.
  ObjectTemplate t = Page(std::move(name), "", size);
  t.look->color = {0.17f, 0.13f, 0.11f, 0.82f};
  return t;
}

// The collider has the size of the picture, so the whole picture can be tapped. Unlike Page, this
// leaves the active flag at the template's default.
ObjectTemplate Control(std::string name, std::string picture, Vec3 at, Vec2 size = {64, 64}) {
  ObjectTemplate t{.name = std::move(name), .position = {at.x, at.y, kControlZ}};
  t.look = Look{.picture = std::move(picture), .size = size};
  t.collider = BoxCollider{.size = size};
  return t;
}

// Has no collider, so a text takes no taps of its own.
ObjectTemplate Text(std::string name, std::string text, Vec3 at, float size = 36) {
  ObjectTemplate t{.name = std::move(name), .position = {at.x, at.y, kControlZ}};
  t.label = Label{.text = std::move(text), .size = size};
  return t;
}

// Walks the whole subtree, so it has to run after the last child is added; a child added later
// would keep its own layer.
void OnAdLayer(ObjectTemplate& t) {
  t.layer = kAdLayer;
  for (ObjectTemplate& child : t.children) OnAdLayer(child);
}

ObjectTemplate Canvas() {
  ObjectTemplate canvas{.name = "Canvas_Ads", .active = false, .scale = {kPixel, kPixel, 1}};
  const Vec2 full{1280, 720};
  // Positions count from the centre of the page. A 64-pixel button here reaches 590 + 32 = 622 of
  // 640 across and 310 + 32 = 342 of 360 up, which leaves an 18-pixel margin on both sides.
  const Vec3 corner{590, 310, 0};

  ObjectTemplate exit = FullPage("ExitPage", full);
  exit.Child(Text("ExitPageTitle", "More from the maker", {0, 250, 0}, 48));
  exit.Child(Control("ExitPageInfo", "icon_info", {-590, 310, 0}));
  // Filled before it is handed to the exit page, because children are held by value and a later
  // change to this local would not reach the tree. It stays inactive when the exit page opens,
  // until it is switched on itself.
  ObjectTemplate info = Page("ExitPageInfoContent", "panel", {800, 360}, {0, 0, kControlZ});
  info.Child(Text("ExitPageInfoText", "Promoted games of the maker", {0, 0, 0}));
  exit.Child(info);
  exit.Child(Control("AdsPageClose", "icon_close", corner));
  canvas.Child(exit);

  ObjectTemplate exit2 = FullPage("ExitPage2", full);
  exit2.Child(Control("AdsPageClose", "icon_close", corner));
  canvas.Child(exit2);

  ObjectTemplate big = Page("BigAd", "promo_frame", {1100, 640});
  big.Child(Page("BigAdPic", "picture_frame", {1000, 540}, {0, 0, kControlZ}));
  // Page made the picture inactive; it is switched on in the stored child so that it shows
  // whenever BigAd does.
  big.children.back().active = true;
  big.Child(Control("BigAdClose", "icon_close", {510, 280, -0.2f}));
  canvas.Child(big);

  // Centred 290 pixels below the middle and 120 high, so its lower edge is at -350, 10 pixels
  // above the bottom of the 720-pixel canvas.
  ObjectTemplate small = Page("SmallAd", "ad_frame", {320, 120}, {0, -290, 0});
  small.Child(Control("AdPic", "picture_frame", {0, 0, 0}, {300, 100}));
  small.Child(Control("AdsPageClose", "icon_close", {150, 50, -0.2f}, {40, 40}));
  canvas.Child(small);

  ObjectTemplate news = Page("NewsAdsAvailable", "panel", {900, 600});
  news.Child(Control("NewsAdsClose", "icon_close", {420, 270, 0}));
  canvas.Child(news);
  ObjectTemplate noNews = Page("NewsAdsUnAvailable", "panel", {900, 600});
  noNews.Child(Text("NewsAdsUnAvailableText", "No news today", {0, 0, 0}));
  noNews.Child(Control("NewsAdsClose", "icon_close", {420, 270, 0}));
  canvas.Child(noNews);

  // At z -1 it lies in front of the other pages, which are at 0, and of their controls, so it can
  // open over one of them. The canvas scale leaves z unchanged, and the camera at -10 is still in
  // front of it.
  ObjectTemplate credit = Page("FreeCreditPage", "panel", {900, 600}, {0, 0, -1});
  credit.Child(Text("FreeCreditTitle", "Free reward coins", {0, 230, 0}, 48));
  credit.Child(Control("AdsPageClose", "icon_close", {420, 270, 0}));
  canvas.Child(credit);

  ObjectTemplate more = FullPage("MoreGamePage", full);
  more.Child(Text("MoreGameTitle", "More games", {0, 300, 0}, 48));
  more.Child(Control("AdsStoreButton", "button", {0, -290, 0}, {320, 90}));
  more.Child(Control("AdsPageClose", "icon_close", corner));
  canvas.Child(more);

  // Every page owns the input while it shows; Escape taps its close.
  for (ObjectTemplate& page : canvas.children) {
    // The prefix test covers both news pages, since NewsAdsAvailable and NewsAdsUnAvailable each
    // name their button NewsAdsClose. A new page needs a close control with the name chosen here,
    // or Escape has nothing to tap.
    const bool bigAd = page.name == "BigAd", newsAd = page.name.rfind("NewsAds", 0) == 0;
    page.overlay = Overlay{.back = bigAd ? "BigAdClose" : newsAd ? "NewsAdsClose" : "AdsPageClose"};
  }
  // The area the pages are laid out for, which the ad camera fits to the screen.
  ObjectTemplate field{.name = "Rink_Ads"};
  // Added after the loop above, so it gets no overlay and does not take the input as a page would.
  // It is never drawn; only its size matters.
  field.look = Look{.visible = false, .size = full};
  canvas.Child(field);
  OnAdLayer(canvas);
  return canvas;
}

ObjectTemplate Handler() {
  ObjectTemplate handler{.name = "AdsHandler"};
  handler.With<JAdsHandler>();
  ObjectTemplate camera{.name = "Camera_Ads", .active = false, .position = {0, 0, -10}};
  camera.With<Camera>([](Camera& c) {
    c.layer = kAdLayer;
    // Half the height of the view in world units: 2 x 5 x 72 gives the 720 canvas pixels of the
    // layout.
    c.orthographicSize = 5;
  });
  camera.With<CameraScript>();
  handler.Child(camera);
  handler.Child(Canvas());
  AddPromoPages(handler);
  // One inactive parent holds the three adapters, so a single switch brings them all up.
  ObjectTemplate parent{.name = "AdsParent", .active = false};
  parent.Child(ObjectTemplate{.name = "AtlasAds"}.With<JAtlasAds>());
  parent.Child(ObjectTemplate{.name = "VistaAds"}.With<JVistaAds>());
  parent.Child(ObjectTemplate{.name = "RewardVideoHandler"}.With<JRewardVideoHandler>());
  handler.Child(parent);
  return handler;
}

}  // namespace

// Builds the tree from its template first and then fills in the handler's references, because a
// template cannot point at objects that do not exist until Instantiate has run.
void AddAdsDisplay(ObjectRef servicesRoot) {
  ObjectRef object = Instantiate(Handler(), {}, 0, servicesRoot);
  JAdsHandler& h = *object->GetComponent<JAdsHandler>();
  ObjectRef canvas = object->FindChild("Canvas_Ads");
  // Pages are found by name, so a page renamed in Canvas has to be renamed in the lookups below
  // too.
  auto page = [&](const char* name) { return canvas->FindChild(name); };
  h.canvas_Ads = canvas;
  h.camera_Ads = object->FindChild("Camera_Ads");
  h.camera_Ads->GetComponent<CameraScript>()->rink = canvas->FindChild("Rink_Ads");
  h.adsParent = object->FindChild("AdsParent");
  h.exitPage = page("ExitPage");
  h.exitpage2 = page("ExitPage2");
  h.bigAd = page("BigAd");
  h.smallAd = page("SmallAd");
  h.newsAdsAvailable = page("NewsAdsAvailable");
  h.newsAdsUnAvailable = page("NewsAdsUnAvailable");
  h.freeCreditPage = page("FreeCreditPage");
  // The handler takes lists for these two; each gets a single object here. The info panel is
  // looked up from the canvas although it sits inside ExitPage.
  h.moreGameContent = {page("MoreGamePage")};
  h.exitPageInfoContent = {page("ExitPageInfoContent")};
  WirePromoPages(object);
}

void RegisterAdsDisplayContent() {
  TestRewardVideo::RegisterClassState();
  AdScreen::Install();
  AtlasSdkSimulator::Install();
  VistaSdkSimulator::Install();
  MeridianEvents::Install();
  RegisterPromoContent();
}

}  // namespace sp
