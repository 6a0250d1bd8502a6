// The menu-ad document of a game category ("ads2018/Casual.xml" and its kin) as the loader
// reads it into the menu-ad and more-games lists.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fr::fuzz::AdsScene scene;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  scene.loader->MainMenuAdNode = doc.child("games");
  scene.loader->ReadMenuAdXmlData();
  scene.Settle();
  return 0;
}
