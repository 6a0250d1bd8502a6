// Prefabs and level courses (content/resources/**, "New levels/Level_N"): one object tree read
// as Resources reads it, then copied as Instantiate copies it before it enters play.
#include "ContentFuzz.h"
#include "platform/content/ObjectReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::ContentEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fr::Engine& engine = fr::fuzz::ContentEngine();
  const nlohmann::json j = fr::fuzz::ParseJson(data, size);
  if (j.is_discarded()) return 0;
  fr::fuzz::ExpectLoadOrContentError([&] {
    fr::ObjectReader reader("content/resources/New levels/Level_Fuzz.json");
    auto tree = reader.ReadOne(j);
    auto copy = engine.CloneDetached(*tree);
  });
  return 0;
}
