/*
 * Turns JSON templates into object trees. Load parses a file and caches the result; a
 * TemplateBuilder then works in two passes. BuildNode first makes the objects and components and
 * queues each component's fields, and ApplyFields sets them once the whole tree stands, so a
 * reference may name an object built later. The outermost build ends by activating the tree. Field
 * readers see the JSON through FieldValue, without a copy of the document being made for them.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace platform {

using json = nlohmann::json;

// The loader hands fields a view of the JSON value itself.
struct FieldValue {
  // Must stay the only member: View treats a json reference as a FieldValue, so both need the same
  // address and layout.
  json j;
};

namespace {
const FieldValue& View(const json& j) { return reinterpret_cast<const FieldValue&>(j); }

// Whether a value nests deeper than `limit`, found without recursion.
bool NestsDeeperThan(const json& j, size_t limit) {
  // The value itself counts as depth 1 and a scalar as a level of its own: [[1]] reaches depth 3,
  // so it exceeds a limit of 2.
  std::vector<std::pair<const json*, size_t>> todo = {{&j, 1}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (depth > limit) return true;
    if (v->is_structured())
      for (const json& item : *v) todo.push_back({&item, depth + 1});
  }
  return false;
}

// The value as text for a log line, cut short. The library writes text
// recursively, so a value nested absurdly deep is only named.
std::string ShortDump(const json& j) {
  if (NestsDeeperThan(j, 64)) return "(a value nested too deep to show)";
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 80) s = s.substr(0, 77) + "...";
  return s;
}
constexpr int kMaxNesting = 16;
// Far more than the game's biggest (the stress level makes some 24,000); a
// template that builds itself among its children must not fan out until
// memory is gone.
constexpr int kMaxObjects = 100000;
// Deeper than any real template (a few levels); a hostile or broken file
// must not run the builder, the transforms or the field setters out of stack.
constexpr int kMaxNodeDepth = 64;
constexpr int kMaxRecordDepth = 16;
}  // namespace

namespace field_value {
bool IsNull(const FieldValue& v) { return v.j.is_null(); }
bool GetBool(const FieldValue& v, bool& out) {
  if (!v.j.is_boolean()) return false;
  out = v.j.get<bool>();
  return true;
}
bool GetNumber(const FieldValue& v, double& out) {
  if (!v.j.is_number()) return false;
  out = v.j.get<double>();
  return true;
}
bool GetInt64(const FieldValue& v, int64_t& out) {
  if (v.j.is_number_integer()) {
    if (v.j.is_number_unsigned() && v.j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    out = v.j.get<int64_t>();
    return true;
  }
  if (v.j.is_number_float()) {
    const double d = v.j.get<double>();
    // Range first: converting a double outside int64 (or NaN) is undefined.
    // 2^63 itself is just past the top.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
    if (d != std::trunc(d)) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  if (v.j.is_boolean()) {
    out = v.j.get<bool>() ? 1 : 0;
    return true;
  }
  return false;
}
bool GetString(const FieldValue& v, std::string& out) {
  if (!v.j.is_string()) return false;
  out = v.j.get<std::string>();
  return true;
}
bool IsArray(const FieldValue& v) { return v.j.is_array(); }
// Zero for anything but an array, so a reader that compares it with a fixed length above zero
// refuses other values before it dereferences an item.
size_t ArraySize(const FieldValue& v) { return v.j.is_array() ? v.j.size() : 0; }
const FieldValue* ArrayItem(const FieldValue& v, size_t i) {
  return v.j.is_array() && i < v.j.size() ? &View(v.j[i]) : nullptr;
}
bool IsObject(const FieldValue& v) { return v.j.is_object(); }
const FieldValue* Member(const FieldValue& v, std::string_view key) {
  if (!v.j.is_object()) return nullptr;
  auto it = v.j.find(key);
  return it == v.j.end() ? nullptr : &View(*it);
}
std::string Dump(const FieldValue& v) { return ShortDump(v.j); }
std::string Text(const FieldValue& v) {
  if (NestsDeeperThan(v.j, 64)) return {};
  return v.j.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace field_value

class Template {
 public:
  std::string label;
  json doc;
};

namespace {

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> c;
  return c;
}

std::string LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A failure can leave `out` half written, as [1, 2, "x"] does, so callers use it only when this
// returns true.
bool ReadVec3(const json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

// Serves one build: the constructor raises the scene's building_ and Build lowers it, so Build
// must run exactly once for each builder or the count no longer balances and activation goes
// wrong.
class TemplateBuilder : public FieldContext {
 public:
  explicit TemplateBuilder(Scene& scene) : scene_(scene) { ++scene_.building_; }
  ~TemplateBuilder() override = default;

  Object* Build(const json& node, Transform* parent, std::shared_ptr<const Template> doc) {
    rootLabel_ = doc->label;
    Object* root = BuildNode(node, parent, doc, nullptr, 0, true);
    ApplyFields();
    --scene_.building_;
    // A build started while another one runs on the scene finds the count above zero and leaves
    // activation to the outer one. Fields are already set by now.
    if (root && scene_.building_ == 0) {
      // Activation can run game code that destroys the root; the handle then gives null instead of
      // a dangling pointer.
      Handle<Object> h(root);
      scene_.ActivateTree(*root);
      return h.Get();
    }
    return root;
  }

  void Explain(std::string_view why) override { explanation_ = why; }

  // Called by field readers during ApplyFields, which sets currentRoot_ for each queued entry
  // first. A path with a leading slash goes to the scene instead and does not need that root.
  Object* ResolveObject(std::string_view path) override {
    if (!path.empty() && path.front() == '/') return scene_.Find(path);
    Object* root = currentRoot_.Get();
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    return root->FindChild(path);
  }

 private:
  // `fields` points into `doc`, so the entry shares ownership of the document; clearing the cache
  // cannot free it meanwhile. The handles let ApplyFields notice a component that has gone.
  struct PendingFields {
    Handle<Component> component;
    const json* fields;
    Handle<Object> root;
    std::shared_ptr<const Template> doc;
  };

  // `refRoot` is the object that relative references start from; it is null at a document's root,
  // which then serves itself. `depth` counts nested templates, not child levels. Returns null when
  // the node is not an object or a limit is reached.
  Object* BuildNode(const json& node, Transform* parent, const std::shared_ptr<const Template>& doc,
                    Object* refRoot, int depth, bool isDocRoot) {
    if (!node.is_object()) {
      log::Warning("template node is not an object in " + doc->label);
      return nullptr;
    }
    if (nodeDepth_ >= kMaxNodeDepth) {
      log::Warning("template objects nested deeper than " + std::to_string(kMaxNodeDepth) + " in " +
                   doc->label + "; the deeper ones are left out");
      return nullptr;
    }
    if (objects_ >= kMaxObjects) {
      if (!capped_)
        log::Warning("template " + rootLabel_ + " makes more than " + std::to_string(kMaxObjects) +
                     " objects; the rest are left out");
      capped_ = true;
      return nullptr;
    }
    ++nodeDepth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{nodeDepth_};
    Object* o = nullptr;
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
      // When the template is nested too deep or not found, `o` stays null and the node is still
      // built below as a plain object with its own keys.
      if (depth >= kMaxNesting) {
        if (!tooDeep_)
          log::Warning("templates nested deeper than " + std::to_string(kMaxNesting) + " in " + rootLabel_ +
                       "; the deeper ones are left out");
        tooDeep_ = true;
      } else if (auto inner = templates::Load(it->get<std::string>())) {
        // The inner root takes this node's place under the same parent, with no object in between.
        // A null `refRoot` makes the inner template's references start from its own root.
        o = BuildNode(inner->doc, parent, inner, nullptr, depth + 1, true);
        if (!o && capped_) return nullptr;
      } else {
        log::Warning("template " + it->get<std::string>() + " not found, used in " + doc->label);
      }
    }
    bool overriding = o != nullptr;
    if (!o) {
      ++objects_;
      // Not value(): it throws when "name" is there but is not a string.
      std::string name = isDocRoot ? LastSegment(doc->label) : std::string("Object");
      if (auto n = node.find("name"); n != node.end() && n->is_string()) name = n->get<std::string>();
      o = &scene_.CreateObject(std::move(name), parent);
    } else if (auto n = node.find("name"); n != node.end() && n->is_string()) {
      o->SetName(n->get<std::string>());
    }
    if (!overriding) o->SetSource({doc, &node});
    Object* root = refRoot ? refRoot : o;

    if (auto t = node.find("tag"); t != node.end() && t->is_string()) o->SetTag(t->get<std::string>());
    if (auto l = node.find("layer"); l != node.end()) {
      int layer = -1;
      if (l->is_number_integer()) {
        // Read wide, so a huge number cannot wrap into the range.
        const bool huge = l->is_number_unsigned() && l->get<uint64_t>() > static_cast<uint64_t>(kLayerCount);
        const int64_t wide = huge ? -1 : l->get<int64_t>();
        if (wide >= 0 && wide < kLayerCount) layer = static_cast<int>(wide);
      } else if (l->is_string()) {
        layer = LayerFromName(l->get<std::string>());
      }
      if (layer < 0 || layer >= kLayerCount)
        log::Warning("unknown layer " + ShortDump(*l) + " in " + doc->label);
      else
        o->SetLayer(layer);
    }
    glm::vec3 v;
    Transform& tr = o->GetTransform();
    if (auto p = node.find("position"); p != node.end() && ReadVec3(*p, v)) tr.SetLocalPosition(v);
    if (auto r = node.find("rotation"); r != node.end() && ReadVec3(*r, v)) tr.SetLocalEulerAngles(v);
    if (auto s = node.find("scale"); s != node.end() && ReadVec3(*s, v)) tr.SetLocalScale(v);

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
      for (const json& c : *comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          log::Warning("component without a type in " + doc->label);
          continue;
        }
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = component_registry::ByName(typeName);
        if (!type) {
          log::Warning("unknown component type " + typeName + " in " + doc->label);
          continue;
        }
        // On a nested template's root an entry takes over the first component of its type, so two
        // such entries set the same one; on a fresh object each entry adds its own.
        Component* comp = nullptr;
        if (overriding)
          for (auto& existing : o->Components())
            if (&existing->Type() == type) {
              comp = existing.get();
              break;
            }
        if (!comp) comp = o->AddComponent(*type);
        if (!comp) {
          log::Warning("component type " + typeName + " cannot be created, in " + doc->label);
          continue;
        }
        if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) comp->enabled_ = e->get<bool>();
        // The inner template queued its entries during its own BuildNode call, so they come first
        // and the overriding values, set later, win.
        pending_.push_back({Handle<Component>(comp), &c, Handle<Object>(root), doc});
      }
    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
      for (const json& k : *kids) BuildNode(k, &o->GetTransform(), doc, root, depth, false);
    // Active last, so children are built under the final state.
    if (auto a = node.find("active"); a != node.end() && a->is_boolean()) o->SetActive(a->get<bool>());
    return o;
  }

  void ApplyFields() {
    for (auto& p : pending_) {
      Component* c = p.component.Get();
      if (!c) continue;
      currentRoot_ = p.root;
      // The library keeps object members sorted by key, so fields are set in that order and not as
      // the file lists them: "alpha" comes before "zeta" even if written after it.
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        ApplyField(*c, it.key(), it.value(), *p.doc);
      }
    }
    pending_.clear();
  }

  // Tries the full name first, so a field registered for a whole object receives it unsplit.
  // Otherwise {"a": {"b": 1}} tries "a", then "a.b". An empty record sets nothing and logs
  // nothing.
  void ApplyField(Component& c, const std::string& name, const json& value, const Template& doc,
                  int recordDepth = 0) {
    if (const FieldFn* fn = c.Type().FindField(name)) {
      // Keeps a reason given for an earlier field out of this one's warning.
      explanation_.clear();
      if (!(*fn)(c, View(value), *this))
        log::Warning("bad value for " + c.Type().Name() + "." + name + " in " + doc.label + ": " +
                     field_value::Dump(View(value)) + (explanation_.empty() ? "" : "; " + explanation_));
      return;
    }
    if (value.is_object() && recordDepth < kMaxRecordDepth) {
      // A nested record: its members are registered as "name.member".
      for (auto it = value.begin(); it != value.end(); ++it)
        ApplyField(c, name + "." + it.key(), it.value(), doc, recordDepth + 1);
      return;
    }
    log::Warning("unknown field " + c.Type().Name() + "." + name + " in " + doc.label);
  }

  Scene& scene_;
  int nodeDepth_ = 0;
  int objects_ = 0;
  bool capped_ = false;
  bool tooDeep_ = false;
  std::string rootLabel_;
  std::vector<PendingFields> pending_;
  Handle<Object> currentRoot_;
  std::string explanation_;
};

namespace templates {

std::shared_ptr<const Template> Parse(std::string_view text, std::string_view label) {
  auto t = std::make_shared<Template>();
  t->label = std::string(label);
  // With exceptions off, a syntax error gives a discarded value. Valid JSON whose top is not an
  // object, such as [1], is refused the same way.
  t->doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (t->doc.is_discarded() || !t->doc.is_object()) {
    log::Warning("template " + t->label + " is not valid JSON");
    return nullptr;
  }
  return t;
}

std::shared_ptr<const Template> Load(std::string_view resourcePath) {
  auto& c = cache();
  if (auto it = c.find(resourcePath); it != c.end()) return it->second;
  std::filesystem::path file = ResourceFile(resourcePath, ".json");
  if (file.empty()) return nullptr;
  const auto bytes = ReadFile(file);
  if (!bytes) return nullptr;
  auto t = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), resourcePath);
  // Only successes are kept, so a file that was missing or broken is tried again on the next call.
  if (t) c.emplace(std::string(resourcePath), t);
  return t;
}

// Looks only for the file, so Load may still return null if its JSON is invalid.
bool Exists(std::string_view resourcePath) {
  std::error_code ec;
  auto f = ResourceFile(resourcePath, ".json");
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

void ClearCache() { cache().clear(); }

Object* Instantiate(Scene& scene, std::shared_ptr<const Template> t, Transform* parent) {
  if (!t) return nullptr;
  TemplateBuilder b(scene);
  return b.Build(t->doc, parent, t);
}

// Builds again from the JSON node the original came from, so changes made to the original since
// are not carried over, except its name. Null for an object that has no such source.
Object* InstantiateCopy(Scene& scene, const Object& original, Transform* parent) {
  const Object::Source& src = original.GetSource();
  if (!src.document || !src.node) return nullptr;
  auto doc = std::static_pointer_cast<const Template>(src.document);
  TemplateBuilder b(scene);
  Object* o = b.Build(*static_cast<const json*>(src.node), parent, doc);
  if (o) o->SetName(original.Name());
  return o;
}

}  // namespace templates
}  // namespace platform
