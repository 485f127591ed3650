// Every screen drawn off-screen, at each "shot" of the script that renders
// docs/screens/: each picture is checked for what matters on that screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "art/sound_clips.h"
#include "engine/world_access.h"
#include "kitchen/main_game_controller.h"
#include "platform/sdl/offscreen_renderer.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

// SANDPIPER_SOURCE_DIR has to be a string literal, as it is joined to the text beside it at
// compile time.
constexpr const char* kScript = SANDPIPER_SOURCE_DIR "/docs/screens/screens.txt";

// Gives the first match in AllObjects order, passing over inactive objects of the same name. With
// no match the reference is empty, which tests as false and which ExpectShown reports as not
// there.
ObjectRef ActiveNamed(const std::string& name) {
  for (ObjectRef r : AllObjects())
    if (r->name == name && r->ActiveInHierarchy()) return r;
  return {};
}

// Matches by picture name alone: the look's index and its visible flag are not considered.
ObjectRef ActiveShowing(const std::string& picture) {
  for (ObjectRef r : AllObjects())
    if (r->look && r->look->picture == picture && r->ActiveInHierarchy()) return r;
  return {};
}

// Runs the screens script in one driver session, with "shot" bound to checks. At each shot the
// handler draws the present state, runs the checks common to all screens, then the entry of
// kChecks with the picture's name, if there is one. The names gather in `seen`, from which the
// test finds entries that had no shot.
class ScreenPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drawer.Ready());
    // The handler holds a pointer to this fixture, so it may run only while the fixture lives.
    RegisterDriverCommand("shot", [this](const std::string& path) {
      // The name is the file name without folder and extension: a path ending in "menu.png" gives
      // "menu", the key into kChecks.
      const std::string name = std::filesystem::path(path).stem().string();
      SCOPED_TRACE("picture " + name);
      seen.insert(name);
      CheckPicture();
      CheckLabels();
      auto check = kChecks.find(name);
      if (check != kChecks.end()) check->second(*this);
      CheckSounds();
      return std::string();
    });
  }

  // Every clip played since the last picture has a sound.
  static void CheckSounds() {
    for (const Effect& e : TakeEffects()) {
      if (e.kind != "sound") continue;
      for (const auto& [field, value] : e.fields) {
        // Field values are variants; get_if gives null for one that is not text, and such a field
        // is passed over.
        const auto* clip = std::get_if<std::string>(&value);
        if (field == "clip" && clip) {
          EXPECT_FALSE(SynthesizeClip(*clip).empty()) << "no sound for clip \"" << *clip << "\"";
        }
      }
    }
  }

  // Not blank; every look drawn has its picture.
  void CheckPicture() {
    drawer.Render();
    std::map<uint32_t, int> colours;
    int samples = 0;
    // One sample every 16 pixels each way: 80 x 45 = 3600 for a 1280x720 picture.
    for (int y = 4; y < drawer.height(); y += 16)
      for (int x = 4; x < drawer.width(); x += 16, ++samples) {
        const SDL_Color c = drawer.PixelAt(x, y);
        // Keeps the top five bits of each channel, so shades within the same step of 8 count as
        // one colour: 16 and 23 agree, 24 does not.
        ++colours[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
      }
    int most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    EXPECT_GT(colours.size(), 12u) << "a nearly blank picture";
    // With 3600 samples the commonest colour must stay below 2520.
    EXPECT_LT(most, samples * 7 / 10) << "one colour covers most of the picture";
    for (ObjectRef r : AllObjects()) {
      if (!r->ActiveInHierarchy() || !r->look || !r->look->visible || r->look->picture.empty())
        continue;
      // Asks for the exact index, because the renderer falls back to look zero when a numbered
      // file is missing and the picture would not show the gap.
      EXPECT_TRUE(drawer.scene().art().HasFile(r->look->picture, r->look->index))
          << "no art/" << ArtLibrary::FileName(r->look->picture, r->look->index) << " for \""
          << r->name << "\"";
    }
  }

  // Every label drawn inside its frame (its own look; else the look it sits
  // on; else the screen) and clear of every other label, measured with the
  // renderer's own text extents. Labels hidden under a look in front of them
  // are left out.
  void CheckLabels() {
    struct Drawn {
      GameObject* object;
      SDL_FRect rect;
    };
    std::vector<Drawn> drawn;
    for (ObjectRef r : AllObjects()) {
      GameObject* o = r.get();
      if (!o->ActiveInHierarchy() || !o->label || !o->label->visible || o->label->text.empty())
        continue;
      const auto rect = drawer.scene().LabelRect(*o, kBox);
      // A covered label drops out of both checks, the one against its frame and the one against
      // other labels.
      if (!rect || Covered(*o, *rect)) continue;
      const SDL_FRect frame = FrameOf(*o, *rect);
      EXPECT_TRUE(Inside(*rect, frame))
          << "\"" << o->label->text << "\" (" << o->name << ") leaves its frame: " << Text(*rect)
          << " in " << Text(frame);
      drawn.push_back({o, *rect});
    }
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const SDL_FRect &a = drawn[i].rect, &b = drawn[j].rect;
        // The width and height of the shared area; either is negative when the labels are apart in
        // that direction.
        const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        // Rendered lines carry the font's spacing above and below the glyphs.
        EXPECT_FALSE(w > 2 && h > 0.3f * std::min(a.h, b.h))
            << "\"" << drawn[i].object->label->text << "\" (" << drawn[i].object->name
            << ") overlaps \"" << drawn[j].object->label->text << "\" (" << drawn[j].object->name
            << ")";
      }
  }

  // Scale 1 without bars, so the rectangles measured through it are in the same pixels as the
  // drawer's 1280x720 picture.
  const Letterbox kBox = Letterbox::Fit(1280, 720, 1280, 720);

  static std::string Text(const SDL_FRect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.w << "x" << r.h << "]";
    return out.str();
  }

  static bool Contains(const SDL_FRect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
  }

  // One pixel of rounding either way.
  static bool Inside(const SDL_FRect& inner, const SDL_FRect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.w <= outer.x + outer.w + 1 && inner.y + inner.h <= outer.y + outer.h + 1;
  }

  // A look less than half opaque counts neither as a frame nor as a cover.
  static bool Shows(const GameObject& o) {
    return o.ActiveInHierarchy() && o.look && o.look->visible && o.look->color.a >= 0.5f;
  }

  // Walks from the label's object up through its parents. The object's own look is taken even if
  // the label's centre lies outside it, so a strayed label fails; a parent's look must contain the
  // centre. Looks without a picture are passed over.
  SDL_FRect FrameOf(const GameObject& o, const SDL_FRect& label) {
    const float cx = label.x + label.w / 2, cy = label.y + label.h / 2;
    for (const GameObject* f = &o; f; f = f->parent().get()) {
      if (!Shows(*f) || f->look->picture.empty()) continue;
      const auto rect = drawer.scene().LookRect(*f, kBox);
      if (rect && (f == &o || Contains(*rect, cx, cy))) return *rect;
    }
    return {0, 0, 1280, 720};
  }

  // A look in front of the label (nearer the camera, or on a layer above)
  // that is not its own or its frame's, over the label's centre.
  bool Covered(const GameObject& o, const SDL_FRect& label) {
    const float cx = label.x + label.w / 2, cy = label.y + label.h / 2;
    for (ObjectRef r : AllObjects()) {
      const GameObject& p = *r.get();
      // A label's own look and those of its parents lie behind it by design of this check, even
      // when their z is smaller.
      if (!Shows(p) || IsAncestorOrSelf(p, o)) continue;
      // A smaller z is nearer, and a higher layer wins whatever the depth. An equal z does not
      // count as in front.
      const bool inFront =
          p.layer > o.layer || (p.layer == o.layer && p.Position().z < o.Position().z);
      const auto rect = drawer.scene().LookRect(p, kBox);
      if (inFront && rect && Contains(*rect, cx, cy)) return true;
    }
    return false;
  }

  static bool IsAncestorOrSelf(const GameObject& a, const GameObject& o) {
    for (const GameObject* f = &o; f; f = f->parent().get())
      if (f == &a) return true;
    return false;
  }

  // The object shows: hiding its look changes most of the pixels of its box.
  // (Its look, not the object: a switched-off object would stop its routines.)
  void ExpectShown(ObjectRef o, const std::string& what) {
    ASSERT_TRUE(o && o->look) << what << " is not there";
    // The camera shows twice its orthographic size from top to bottom: at size 5 that is 720 / 10
    // = 72 pixels a unit.
    const float ppu = drawer.height() / (2 * MainCameraView().orthographicSize);
    const Vec2 at = ObjectScreenPosition(o);
    const Vec3 scale = o->WorldScale();
    const float w = std::abs(o->look->size.x * scale.x) * ppu;
    const float h = std::abs(o->look->size.y * scale.y) * ppu;
    std::vector<SDL_Color> shown;
    auto box = [&](const std::function<void(int, int)>& f) {
      // Visits every third pixel of the middle 80 percent of the box, leaving out its border.
      // Rotation is not taken into account.
      for (int y = static_cast<int>(at.y - h * 0.4f); y < at.y + h * 0.4f; y += 3)
        for (int x = static_cast<int>(at.x - w * 0.4f); x < at.x + w * 0.4f; x += 3) f(x, y);
    };
    drawer.Render();
    box([&](int x, int y) { shown.push_back(drawer.PixelAt(x, y)); });
    o->look->visible = false;
    drawer.Render();
    // Switched back before any assertion can leave the function. The pixels read below still come
    // from the frame drawn without the look.
    o->look->visible = true;
    size_t i = 0, changed = 0;
    box([&](int x, int y) {
      // Both passes visit the points in the same order, so the running index pairs each pixel with
      // its earlier self.
      const SDL_Color a = shown[i++], b = drawer.PixelAt(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
    });
    ASSERT_FALSE(shown.empty()) << what << " has no size on screen";
    // More than a third of the samples must differ: 31 or more of 90. The rest may be see-through
    // or lie under something else.
    EXPECT_GT(changed, shown.size() / 3) << what << " does not show in the picture";
  }

  // The mean colour of an object's box.
  // The mean colour of a 40-pixel square about the object's centre, moved by
  // `offset` pixels.
  Color MeanColour(ObjectRef o, Vec2 offset = {}) {
    const Vec2 centre = ObjectScreenPosition(o);
    const Vec2 at{centre.x + offset.x, centre.y + offset.y};
    drawer.Render();
    float r = 0, g = 0, b = 0;
    int n = 0;
    // Takes 11 x 11 = 121 samples. The mean stays on the 0 to 255 scale, unlike a look's colour,
    // which runs from 0 to 1.
    for (int y = -20; y <= 20; y += 4)
      for (int x = -20; x <= 20; x += 4, ++n) {
        const SDL_Color c = drawer.PixelAt(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
        r += c.r, g += c.g, b += c.b;
      }
    return {r / n, g / n, b / n, 1};
  }

  static const std::map<std::string, std::function<void(ScreenPicturesTest&)>> kChecks;

  testing::DriverSession session;
  OffscreenRenderer drawer{1280, 720, SANDPIPER_SOURCE_DIR "/art"};
  std::set<std::string> seen;
};

// Each key needs a shot of that name in the script, or the test fails; a shot without a key still
// gets the common checks. As a static member's initialiser this has class scope, which lets the
// lambdas call the protected helpers.
const std::map<std::string, std::function<void(ScreenPicturesTest&)>> ScreenPicturesTest::kChecks{
    {"splash", [](ScreenPicturesTest& t) { t.ExpectShown(ActiveNamed("Splash"), "the splash"); }},
    {"sign-in",
     [](ScreenPicturesTest& t) { t.ExpectShown(ActiveNamed("PrivacyPage"), "the privacy panel"); }},
    {"menu",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("Button-01"), "the free play button");
     }},
    {"settings",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("SettingsPlane"), "the settings page");
       t.ExpectShown(ActiveNamed("SettingsMusic"), "the music switch");
     }},
    {"daily-reward",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("ClaimBar1"), "today's claim bar");
       EXPECT_FALSE(ActiveNamed("ClaimBar2")) << "a claim bar on a day to come";
     }},
    {"free-coins",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("FreeCreditPage"), "the free-coins page");
     }},
    {"first-level-tips",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("GuideHand"), "the tip's hand");
       t.ExpectShown(ActiveNamed("GuideLine"), "the tip's line");
     }},
    {"career-map-2",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("LockIcon-9"), "a locked level's lock");
     }},
    {"career-map",
     [](ScreenPicturesTest& t) {
       ObjectRef open = ActiveNamed("Level-1"), locked = ActiveNamed("Level-8");
       t.ExpectShown(open, "an open level");
       t.ExpectShown(locked, "a locked level");
       // Below the label, where the button's own face shows.
       const Color a = t.MeanColour(open, {0, 48}), b = t.MeanColour(locked, {0, 48});
       // Sums the differences of the three channels: 15 in each makes 45 and passes, 13 in each
       // makes 39 and fails.
       EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 40)
           << "open and locked levels look alike";
     }},
    {"shop", [](ScreenPicturesTest& t) { t.ExpectShown(ActiveNamed("shopItem-1"), "an upgrade"); }},
    {"kitchen",
     [](ScreenPicturesTest& t) {
       const std::vector<ObjectRef> customers = FindAllWithTag("customer");
       // Ends the check here when the list is empty, since front() needs an element.
       ASSERT_FALSE(customers.empty()) << "no customers";
       t.ExpectShown(customers.front(), "a customer");
       for (const char* hud : {"MoneyText", "MissionText", "TimeText", "LivesText"})
         t.ExpectShown(ActiveNamed(hud), hud);
     }},
    {"grill-cooked",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveShowing("patty_cooked"), "a cooked patty");
       EXPECT_FALSE(ActiveShowing("patty_burned"));
     }},
    {"grill-burned",
     [](ScreenPicturesTest& t) { t.ExpectShown(ActiveShowing("patty_burned"), "a burned patty"); }},
    {"full-plate",
     [](ScreenPicturesTest& t) {
       EXPECT_EQ(MainGameController::deliveryQueueItems, 6);
       t.ExpectShown(ActiveNamed("BunTop"), "the top of the stack");
     }},
    {"pause",
     [](ScreenPicturesTest& t) { t.ExpectShown(ActiveNamed("PausePlane"), "the pause panel"); }},
    {"level-complete",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("EndGamePlane"), "the end panel");
       t.ExpectShown(ActiveShowing("end_level_complete"), "the level complete banner");
     }},
    {"more-time",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("ContinueGamePlane"), "the continue offer");
     }},
    {"level-failed",
     [](ScreenPicturesTest& t) {
       t.ExpectShown(ActiveNamed("EndGamePlane"), "the end panel");
       t.ExpectShown(ActiveShowing("end_level_failed"), "the level failed banner");
     }},
};

TEST_F(ScreenPicturesTest, EveryScreenOfTheScriptDrawsWhatMattersOnIt) {
  std::ifstream in(kScript);
  ASSERT_TRUE(in) << "cannot read " << kScript;
  std::stringstream script;
  script << in.rdbuf();
  // The shot handler runs inside this call, at its place in the script, so its checks see the game
  // as it stands at that line. Answers without an "error" entry are accepted.
  for (const auto& answer : session.Run(script.str()))
    EXPECT_FALSE(answer.contains("error")) << answer.dump();
  for (const auto& [name, check] : kChecks) EXPECT_TRUE(seen.count(name)) << "no shot of " << name;
}

}  // namespace
}  // namespace sp
