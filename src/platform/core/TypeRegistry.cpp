/*
 * Keeps the component types that content can name and turns JSON values into C++ values.
 * Registration fills one shared registry, which is searched by name or by C++ type. The readers
 * check a value's kind and range before converting it, and report problems through
 * ReadContext::Fail, which throws, so the code after a failed check can rely on it. References are
 * only parsed here; the object they name is looked up later.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

namespace fr {
namespace {
// `types` owns the entries and the two maps point into it. Holding each entry by unique_ptr keeps
// its address fixed as the vector grows, so references returned by Add stay valid.
struct Registry {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so a registration running during static initialization still finds it ready.
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

// Searches the type itself before its bases, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationFn* TypeInfo::FindOperation(std::string_view op) const {
  auto it = operations.find(op);
  return it == operations.end() ? nullptr : &it->second;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create) {
  Registry& r = Reg();
  // Registering the same C++ type again returns the existing entry; the new name and factory are
  // dropped.
  if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->create = std::move(create);
  TypeInfo* raw = info.get();
  r.types.push_back(std::move(info));
  // emplace keeps an existing name, so a different type reusing it can be found only by its C++
  // type.
  r.byName.emplace(std::move(name), raw);
  r.byType.emplace(type, raw);
  return *raw;
}

void TypeRegistry::FailBaseNotRegistered(const std::string& derived, std::type_index base) {
  // The base has no registered name yet, so it is named by its C++ type.
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If demangling fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(base.name(), nullptr, nullptr, &status),
                                                  std::free);
  const std::string baseName = status == 0 && readable ? readable.get() : base.name();
  throw std::logic_error("type \"" + derived + "\" names base " + baseName + " before it is registered: register " +
                         baseName + " first");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = Reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Registry& r = Reg();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : Reg().byName) out.push_back(n);
  return out;
}

namespace detail {

namespace {
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
}  // namespace

float ReadNumber(const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + std::string(j.type_name()));
  const double v = j.get<double>();
  // The check runs on the double, before narrowing: 1e39 would turn into infinity as a float.
  // Exactly 1e6 is still accepted.
  if (!std::isfinite(v) || std::fabs(v) > kContentNumberLimit)
    ctx.Fail("the number " + Shown(v) + " is out of range (content numbers lie within +-" + Shown(kContentNumberLimit) +
             ")");
  return float(v);
}

int ReadInt(const nlohmann::json& j, ReadContext& ctx) {
  // A number written as 3.0 is stored as floating point and is refused here.
  if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + std::string(j.type_name()));
  if (j.is_number_unsigned()) {
    // Unsigned values are compared as uint64_t, because 18446744073709551615 read as int64_t would
    // become -1 and pass the range check.
    const uint64_t u = j.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int>::max())) ctx.Fail("the integer " + j.dump() + " is out of int's range");
    return int(u);
  }
  const int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    ctx.Fail("the integer " + j.dump() + " is out of int's range");
  return int(v);
}

// Writes into `out` as it goes, so a bad element leaves the earlier ones already stored.
void ReadFloats(const nlohmann::json& j, float* out, int n, ReadContext& ctx, const char* what) {
  if (!j.is_array() || int(j.size()) != n) ctx.Fail(std::string("expected ") + what);
  for (int i = 0; i < n; ++i) {
    if (!j[size_t(i)].is_number()) ctx.Fail(std::string("expected ") + what + " of numbers");
    out[i] = ReadNumber(j[size_t(i)], ctx);
  }
}

// Returns false only for null, meaning an empty reference. The object path and field are copied
// first because the reference is resolved after the reader has moved on, and errors must still
// name where it stood.
bool ParseRef(const nlohmann::json& j, PendingRef& out, ReadContext& ctx) {
  out.objectPath = ctx.objectPath;
  out.field = ctx.field;
  if (j.is_null()) return false;
  if (j.is_string()) {
    out.path = j.get<std::string>();
    return true;
  }
  if (j.is_object()) {
    if (j.contains("resource")) {
      if (!j["resource"].is_string()) ctx.Fail("'resource' must be a string");
      out.path = j["resource"].get<std::string>();
      out.isResource = true;
    } else if (j.contains("path")) {
      if (!j["path"].is_string()) ctx.Fail("'path' must be a string");
      out.path = j["path"].get<std::string>();
    } else {
      ctx.Fail("a reference needs 'path' or 'resource'");
    }
    if (j.contains("component")) {
      if (!j["component"].is_string()) ctx.Fail("'component' must be a string");
      out.component = j["component"].get<std::string>();
    }
    // Refusing unknown keys makes a misspelt optional key, such as "componet", an error instead of
    // silently ignoring it.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "resource" && it.key() != "path" && it.key() != "component")
        ctx.Fail("unknown key '" + it.key() + "' in a reference");
    return true;
  }
  ctx.Fail("expected a reference (a path string, {\"path\": ...} or {\"resource\": ...}), got " +
           std::string(j.type_name()));
}

}  // namespace detail

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the form, since %2x alone would also accept a single digit. "#FF8000" reads
    // as 255, 128, 0 and becomes about (1, 0.502, 0), with alpha left at 255, which is 1.
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when only three numbers are given.
    float v[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, v, int(j.size()), ctx, "a colour [r, g, b] or [r, g, b, a]");
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\"");
}

}  // namespace fr
