// Templates from arbitrary bytes: the parser takes any text, and any document
// it accepts builds, copies, runs a frame and tears down without harm. The
// document may use the engine's own component types and a probe type with a
// field of every kind; game types are swapped for the probe (they expect the
// whole game around them). "template" keys resolve in a resource folder of
// the target's own, in its temp folder.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_util.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

using json = nlohmann::json;

enum class eProbeKind : int { A = 0, B = 1 };

struct FuzzProbe : platform::Component {
  bool pBool = false;
  int32_t pInt = 0;
  uint8_t pByte = 0;
  int64_t pLong = 0;
  float pFloat = 0;
  double pDouble = 0;
  eProbeKind pKind = eProbeKind::A;
  std::string pText;
  glm::vec2 pVec2{};
  glm::vec3 pVec3{};
  glm::vec4 pColor{};
  platform::TemplateRef pTemplate;
  platform::Handle<platform::Object> pObject;
  platform::Handle<platform::Transform> pTransform;
  platform::Handle<FuzzProbe> pProbe;
  std::vector<int32_t> pInts;
  std::vector<platform::Handle<platform::Object>> pObjects;
  std::array<float, 3> pTriple{};
  struct stRecord {
    int32_t pA = 0;
    std::vector<std::string> pNames;
  } pRecord;

  // What a game component does with its fields on its first frame.
  void Start() override {
    if (platform::Object* o = pObject.Get()) (void)o->Name();
    if (platform::Transform* t = pTransform.Get()) (void)t->Position();
    if (FuzzProbe* p = pProbe.Get()) p->pInt += 1;
    for (auto& h : pObjects)
      if (platform::Object* o = h.Get()) (void)o->Name();
  }
};

}  // namespace

PLATFORM_COMPONENT(FuzzProbe) {
  b.Field("pBool", &FuzzProbe::pBool);
  b.Field("pInt", &FuzzProbe::pInt);
  b.Field("pByte", &FuzzProbe::pByte);
  b.Field("pLong", &FuzzProbe::pLong);
  b.Field("pFloat", &FuzzProbe::pFloat);
  b.Field("pDouble", &FuzzProbe::pDouble);
  b.Field("pKind", &FuzzProbe::pKind);
  b.Field("pText", &FuzzProbe::pText);
  b.Field("pVec2", &FuzzProbe::pVec2);
  b.Field("pVec3", &FuzzProbe::pVec3);
  b.Field("pColor", &FuzzProbe::pColor);
  b.Field("pTemplate", &FuzzProbe::pTemplate);
  b.Field("pObject", &FuzzProbe::pObject);
  b.Field("pTransform", &FuzzProbe::pTransform);
  b.Field("pProbe", &FuzzProbe::pProbe);
  b.Field("pInts", &FuzzProbe::pInts);
  b.Field("pObjects", &FuzzProbe::pObjects);
  b.Field("pTriple", &FuzzProbe::pTriple);
  b.Field("pRecord.pA", [](FuzzProbe& p) -> auto& { return p.pRecord.pA; });
  b.Field("pRecord.pNames", [](FuzzProbe& p) -> auto& { return p.pRecord.pNames; });
}

namespace {

// Two small templates to build from, one inside the other.
void WriteResources(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Fuzz");
  std::ofstream(root / "Fuzz/Leaf.json") << R"({ "name": "Leaf", "layer": "Default",
    "components": [ { "type": "FuzzProbe", "pInt": 3, "pObject": "." } ] })";
  std::ofstream(root / "Fuzz/Branch.json") << R"({ "name": "Branch", "position": [1, 2, 3],
    "components": [ { "type": "FuzzProbe", "pProbe": "Leaf", "pTransform": "Leaf", "pTemplate": "Fuzz/Leaf" } ],
    "children": [ { "template": "Fuzz/Leaf" }, { "name": "Inner", "children": [ { "template": "Fuzz/Leaf", "name": "Leaf2" } ] } ] })";
}

// Game types (the "cl" prefix) become the probe; everything else stays.
// Returns how deep the document nests and whether a type was swapped. A
// stack of its own, not recursion: the input may nest as deep as it likes.
struct Walk {
  size_t depth = 0;
  bool swapped = false;
};
Walk SwapGameTypes(json& doc) {
  Walk w;
  std::vector<std::pair<json*, size_t>> todo = {{&doc, 1}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    w.depth = std::max(w.depth, depth);
    if (node->is_object()) {
      if (auto it = node->find("type"); it != node->end() && it->is_string() &&
                                        it->get_ref<const std::string&>().rfind("cl", 0) == 0) {
        *it = "FuzzProbe";
        w.swapped = true;
      }
      for (auto& [key, value] : node->items()) todo.push_back({&value, depth + 1});
    } else if (node->is_array()) {
      for (auto& value : *node) todo.push_back({&value, depth + 1});
    }
  }
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path resources = [] {
    const std::filesystem::path root = fuzz::Setup() / "res";
    WriteResources(root);
    platform::SetResourceRoot(root);
    return root;
  }();
  (void)resources;
  platform::Scene scene;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The loader's parser on the raw bytes.
  auto raw = platform::templates::Parse(text, "Fuzz/Input");

  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  FUZZ_CHECK((raw != nullptr) == (!doc.is_discarded() && doc.is_object()));
  if (!raw) return 0;
  const Walk walk = SwapGameTypes(doc);
  std::shared_ptr<const platform::Template> t = raw;
  if (walk.swapped) {
    // The library writes text recursively: past this depth only documents
    // that needed no swap are built (as they came).
    if (walk.depth > 512) return 0;
    t = platform::templates::Parse(doc.dump(-1, ' ', false, json::error_handler_t::replace), "Fuzz/Input");
    FUZZ_CHECK(t != nullptr);
  }

  platform::Object* root = platform::templates::Instantiate(scene, t);
  if (root) {
    platform::Object* copy = scene.Copy(*root);
    if (copy) FUZZ_CHECK(copy->Name() == root->Name());
    scene.Frame(1.0f / 60.0f);
  }
  scene.Clear();
  FUZZ_CHECK(scene.ObjectCount() == 0);
  return 0;
}
