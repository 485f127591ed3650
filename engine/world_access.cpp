// Dump and set through the field visitors.
#include "engine/world_access.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/parse_number.h"
#include "engine/runtime_state.h"

namespace sp {
namespace {

using nlohmann::json;

// Four decimals keep dumps readable and identical across builds.
double Round(double v) {
  // JSON has no form for NaN or infinity, so both are written as 0.
  if (!std::isfinite(v)) return 0;
  return std::round(v * 1e4) / 1e4;
}

// Objects are written by id, not by slot, and a reference whose object is gone becomes null.
// ParseRef reads the same id back with a # in front.
json Ref(ObjectRef r) {
  GameObject* o = r.get();
  return o ? json(o->id()) : json(nullptr);
}

json Vec(Vec3 v) {
  return json::array({Round(v.x), Round(v.y), Round(v.z)});
}
json Col(Color c) {
  return json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)});
}

// Builds one JSON object from a Fields call, with one overload for each field type. The references
// are mutable because SetVisitor shares the interface; here they are only read. A name visited
// twice keeps its later value.
class DumpVisitor : public FieldVisitor {
 public:
  json out = json::object();
  void Field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, int& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, int64_t& v) override { out[std::string(n)] = v; }
  // Rounding also hides the widening to double: 0.1f would otherwise print as 0.10000000149.
  void Field(std::string_view n, float& v) override { out[std::string(n)] = Round(v); }
  void Field(std::string_view n, double& v) override { out[std::string(n)] = Round(v); }
  void Field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, Vec3& v) override { out[std::string(n)] = Vec(v); }
  void Field(std::string_view n, Color& v) override { out[std::string(n)] = Col(v); }
  void Field(std::string_view n, ObjectRef& v) override { out[std::string(n)] = Ref(v); }
  void Field(std::string_view n, std::vector<int>& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<float>& v) override {
    json a = json::array();
    for (float f : v) a.push_back(Round(f));
    out[std::string(n)] = a;
  }
  void Field(std::string_view n, std::vector<std::string>& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<ObjectRef>& v) override {
    json a = json::array();
    for (ObjectRef r : v) a.push_back(Ref(r));
    out[std::string(n)] = a;
  }
  // A template is written by its name, or null when unset. It goes one way only, as SetVisitor
  // refuses template fields.
  void Field(std::string_view n, TemplateRef& v) override {
    out[std::string(n)] = v ? json(v->name) : json(nullptr);
  }
  void Field(std::string_view n, std::vector<TemplateRef>& v) override {
    json a = json::array();
    for (auto& t : v) a.push_back(t ? json(t->name) : json(nullptr));
    out[std::string(n)] = a;
  }
};

// Empty parts are kept: "1,,2" gives three parts and "1," gives two. Empty text gives no parts at
// all, which lets a list field be set to an empty list.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // With no comma left the count is huge, and substr cuts it at the end of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Walks the objects until the id matches, and gives an empty reference when none does.
ObjectRef ObjectById(uint64_t id) {
  for (ObjectRef r : AllObjects())
    if (r->id() == id) return r;
  return {};
}

// Accepts "null" for an empty reference, or "#12" for the object with id 12. An id that names no
// object fails, so the caller can tell it from a deliberate null.
bool ParseRef(const std::string& text, ObjectRef& out) {
  int64_t id;
  if (text == "null") {
    out = {};
    return true;
  }
  if (text.size() < 2 || text[0] != '#' || !ParseNumber(text.substr(1), id)) return false;
  out = ObjectById(static_cast<uint64_t>(id));
  return static_cast<bool>(out);
}

// Writes one named field from text; every type has one plain text form.
class SetVisitor : public FieldVisitor {
 public:
  // Made for a single write: pass it to Fields once, then read found, and after that error. An
  // empty error with found set means the value was written.
  SetVisitor(std::string field, std::string value)
      : field_(std::move(field)), value_(std::move(value)) {}
  bool found = false;
  std::string error;

  void Field(std::string_view n, bool& v) override {
    if (!Match(n)) return;
    // Only these four spellings count; "True" or "yes" leaves the field as it was and sets the
    // error.
    if (value_ == "true" || value_ == "1")
      v = true;
    else if (value_ == "false" || value_ == "0")
      v = false;
    else
      Bad("true or false");
  }
  void Field(std::string_view n, int& v) override {
    int64_t i;
    // Match comes first, so text is parsed only for the field asked for, and no error arises from
    // the others.
    if (Match(n) && Int32(value_, i)) v = static_cast<int>(i);
  }
  void Field(std::string_view n, int64_t& v) override {
    if (Match(n)) Int(v);
  }
  void Field(std::string_view n, float& v) override {
    double d;
    if (Match(n) && Float32(value_, d)) v = static_cast<float>(d);
  }
  void Field(std::string_view n, double& v) override {
    if (Match(n)) Float(value_, v);
  }
  void Field(std::string_view n, std::string& v) override {
    // Takes the text as it is, commas and emptiness included, so this type has no error case.
    if (Match(n)) v = value_;
  }
  void Field(std::string_view n, Vec3& v) override {
    if (!Match(n)) return;
    auto p = SplitCommas(value_);
    double x, y, z;
    // All three parts must parse before the vector is touched. The error set by Float32 is then
    // replaced by one that shows the whole form.
    if (p.size() != 3 || !Float32(p[0], x) || !Float32(p[1], y) || !Float32(p[2], z))
      return Bad("x,y,z");
    v = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  void Field(std::string_view n, Color& v) override {
    if (!Match(n)) return;
    auto p = SplitCommas(value_);
    double c[4];
    if (p.size() != 4) return Bad("r,g,b,a");
    for (int i = 0; i < 4; ++i)
      if (!Float32(p[i], c[i])) return;
    v = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
         static_cast<float>(c[3])};
  }
  void Field(std::string_view n, ObjectRef& v) override {
    if (Match(n) && !ParseRef(value_, v)) Bad("#ID of a live object or null");
  }
  void Field(std::string_view n, std::vector<int>& v) override {
    // The list is built aside and assigned at the end, so one bad part leaves the old list whole.
    // The other parsed lists below work the same way.
    if (!Match(n)) return;
    std::vector<int> parsed;
    for (auto& part : SplitCommas(value_)) {
      int64_t i;
      if (!Int32(part, i)) return;
      parsed.push_back(static_cast<int>(i));
    }
    v = parsed;
  }
  void Field(std::string_view n, std::vector<float>& v) override {
    if (!Match(n)) return;
    std::vector<float> parsed;
    for (auto& part : SplitCommas(value_)) {
      double d;
      if (!Float32(part, d)) return;
      parsed.push_back(static_cast<float>(d));
    }
    v = parsed;
  }
  void Field(std::string_view n, std::vector<std::string>& v) override {
    // The comma always separates, so an element that holds one cannot be written this way.
    if (Match(n)) v = SplitCommas(value_);
  }
  void Field(std::string_view n, std::vector<ObjectRef>& v) override {
    if (!Match(n)) return;
    std::vector<ObjectRef> parsed;
    for (auto& part : SplitCommas(value_)) {
      ObjectRef r;
      if (!ParseRef(part, r)) return Bad("#IDs separated by commas");
      parsed.push_back(r);
    }
    v = parsed;
  }
  void Field(std::string_view n, TemplateRef&) override {
    // Matching first makes the caller report this text rather than a missing field.
    if (Match(n)) error = "templates cannot be set";
  }
  void Field(std::string_view n, std::vector<TemplateRef>&) override {
    if (Match(n)) error = "templates cannot be set";
  }

 private:
  // Claims the field for the first visit that bears the name. Later visits are turned away, so a
  // write touches one field at most. Each overload must call this before it parses or writes.
  bool Match(std::string_view n) {
    if (found || n != field_) return false;
    found = true;
    return true;
  }
  // Quotes the whole value even when a single list part failed, e.g. "1,x" is not a value for
  // sizes, followed by what was expected.
  void Bad(const char* expected) {
    error = "\"" + value_ + "\" is not a value for " + field_ + " (expected " + expected + ")";
  }
  bool Int(int64_t& out) {
    if (ParseNumber(value_, out)) return true;
    Bad("an integer");
    return false;
  }
  bool Float(const std::string& text, double& out) {
    if (ParseNumber(text, out)) return true;
    Bad("a number");
    return false;
  }
  // A field of int or float takes only what it can hold.
  bool Int32(const std::string& text, int64_t& out) {
    // Parsing into the narrow type itself rejects what does not fit, so the callers' casts back to
    // int lose nothing.
    if (int32_t n; ParseNumber(text, n)) {
      out = n;
      return true;
    }
    Bad("an integer from -2147483648 to 2147483647");
    return false;
  }
  bool Float32(const std::string& text, double& out) {
    // The float is widened to double for the caller, which casts it back without any change.
    if (float f; ParseNumber(text, f)) {
      out = f;
      return true;
    }
    Bad("a number that fits a float, within 3.4e38");
    return false;
  }
  std::string field_, value_;
};

// Cuts at the first dot, so "A.b.c" gives class "A" and field "b.c". Text without a dot, or with
// nothing on one side of it, is refused and leaves both outputs alone.
bool SplitClassField(const std::string& text, std::string& cls, std::string& field) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
  cls = text.substr(0, dot);
  field = text.substr(dot + 1);
  return true;
}

// Layer 0 uses the main camera. Any other layer takes the first object in AllObjects order whose
// camera has that layer, and a default view when there is none.
CameraView ViewForLayer(int layer) {
  if (layer == 0) return MainCameraView();
  for (ObjectRef r : AllObjects())
    if (auto* c = r->GetComponent<Camera>(); c && c->layer == layer) return CameraViewOf(r);
  return {};
}

// The camera view of each layer, looked up once per dump: a layer without a
// camera would otherwise cost a walk of every object for each of its objects.
class LayerViews {
 public:
  // The reference stays valid while further layers are added, because map nodes do not move. A
  // stored view is not refreshed, so an instance must not outlive the dump it serves.
  const CameraView& Of(int layer) {
    auto it = views_.find(layer);
    if (it == views_.end()) it = views_.emplace(layer, ViewForLayer(layer)).first;
    return it->second;
  }

 private:
  std::map<int, CameraView> views_;
};

json DumpObject(GameObject& o, LayerViews& views) {
  json j;
  j["id"] = o.id();
  j["name"] = o.name;
  j["tag"] = o.tag;
  j["active"] = o.ActiveInHierarchy();
  const Vec3 pos = o.Position();
  j["pos"] = Vec(pos);
  const Vec2 screen = WorldToScreen(pos, views.Of(o.layer));
  j["screen"] = json::array({Round(screen.x), Round(screen.y)});
  j["scale"] = Vec(o.localScale);
  // The look takes precedence over the label when an object has both, for the colour here and for
  // visibility below.
  if (o.look)
    j["color"] = Col(o.look->color);
  else if (o.label)
    j["color"] = Col(o.label->color);
  else
    j["color"] = nullptr;
  // An object with neither look nor label has nothing to hide and reports true.
  j["visible"] = o.look ? o.look->visible : (o.label ? o.label->visible : true);
  j["label"] = o.label ? json(o.label->text) : json(nullptr);
  j["parent"] = Ref(o.parent());
  json components = json::object();
  for (auto& c : o.components()) {
    DumpVisitor v;
    c->Fields(v);
    // When an object has several components of one class, the first is kept. SetComponentField
    // writes to the first as well, so a write shows up in the next dump.
    if (!components.contains(c->ClassName())) components[c->ClassName()] = std::move(v.out);
  }
  j["components"] = std::move(components);
  return j;
}

json EffectJson(const Effect& e) {
  json j;
  j["kind"] = e.kind;
  // Each field goes in beside "kind" with its own JSON type, so a field of that name would replace
  // the kind.
  for (const auto& [key, value] : e.fields)
    std::visit([&, k = key](const auto& v) { j[k] = v; }, value);
  return j;
}

}  // namespace

// Gives 0,0 when the object is gone, which looks the same as a real position there; check the
// reference first if that matters. The view is looked up afresh on each call.
Vec2 ObjectScreenPosition(ObjectRef object) {
  GameObject* o = object.get();
  return o ? WorldToScreen(o->Position(), ViewForLayer(o->layer)) : Vec2{};
}

std::string DumpWorld() {
  auto& s = State();
  json d;
  d["scene"] = s.sceneName;
  d["time"] = Round(Time());
  d["unscaledTime"] = Round(UnscaledTime());
  d["timeScale"] = Round(s.timeScale);
  d["frame"] = s.frame;
  d["settings"] = {{"soundEffectsVolume", Round(s.soundEffectsVolume)},
                   {"musicVolume", Round(s.musicVolume)},
                   {"fullScreen", s.fullScreen}};
  json objects = json::array();
  // Shared by all the objects below and dropped with this dump, so the next one sees cameras that
  // have moved.
  LayerViews views;
  for (ObjectRef r : AllObjects()) objects.push_back(DumpObject(*r.get(), views));
  d["objects"] = std::move(objects);
  json statics = json::object();
  // Each registered function shows its class's fields to the visitor, just as Fields does for a
  // component.
  for (const auto& [name, visit] : s.statics) {
    DumpVisitor v;
    visit(v);
    statics[name] = std::move(v.out);
  }
  d["statics"] = std::move(statics);
  json prefs = json::object();
  // The visit keeps each stored type, so a number stays a number in the JSON and text stays text.
  for (const auto& [key, value] : Prefs().All())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  d["prefs"] = std::move(prefs);
  d["log"] = TakeLogLines();
  json effects = json::array();
  for (const Effect& e : TakeEffects()) effects.push_back(EffectJson(e));
  d["effects"] = std::move(effects);
  // An indent of -1 puts everything on one line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default would throw and lose the log and effects already
  // taken.
  return d.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string SetComponentField(ObjectRef object, const std::string& classDotField,
                              const std::string& value) {
  std::string cls, field;
  if (!SplitClassField(classDotField, cls, field)) return "expected Class.field";
  GameObject* o = object.get();
  if (!o) return "no such object";
  for (auto& c : o->components()) {
    if (cls != c->ClassName()) continue;
    // The first component of the class settles the result: a field it lacks is an error, even if a
    // later component of that class follows.
    SetVisitor v(field, value);
    c->Fields(v);
    if (!v.found) return cls + " has no field " + field;
    return v.error;
  }
  return "object has no component " + cls;
}

std::string SetStaticField(const std::string& classDotField, const std::string& value) {
  std::string cls, field;
  if (!SplitClassField(classDotField, cls, field)) return "expected Class.field";
  auto it = State().statics.find(cls);
  if (it == State().statics.end()) return "no class-level state for " + cls;
  SetVisitor v(field, value);
  // Runs the same function that DumpWorld uses, so the names in the dump's statics are the ones
  // accepted here.
  it->second(v);
  if (!v.found) return cls + " has no class-level field " + field;
  return v.error;
}

}  // namespace sp
