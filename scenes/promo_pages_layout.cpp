// Promo page layout, in canvas pixels (1280 x 720, origin at the centre).
// Pictures sit just in front of their page, behind its controls, so a close
// control over a picture takes the tap.
#include "scenes/promo_pages_layout.h"

#include <string>
#include <utility>

#include "ads/j_ads_handler.h"
#include "promo/big_ad_2017.h"
#include "promo/j_more_game_list.h"
#include "promo/promo_button.h"
#include "promo/small_ad_2017.h"
#include "promo/texture_slot.h"

namespace sp {
namespace {

// Smaller z is nearer the viewer: pictures and texts at -0.05 lie over the frames at -0.02, and
// both lie over the page itself.
constexpr float kPictureZ = -0.05f;
// These counts drive both the building of the pages and the look-up in WirePromoPages. Eight
// places 150 apart, each 140 wide, already take 1190 of the canvas's 1280 pixels, so one more
// needs a new layout.
constexpr int kIconPlaces = 8;
constexpr int kExitTiles = 4;

// Looks at direct children only and gives null when no name matches. The pointer leads to the
// stored child, not a copy, so edits through it change the parent's template.
ObjectTemplate* ChildNamed(ObjectTemplate& parent, const std::string& name) {
  for (ObjectTemplate& child : parent.children)
    if (child.name == name) return &child;
  return nullptr;
}

// Has no collider, so it takes no taps. Unlike Image and Text it keeps the z it is given, which
// lets frames lie behind the pictures.
ObjectTemplate Decoration(std::string name, std::string picture, Vec2 size, Vec3 at) {
  ObjectTemplate t{.name = std::move(name), .position = at};
  t.look = Look{.picture = std::move(picture), .size = size};
  return t;
}

// A picture that opens a store link when tapped; empty until a sprite comes.
ObjectTemplate Image(std::string name, Vec2 size, Vec3 at) {
  // The z passed in is ignored in favour of kPictureZ. The collider is there from the start,
  // although the look stays invisible.
  ObjectTemplate t{.name = std::move(name), .position = {at.x, at.y, kPictureZ}};
  t.look = Look{.visible = false, .size = size};
  t.collider = BoxCollider{.size = size};
  t.With<PromoButton>();
  return t;
}

// Starts from Image to get its depth, collider and PromoButton, then replaces the invisible look
// with a picture of its own. The label is a child, 22 pixels left of the centre and 4 up.
ObjectTemplate Button(std::string name, std::string picture, std::string text, Vec2 size, Vec3 at) {
  ObjectTemplate t = Image(std::move(name), size, at);
  t.look = Look{.picture = std::move(picture), .size = size};
  // Reads the name back from `t`, because `name` itself was moved away in the call to Image.
  ObjectTemplate label{.name = t.name + "Label", .position = {-22, 4, -0.01f}};
  label.label = Label{.text = std::move(text), .size = 28};
  t.Child(label);
  return t;
}

// Like Image it ignores the z passed in, but it has no collider, so a tap on the text goes to
// whatever lies behind it.
ObjectTemplate Text(std::string name, std::string text, Vec3 at, float size) {
  ObjectTemplate t{.name = std::move(name), .position = {at.x, at.y, kPictureZ}};
  t.label = Label{.text = std::move(text), .size = size};
  return t;
}

// Goes down through the whole subtree, so it also overwrites any layer that a child had set for
// itself.
void SetLayer(ObjectTemplate& t, int layer) {
  t.layer = layer;
  for (ObjectTemplate& child : t.children) SetLayer(child, layer);
}

void MoreGamePage(ObjectTemplate& page) {
  page.Child(Decoration("FeatureFrame", "promo_frame", {740, 290}, {0, 140, -0.02f}));
  page.Child(Image("FeatureSprite", {700, 250}, {0, 140, 0}));
  for (int i = 0; i < kIconPlaces; ++i) {
    // Centres the row on the page: i = 0 gives -525, i = 1 gives -375 and i = 7 gives 525. Names
    // count from 1, as WirePromoPages expects.
    const float x = -525.0f + 150.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    page.Child(Decoration("MoreGamePlace" + n, "promo_icon_place", {140, 140}, {x, -95, -0.02f}));
    page.Child(Image("MoreGameIcon" + n, {116, 116}, {x, -98, 0}));
  }
  // The store button belongs to the page as it came in, so it is looked up and only gains a label;
  // a page without it is still laid out.
  if (ObjectTemplate* store = ChildNamed(page, "AdsStoreButton")) {
    ObjectTemplate label{.name = "AdsStoreButtonLabel", .position = {0, 4, -0.01f}};
    label.label = Label{.text = "All our games", .size = 32};
    store->Child(label);
  }
}

void ExitPage(ObjectTemplate& page) {
  // The frame is 40 pixels larger each way than the picture, which shows as a border of 20. Its
  // lower edge is at y -240, above the hint at -290.
  page.Child(Decoration("ExitFrame", "promo_frame", {840, 440}, {0, -20, -0.02f}));
  page.Child(Image("ExitSprite", {800, 400}, {0, -20, 0}));
  page.Child(Text("ExitPageHint", "Tap the picture to get the game", {0, -290, 0}, 30));
}

void ExitPage2(ObjectTemplate& page) {
  page.Child(Text("ExitPage2Title", "Before you go, try these", {0, 270, 0}, 48));
  for (int i = 0; i < kExitTiles; ++i) {
    // Gives -420, -140, 140 and 420, so the 250-wide tile frames stand 30 pixels apart.
    const float x = -420.0f + 280.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    page.Child(Decoration("ExitTileFrame" + n, "promo_tile", {250, 250}, {x, 40, -0.02f}));
    page.Child(Image("ExitTile" + n, {210, 210}, {x, 44, 0}));
    // Shares its number with the tile above it; WirePromoPages puts the two at the same index of
    // exitPics and downloadPics.
    page.Child(Button("ExitDownload" + n, "promo_download", "Download", {230, 86}, {x, -160, 0}));
  }
}

void SmallAd(ObjectTemplate& page) {
  ObjectTemplate* picture = ChildNamed(page, "AdPic");
  // Without the picture the small ad is left wholly as it was, with no text added either.
  if (!picture) return;
  // A square icon on the left, a call to play beside it.
  picture->position = {-100, 0, kPictureZ};
  picture->look = Look{.visible = false, .size = {100, 100}};
  // The centre is relative to the picture, which sits at x -100. The box therefore covers -150 to
  // 150 on the page, so a tap on the text beside the icon counts as well.
  picture->collider = BoxCollider{.size = {300, 100}, .center = {100, 0}};
  picture->With<PromoButton>();
  if (page.look) page.look->picture = "panel_dark";  // plain under the text
  page.Child(Text("SmallAdText", "New game! Play now", {55, 0, 0}, 24));
}

void BigAd(ObjectTemplate& page) {
  if (ObjectTemplate* picture = ChildNamed(page, "BigAdPic")) picture->With<PromoButton>();
}

void NewsPanel(ObjectTemplate& page) {
  page.Child(Decoration("NewsRibbon", "promo_news", {560, 100}, {0, 235, -0.02f}));
  page.Child(Text("NewsTitle", "Fresh from the maker", {0, 240, 0}, 36));
  // Its top edge is at y 199 and the ribbon reaches down to 185, so it covers the ribbon's lowest
  // 14 pixels, being nearer the viewer.
  page.Child(Image("NewsAdPic", {700, 378}, {0, 10, 0}));
  page.Child(
      Button("CheckNowNewsButton", "promo_check_now", "Check it now", {300, 96}, {0, -235, 0}));
}

}  // namespace

// Works on templates, before any object exists; WirePromoPages must follow once the handler has
// been instantiated. The three components are added even when there is no "Canvas_Ads", but then
// no page is laid out.
void AddPromoPages(ObjectTemplate& handler) {
  handler.With<JMoreGameList>([](JMoreGameList& list) {
    list.GuiTextuerHolder = MakeTemplate(ObjectTemplate{.name = "TextureSlot"}.With<TextureSlot>());
  });
  handler.With<BigAd2017>([](BigAd2017& big) {
    big.GuiTextuerHolder = MakeTemplate(ObjectTemplate{.name = "TextureSlot"}.With<TextureSlot>());
    big.canclickable = true;
  });
  handler.With<SmallAd2017>();
  ObjectTemplate* canvas = ChildNamed(handler, "Canvas_Ads");
  if (!canvas) return;
  // Pairs each page's name with the function that fills it. A page the canvas lacks is skipped
  // without affecting the others.
  const std::pair<const char*, void (*)(ObjectTemplate&)> pages[] = {
      {"MoreGamePage", MoreGamePage}, {"ExitPage", ExitPage}, {"ExitPage2", ExitPage2},
      {"SmallAd", SmallAd},           {"BigAd", BigAd},       {"NewsAdsAvailable", NewsPanel}};
  for (const auto& [name, lay] : pages)
    if (ObjectTemplate* page = ChildNamed(*canvas, name)) {
      lay(*page);
      // Has to come after the layout call, so that the children just added get the canvas's layer
      // too.
      SetLayer(*page, canvas->layer);
    }
}

// Fills the components' references by name, so every name here must match one given in the layout
// functions above. A component that is not on the handler is passed over.
void WirePromoPages(ObjectRef handler) {
  auto find = [&](const std::string& name) { return handler->FindChild(name); };
  if (JMoreGameList* list = handler->GetComponent<JMoreGameList>()) {
    list->featureSprite = find("FeatureSprite");
    list->exitSprite = find("ExitSprite");
    // Pushed in order, so "MoreGameIcon1" lands at index 0 and "MoreGameIcon8" at index 7. Calling
    // this twice on one handler would append the icons a second time.
    for (int i = 1; i <= kIconPlaces; ++i)
      list->moreGameIcons.push_back(find("MoreGameIcon" + std::to_string(i)));
    for (int i = 1; i <= kExitTiles; ++i) {
      list->exitPics.push_back(find("ExitTile" + std::to_string(i)));
      list->downloadPics.push_back(find("ExitDownload" + std::to_string(i)));
    }
  }
  if (BigAd2017* big = handler->GetComponent<BigAd2017>()) {
    big->bigAdPic = find("BigAdPic");
    big->newsAdPic = find("NewsAdPic");
    big->checkNowNewsButton = find("CheckNowNewsButton");
  }
  if (SmallAd2017* small = handler->GetComponent<SmallAd2017>()) small->adPic = find("AdPic");
}

void RegisterPromoContent() {
  JMoreGameList::RegisterClassState();
  SmallAd2017::RegisterClassState();
  // "promo PAGE": opens a promo page as the facade would, for scripts and shots.
  RegisterDriverCommand("promo", [](const std::string& page) -> std::string {
    using Show = void (JAdsHandler::*)();
    static const std::pair<const char*, Show> kPages[] = {{"moregames", &JAdsHandler::ShowMoreGame},
                                                          {"exit", &JAdsHandler::ShowExitPage},
                                                          {"exit2", &JAdsHandler::ShowExitPage2},
                                                          {"bigad", &JAdsHandler::ShowCBigAds},
                                                          {"news", &JAdsHandler::ShowNewsAds},
                                                          {"smallad", &JAdsHandler::ShowCBannerAds},
                                                          {"hide", &JAdsHandler::HideAll}};
    // Read each time the command runs, not when it is registered, so the handler may be created
    // later.
    JAdsHandler* handler = JAdsHandler::instance.get();
    if (!handler) return "no ad display handler in this run";
    // Compares whole names, so "exit" does not also match "exit2". The reply is empty once the
    // page's function has run and an explanation otherwise.
    for (const auto& [name, show] : kPages)
      if (page == name) {
        (handler->*show)();
        return "";
      }
    return "promo needs moregames, exit, exit2, bigad, news, smallad or hide, got \"" + page + "\"";
  });
}

}  // namespace sp
