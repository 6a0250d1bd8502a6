#pragma once
// The small pieces every content generator builds its JSON from, and the one way the committed
// content files are written (the content test compares them byte for byte).
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace gen::json {

using J = nlohmann::ordered_json;

inline J V(double x, double y, double z) { return J::array({x, y, z}); }
inline J Col(double r, double g, double b, double a = 1) { return J::array({r, g, b, a}); }
inline J Size(double w, double h) { return J::array({w, h}); }
inline void Add(J& o, J component) { o["components"].push_back(std::move(component)); }
inline void Child(J& o, J child) { o["children"].push_back(std::move(child)); }

/// A copy of the prefab `prefab` named `name`, at (x, y) drawn at `scale`, with the fields of
/// `component` set on the copy's own component of that type.
inline J PrefabCopy(const std::string& name, const std::string& prefab, double x, double y, double scale, J component) {
  J o{{"name", name}, {"prefab", prefab}};
  o["transform"]["position"] = V(x, y, 0);
  o["transform"]["scale"] = V(scale, scale, 1);
  o["components"] = J::array({std::move(component)});
  return o;
}

/// Writes `j` to `file`, making its folders: one tab per level, a newline at the end.
inline void Write(const std::filesystem::path& file, const J& j) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << j.dump(1, '\t') << "\n";
}

}  // namespace gen::json

namespace gen::json {

/// Hangs an interface object on a window edge ("Top", "TopLeft", ... CanvasAnchor), so it keeps
/// its distance from the real edge at any screen shape; "Fill" makes its picture cover the whole
/// window (a page's backdrop).
inline void Anchor(J& o, const std::string& edge) { Add(o, J{{"type", "CanvasAnchor"}, {"edge", edge}}); }

}  // namespace gen::json
