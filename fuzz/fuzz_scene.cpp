// Scene files (content/scenes/*.json): the scene's top-level checks and the object reader,
// which builds detached roots and resolves their references.
#include "ContentFuzz.h"
#include "platform/content/ObjectReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::ContentEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fr::fuzz::ContentEngine();
  const nlohmann::json j = fr::fuzz::ParseJson(data, size);
  if (j.is_discarded() || !j.is_object() || !j.contains("objects")) return 0;
  fr::fuzz::ExpectLoadOrContentError([&] {
    fr::ObjectReader reader("content/scenes/Fuzz.json");
    auto roots = reader.ReadAll(j["objects"]);
  });
  return 0;
}
