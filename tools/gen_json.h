#pragma once
// The small pieces every content generator builds its JSON from, and the one way the committed
// content files are written (the content test compares them byte for byte).
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace gen::json {

using J = nlohmann::ordered_json;

inline J V(double x, double y, double z) { return J::array({x, y, z}); }
inline J Col(double r, double g, double b, double a = 1) { return J::array({r, g, b, a}); }
inline J Size(double w, double h) { return J::array({w, h}); }
inline void Add(J& o, J component) { o["components"].push_back(std::move(component)); }
inline void Child(J& o, J child) { o["children"].push_back(std::move(child)); }

/// Writes `j` to `file`, making its folders: one tab per level, a newline at the end.
inline void Write(const std::filesystem::path& file, const J& j) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << j.dump(1, '\t') << "\n";
}

}  // namespace gen::json
