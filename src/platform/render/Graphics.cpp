/*
 * Keeps one process-wide memory figure, 2048 until set; a negative size is stored as 0.
 */
#include "platform/render/Graphics.h"

#include <algorithm>

namespace fr {
namespace {
int graphicsMemoryMB = 2048;
}  // namespace

int Graphics::MemorySizeMB() { return graphicsMemoryMB; }
void Graphics::SetMemorySizeMB(int megabytes) { graphicsMemoryMB = std::max(0, megabytes); }

}  // namespace fr
