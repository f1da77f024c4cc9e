// Draws the game's icon at build time: a truck on a road under an evening sky, written as a PNG.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Paints a square picture by asking sample() for the colour at sixteen points in each pixel and
// averaging them, then writes the result as an RGBA PNG to the path given as the only argument.
// sample() layers its shapes back to front, so a later match replaces an earlier one. The exit
// code is 2 for wrong usage and 1 for a failed write.
constexpr int kSize = 128;
// Every pixel is the average of 4 × 4 samples, for smooth edges.
constexpr int kSamples = 4;

struct Colour {
  float r, g, b, a;
};

Colour mix(Colour x, Colour y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Measures the distance to an inner square shrunk by the radius. With margin 4 and radius 22 that
// square runs from 26 to 102: point (5, 64) is 21 away and inside, while (5, 5) is 21 off both
// ways, beyond 22, and so cut by the corner.
bool inRoundedSquare(float x, float y, float margin, float radius) {
  const float lo = margin + radius;
  const float hi = static_cast<float>(kSize) - margin - radius;
  const float dx = std::max({lo - x, 0.0f, x - hi});
  const float dy = std::max({lo - y, 0.0f, y - hi});
  return dx * dx + dy * dy <= radius * radius;
}

bool inCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The picture at one sample point, y running down.
Colour sample(float x, float y) {
  const Colour clear{0, 0, 0, 0};
  if (!inRoundedSquare(x, y, 4.0f, 22.0f)) return clear;
  const float horizon = 74.0f;
  Colour c = y < horizon ? mix(Colour{0.18f, 0.36f, 0.72f, 1}, Colour{0.98f, 0.62f, 0.3f, 1}, y / horizon)
                         : Colour{0.36f, 0.6f, 0.28f, 1};
  if (inCircle(x, y, 100.0f, 34.0f, 12.0f)) c = Colour{1.0f, 0.88f, 0.55f, 1};
  // The road narrows to the horizon; a dashed line down its middle.
  const float t = std::clamp((y - horizon) / (static_cast<float>(kSize) - horizon), 0.0f, 1.0f);
  // Half the road's width: 4 at the horizon, 44 at the bottom edge.
  const float half = 4.0f + t * 40.0f;
  if (y >= horizon && std::abs(x - 64.0f) <= half) {
    c = Colour{0.22f, 0.22f, 0.25f, 1};
    // Each 12 units of height hold 7 of dash and 5 of gap.
    if (std::abs(x - 64.0f) <= 0.6f + t * 1.8f && std::fmod(y, 12.0f) < 7.0f)
      c = Colour{0.98f, 0.86f, 0.4f, 1};
  }
  // The truck: a box trailer and a cab, side on, on two pairs of wheels.
  if (inBox(x, y, 22.0f, 52.0f, 80.0f, 84.0f)) c = Colour{0.88f, 0.88f, 0.86f, 1};
  if (inBox(x, y, 80.0f, 62.0f, 104.0f, 84.0f)) c = Colour{0.86f, 0.18f, 0.14f, 1};
  if (inBox(x, y, 86.0f, 66.0f, 100.0f, 74.0f)) c = Colour{0.55f, 0.8f, 0.95f, 1};
  // Wheels come last so that their tops, reaching up to 78, cover the body, which ends at 84.
  for (float wheel : {36.0f, 54.0f, 92.0f})
    if (inCircle(x, y, wheel, 86.0f, 8.0f))
      c = inCircle(x, y, wheel, 86.0f, 3.0f) ? Colour{0.6f, 0.6f, 0.6f, 1} : Colour{0.08f, 0.08f, 0.09f, 1};
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon FILE.png\n");
    return 2;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      std::array<float, 4> sum{};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The half step centres the samples within the pixel, at 0.125, 0.375, 0.625 and 0.875.
          const Colour c = sample(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                  static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples);
          // Weighting by alpha keeps the black of clear samples from darkening the rounded edge.
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
        }
      }
      unsigned char* out = &pixels[(static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)) * 4];
      const float alpha = sum[3] / (kSamples * kSamples);
      // Dividing by the summed alpha restores the plain colour: a pixel with 8 of 16 samples
      // covered keeps its full colour and gets alpha 127. A wholly clear pixel would divide by
      // zero, so it is set to black.
      for (int i = 0; i < 3; ++i)
        out[i] =
            static_cast<unsigned char>(sum[3] > 0 ? std::clamp(sum[i] / sum[3], 0.0f, 1.0f) * 255.0f : 0.0f);
      out[3] = static_cast<unsigned char>(alpha * 255.0f);
    }
  }
  if (!stbi_write_png(argv[1], kSize, kSize, 4, pixels.data(), kSize * 4)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
