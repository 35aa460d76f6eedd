#pragma once
// The words of the scene file format that are not field names.
#include <string_view>

namespace ws::scene_keys {

// An object.
inline constexpr const char* kName = "name";
inline constexpr const char* kTag = "tag";
inline constexpr const char* kActive = "active";
inline constexpr const char* kTransform = "transform";
inline constexpr const char* kComponents = "components";
inline constexpr const char* kChildren = "children";
inline constexpr const char* kTemplate = "template";  // build this template, then the rest
inline constexpr const char* kPatch = "patch";        // overrides for objects inside a template
// A transform.
inline constexpr const char* kPosition = "position";
inline constexpr const char* kRotation = "rotation";  // Euler angles, degrees
inline constexpr const char* kScale = "scale";        // a number or [x, y, z]
// A component's values.
inline constexpr const char* kEnabled = "enabled";
// A file.
inline constexpr const char* kMaterials = "materials";
inline constexpr const char* kTemplates = "templates";  // templates written inline
inline constexpr const char* kObjects = "objects";      // a scene's root objects
inline constexpr const char* kObject = "object";        // a template's root object
// In a scene's list of objects: another scene file's objects, made there.
inline constexpr const char* kInclude = "include";
inline constexpr const char* kUnder = "under";  // the included objects' parent
// An inline material built from a named one.
inline constexpr const char* kLike = "like";

}  // namespace ws::scene_keys

namespace ws {
// Keys starting with "//" are notes for whoever edits the file.
inline bool IsCommentKey(std::string_view key) { return key.substr(0, 2) == "//"; }
}  // namespace ws
