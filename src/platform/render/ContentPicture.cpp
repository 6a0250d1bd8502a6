/*
 * Reads a whole picture file into memory, decodes it and gives the RawImage on the same object a
 * new CanvasImage, leaving its texture untouched on failure.
 */
#include "platform/render/ContentPicture.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/content/ContentPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasImage.h"
#include "platform/ui/RawImage.h"

namespace fr {

void ContentPicture::Awake() { Load(); }

bool ContentPicture::Load() {
  RawImage* target = GetComponent<RawImage>();
  if (!target) {
    Log::Error("ContentPicture: no RawImage on " + gameObject().name + " for " + file);
    return false;
  }
  const auto path = ContentPaths::Root() / file;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  // A file that did not open leaves `bytes` empty and fails like a bad picture. The last argument
  // forces four channels whatever `n` reports, which the copy's size relies on.
  unsigned char* data = bytes.empty() ? nullptr : stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    Log::Error("ContentPicture: cannot read the picture " + path.string());
    return false;
  }
  std::vector<uint8_t> rgba(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  target->texture = std::make_shared<CanvasImage>(w, h, std::move(rgba));
  return true;
}

}  // namespace fr
