// gen_icon: draws the game's icon and writes it as PNG at the usual desktop sizes:
//   gen_icon content/icons   ->  content/icons/flockrun-{16,24,32,48,64,128,256,512}.png
// The picture: a rounded tile of evening sky over a green course running into the distance,
// a crowd of little blue runners on it led by a bigger one. Drawn with 4x4 supersampling so the
// small sizes stay clean. The PNGs are committed; the window and the installed desktop entry
// use them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to a rounded square of half size `h` and corner radius `r`, centred at 0.5.
float RoundedSquare(float x, float y, float h, float r) {
  const float qx = std::fabs(x - 0.5f) - h + r, qy = std::fabs(y - 0.5f) - h + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Runner {
  float x, y, s;  // feet position (0..1, y down) and height
  Rgba colour;
};

// One little runner: a round head over a capsule body, leaning forward.
bool InRunner(const Runner& r, float x, float y) {
  const float hx = r.x + 0.08f * r.s, hy = r.y - 0.78f * r.s, hr = 0.17f * r.s;
  if ((x - hx) * (x - hx) + (y - hy) * (y - hy) < hr * hr) return true;
  // body: segment from the hips to the shoulders, radius 0.14 s
  const float ax = r.x, ay = r.y - 0.2f * r.s, bx = r.x + 0.05f * r.s, by = r.y - 0.55f * r.s;
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
  if (dx * dx + dy * dy < 0.14f * r.s * 0.14f * r.s) return true;
  // legs: two strokes apart
  for (float side : {-1.0f, 1.0f}) {
    const float lx = r.x + side * 0.12f * r.s, ly = r.y;
    const float px = ax, py = ay;
    const float wx = lx - px, wy = ly - py;
    const float u = std::clamp(((x - px) * wx + (y - py) * wy) / (wx * wx + wy * wy), 0.0f, 1.0f);
    const float ex = x - (px + wx * u), ey = y - (py + wy * u);
    if (ex * ex + ey * ey < 0.06f * r.s * 0.06f * r.s) return true;
  }
  return false;
}

Rgba Sample(float x, float y) {
  const Rgba clear{0, 0, 0, 0};
  if (RoundedSquare(x, y, 0.47f, 0.11f) > 0) return clear;
  // Sky: warm at the horizon, deep blue above.
  const float horizon = 0.52f;
  Rgba c = Mix(Rgba{0.22f, 0.42f, 0.86f, 1}, Rgba{1.0f, 0.74f, 0.45f, 1}, std::clamp(y / horizon, 0.0f, 1.0f));
  if (y > horizon) {
    // The course: a band narrowing toward the horizon, grass either side.
    const float depth = (y - horizon) / (1 - horizon);
    const float half = 0.06f + 0.38f * depth;
    const bool track = std::fabs(x - 0.5f) < half;
    c = track ? Mix(Rgba{0.93f, 0.55f, 0.30f, 1}, Rgba{0.98f, 0.66f, 0.38f, 1}, depth)
              : Mix(Rgba{0.35f, 0.70f, 0.32f, 1}, Rgba{0.25f, 0.58f, 0.25f, 1}, depth);
    // White lane stripes.
    if (track && std::fabs(std::fabs(x - 0.5f) - half * 0.55f) < 0.012f + 0.01f * depth) c = Rgba{1, 0.95f, 0.88f, 1};
  }
  const Rgba crowd{0.16f, 0.45f, 0.95f, 1}, lead{0.10f, 0.30f, 0.85f, 1}, rim{1, 1, 1, 1};
  const Runner runners[] = {
      {0.33f, 0.68f, 0.16f, crowd}, {0.66f, 0.68f, 0.16f, crowd}, {0.24f, 0.82f, 0.19f, crowd},
      {0.76f, 0.82f, 0.19f, crowd}, {0.50f, 0.90f, 0.38f, lead},
  };
  for (const Runner& r : runners) {
    // A white rim first (the runner drawn a little bigger), so the crowd reads on the track.
    Runner outline = r;
    outline.s *= 1.14f;
    outline.y += 0.015f * r.s;
    if (InRunner(r, x, y))
      c = r.colour;
    else if (InRunner(outline, x, y))
      c = rim;
  }
  return c;
}

bool WriteIcon(const std::filesystem::path& file, int size) {
  constexpr int kSub = 4;
  std::vector<unsigned char> px(size_t(size) * size_t(size) * 4);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sj = 0; sj < kSub; ++sj)
        for (int si = 0; si < kSub; ++si) {
          const Rgba s = Sample((float(i) + (float(si) + 0.5f) / kSub) / float(size),
                                (float(j) + (float(sj) + 0.5f) / kSub) / float(size));
          r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
        }
      unsigned char* p = &px[(size_t(j) * size_t(size) + size_t(i)) * 4];
      const float n = float(kSub * kSub);
      p[0] = a > 0 ? (unsigned char)std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255) : 0;
      p[1] = a > 0 ? (unsigned char)std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255) : 0;
      p[2] = a > 0 ? (unsigned char)std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255) : 0;
      p[3] = (unsigned char)std::lround(std::clamp(a / n, 0.0f, 1.0f) * 255);
    }
  return stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_icon DIR   (writes DIR/flockrun-N.png)\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const auto file = dir / ("flockrun-" + std::to_string(size) + ".png");
    if (!WriteIcon(file, size)) {
      std::fprintf(stderr, "gen_icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
