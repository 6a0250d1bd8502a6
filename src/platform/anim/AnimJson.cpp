#include "platform/anim/AnimJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace fr::animjson {

nlohmann::json ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file, "", "", "cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
}

void CheckObject(const nlohmann::json& j, ReadContext& ctx, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) ctx.Fail("expected an object, got " + std::string(j.type_name()));
  for (const auto& item : j.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || item.key() == a;
    if (!known) {
      ctx.field = item.key();
      ctx.Fail("unknown field");
    }
  }
}

float Number(const nlohmann::json& j, ReadContext& ctx) {
  // A number past float's range would become infinity, and times built on it NaN; the shared
  // content bound catches those and any absurd length, angle or time.
  return detail::ReadNumber(j, ctx);
}

bool Boolean(const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expected true or false, got " + std::string(j.type_name()));
  return j.get<bool>();
}

std::string String(const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a string, got " + std::string(j.type_name()));
  return j.get<std::string>();
}

}  // namespace fr::animjson
