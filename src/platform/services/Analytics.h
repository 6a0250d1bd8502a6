#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fr {

/// The analytics service. On desktop each event, user property and user identifier is
/// appended as one JSON line to "analytics.jsonl" in the data folder:
///   {"event":"level_start","params":{"level_name":"Level3","content_type":"Level Start"}}
/// Events are written while collection is on (it is on from the start, as the mobile SDKs'
/// default). Main thread only.
class Analytics {
 public:
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* ParameterLevelName = "level_name";
  static constexpr const char* ParameterContentType = "content_type";
  static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

  using Params = std::vector<std::pair<std::string, std::string>>;

  /// True when the service can work (desktop: the data folder can be written).
  static bool CheckDependencies();
  static void SetAnalyticsCollectionEnabled(bool on);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserId(const std::string& id);
  static void LogEvent(const std::string& name, const Params& params = {});

  /// The file the lines go to: DataFolder::Path() / "analytics.jsonl".
  static std::filesystem::path LogFile();
};

}  // namespace fr
