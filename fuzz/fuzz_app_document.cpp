// The per-app document merged into the sample main document, then the merged document read:
// the merge must cope with any per-app document, and its result must still read cleanly.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "FuzzWorld.h"
#include "platform/content/ContentPaths.h"

namespace {
std::string& MainText() {
  static std::string text;
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::SetUpProcess();
  std::ifstream in(fr::ContentPaths::Root() / "remote/ads2018/allcomman.xml", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  MainText() = s.str();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document app;
  if (!app.load_buffer(data, size)) return 0;
  fr::fuzz::AdsScene scene;
  pugi::xml_document main;
  if (!main.load_string(MainText().c_str())) return 0;
  fr::DataHandler::Merge(main.child("GameData"), app.child("GameData"));
  scene.loader->MainNode = main.child("GameData");
  scene.loader->ReadAllCommonXmlData();
  scene.Settle();
  return 0;
}
