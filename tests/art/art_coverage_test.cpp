// Every picture id that the game's scenes use has its SVG in art/.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/sdl/art_library.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

// The scenes to walk. A picture used only in a scene left out here is not checked.
const char* const kSceneNames[] = {kStartupScene,       "SignInPage", "Menu-qz",
                                   "LevelSelection-qz", "Shop-qz",    "Game-qz"};

// Picture ids with their look indexes, and where each was first seen.
using Uses = std::map<std::pair<std::string, int>, std::string>;

// Objects without a look, or with an empty picture name, need no file. emplace leaves an existing
// entry alone, so a picture used many times keeps the first place it was seen.
void AddLook(const std::optional<Look>& look, const std::string& where, Uses& uses) {
  if (look && !look->picture.empty()) uses.emplace(std::pair{look->picture, look->index}, where);
}

// Declared ahead because the walk is recursive: a template's components are visited by
// TemplateCollector, whose template fields lead back to AddTemplate.
void AddTemplate(const ObjectTemplate& t, const std::string& where, Uses& uses, int depth = 0);

// Walks the template fields of components: the looks that objects made later
// (customers, pieces, panels) will show.
class TemplateCollector : public FieldVisitor {
 public:
  // Keeps a reference to uses, so the map must outlive the collector. The depth is that of the
  // component being visited.
  TemplateCollector(std::string where, Uses& uses, int depth)
      : where_(std::move(where)), uses_(uses), depth_(depth) {}
  // Plain values, names and object references are passed over. Live objects need no following from
  // here, since the test goes through all of them itself.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec3&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, ObjectRef&) override {}
  void Field(std::string_view, std::vector<int>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}
  void Field(std::string_view, std::vector<ObjectRef>&) override {}
  // Following a template field goes one level deeper, and the field name joins the path, giving
  // places such as "scene: object.field/template".
  void Field(std::string_view name, std::shared_ptr<const ObjectTemplate>& t) override {
    if (t) AddTemplate(*t, where_ + "." + std::string(name), uses_, depth_ + 1);
  }
  void Field(std::string_view name,
             std::vector<std::shared_ptr<const ObjectTemplate>>& list) override {
    for (auto& t : list)
      if (t) AddTemplate(*t, where_ + "." + std::string(name), uses_, depth_ + 1);
  }

 private:
  std::string where_;
  Uses& uses_;
  int depth_;
};

// Component::Fields hands every field to the collector, so a component needs no code of its own
// for this test. Live objects start at depth 0, and at depth 9 the fields are no longer followed,
// which ends a cycle of templates.
void AddComponents(Component& c, const std::string& where, Uses& uses, int depth) {
  if (depth > 8) return;  // templates that hold themselves
  TemplateCollector collector(where, uses, depth);
  c.Fields(collector);
}

// Children keep their parent's depth because they are held by value and so cannot form a cycle;
// only template fields add to it. The const_cast is needed because Fields takes a non-const
// component, and the collector only reads what it is shown.
void AddTemplate(const ObjectTemplate& t, const std::string& where, Uses& uses, int depth) {
  const std::string here = where + "/" + t.name;
  AddLook(t.look, here, uses);
  for (const auto& c : t.components) AddComponents(const_cast<Component&>(*c), here, uses, depth);
  for (const ObjectTemplate& child : t.children) AddTemplate(child, here, uses, depth);
}

TEST(ArtCoverage, EveryPictureTheRegisteredScenesUseHasAnSvg) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  Uses uses;
  for (const char* scene : kSceneNames) {
    // A listed scene that is not registered is skipped without failing the test.
    if (!SceneExists(scene)) continue;
    LoadSceneNow(scene);
    // 50 frames of 0.02 s make one second of play, so objects made in the scene's first moments
    // are seen too.
    for (int i = 0; i < 50; ++i) RunFrame(0.02);
    for (ObjectRef r : AllObjects()) {
      const std::string where = std::string(scene) + ": " + r->name;
      AddLook(r->look, where, uses);
      for (const auto& c : r->components()) AddComponents(*c, where, uses, 0);
    }
  }
  // The map holds copies of the names and no object references, so it can still be read after the
  // runtime is closed.
  CloseRuntime();
  // Made with a null first argument, as the test only asks whether files exist and draws nothing.
  ArtLibrary art(nullptr, SANDPIPER_SOURCE_DIR "/art");
  for (const auto& [look, where] : uses)
    EXPECT_TRUE(art.HasFile(look.first, look.second))
        << "no art/" << ArtLibrary::FileName(look.first, look.second) << " for picture \""
        << look.first << "\" used by " << where;
}

}  // namespace
}  // namespace sp
