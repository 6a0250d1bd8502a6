/*
 * Turns each analytics call into one JSON object and appends it as a line to a log file, unless
 * collection is off. The file is opened and closed for each line, so nothing is held between calls
 * except the collection flag.
 */
#include "platform/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"

namespace fr {

namespace {
bool collecting = true;

void Append(const nlohmann::json& line) {
  if (!collecting) return;
  const auto file = Analytics::LogFile();
  // The error code keeps a failed create from throwing; the failure then shows up when the file
  // doesn't open, and the line is dropped with a log message.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  if (!out) {
    Log::Info("analytics: cannot write " + file.string());
    return;
  }
  out << line.dump() << '\n';
}
}  // namespace

std::filesystem::path Analytics::LogFile() { return DataFolder::Path() / "analytics.jsonl"; }

bool Analytics::CheckDependencies() {
  std::error_code ec;
  const auto folder = DataFolder::Path();
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

void Analytics::SetAnalyticsCollectionEnabled(bool on) { collecting = on; }

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  Append({{"userProperty", name}, {"value", value}});
}

void Analytics::SetUserId(const std::string& id) { Append({{"userId", id}}); }

void Analytics::LogEvent(const std::string& name, const Params& params) {
  // Starts as an object so that an event without parameters is written with {} and not null. A
  // repeated key keeps its last value.
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [k, v] : params) p[k] = v;
  Append({{"event", name}, {"params", p}});
}

}  // namespace fr
