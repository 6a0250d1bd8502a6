#pragma once
// Small readers shared by the clip and controller loaders: every failure throws one
// ContentError naming the file, the object path inside it and the field.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace fr::animjson {

/// Parses a whole file; a missing or unreadable file or bad JSON fails with the file named.
nlohmann::json ReadFile(const std::string& file);

/// Fails unless `j` is an object whose keys are all in `allowed` (catches misspelt fields).
void CheckObject(const nlohmann::json& j, ReadContext& ctx, std::initializer_list<std::string_view> allowed);

float Number(const nlohmann::json& j, ReadContext& ctx);
bool Boolean(const nlohmann::json& j, ReadContext& ctx);
std::string String(const nlohmann::json& j, ReadContext& ctx);

/// Runs `fn(value)` with ctx.field set to `key` when the object has that key.
template <class Fn>
void Optional(const nlohmann::json& obj, const char* key, ReadContext& ctx, Fn&& fn) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  const std::string saved = ctx.field;
  ctx.field = key;
  fn(*it);
  ctx.field = saved;
}

}  // namespace fr::animjson
