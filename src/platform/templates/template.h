#pragma once
// Templates: JSON files under resources/ named by resource path
// ("Game/Engine" -> resources/Game/Engine.json). A node:
//   { "name": "Engine", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//     "template": "Other/Path",          (optional: build that template here)
//     "components": [ { "type": "clEngine", "enabled": true, "<field>": value } ],
//     "children": [ node, ... ] }
// Reference fields hold a path relative to the template's root ("." is the
// root, "Player/Model" a descendant). With "template", the node's own keys
// override the built root, and its components set fields on the root's
// component of the same type (or are added when it has none).
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Scene;
class Object;
class Transform;

class Template;  // a parsed document

namespace templates {

// Cached per resource path, read through ReadFile. Null when the file is
// missing, unreadable or not valid JSON (the last two are logged).
std::shared_ptr<const Template> Load(std::string_view resourcePath);
// For tests and tools: a template from text. Null (and a log line) if invalid.
std::shared_ptr<const Template> Parse(std::string_view json, std::string_view label);
bool Exists(std::string_view resourcePath);
void ClearCache();

// Builds the whole tree, sets every field, then runs the creation hooks.
// One call makes at most 100,000 objects (a template that holds itself
// would fan out for ever); past that the rest is left out with a warning.
Object* Instantiate(Scene& scene, std::shared_ptr<const Template> t, Transform* parent = nullptr);
Object* InstantiateCopy(Scene& scene, const Object& original, Transform* parent = nullptr);

}  // namespace templates
}  // namespace platform
