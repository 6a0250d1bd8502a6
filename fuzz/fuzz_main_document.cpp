// The main configuration document ("ads2018/allcomman.xml") as the loader reads it: any text
// must either fail to parse or be read into the ad settings without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fr::fuzz::AdsScene scene;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  scene.loader->MainNode = doc.child("GameData");
  scene.loader->ReadAllCommonXmlData();
  scene.Settle();
  // Whatever the document says, the video names kept in the store are plain file names in
  // the data folder: no folder separators, not "." or "..", no control characters.
  for (const char* prefix : {"GameVideoFileName_", "MiniGameVideoFileName_"})
    for (int j = 1; j <= 3; ++j) {
      const std::string name = fr::PlayerPrefs::GetString(prefix + std::to_string(j), "");
      if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") std::abort();
      for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f) std::abort();
    }
  return 0;
}
