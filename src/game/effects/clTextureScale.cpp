#include "game/effects/clTextureScale.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/log/log.h"

namespace {

// What the slices of one scaling share. Workers only read the source and
// write their own rows of the destination; the finish count is the one
// value they change together.
struct stJob {
  const std::vector<glm::vec4>* texColors = nullptr;
  std::vector<glm::vec4>* newColors = nullptr;
  int w = 0;   // source width
  int h = 0;   // source height
  int w2 = 0;  // destination width
  float ratioX = 0;
  float ratioY = 0;
  bool bilinear = false;
  int finishCount = 0;
  std::mutex mutex;
};

// Serialises whole scalings.
std::mutex& ScaleGate() {
  static std::mutex gate;
  return gate;
}

glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// Column and row indices are held inside the source: a one-pixel-wide or
// one-pixel-high source has no right or upper neighbour to blend with, and
// float rounding must not step past the last pixel.
int ClampIndex(int i, int size) { return std::clamp(i, 0, size - 1); }

void PointSlice(stJob& job, const clTextureScale::ThreadData& rows) {
  const std::vector<glm::vec4>& src = *job.texColors;
  std::vector<glm::vec4>& dst = *job.newColors;
  for (int y = rows.start; y < rows.end; ++y) {
    const int sy = ClampIndex(static_cast<int>(job.ratioY * static_cast<float>(y)), job.h);
    const size_t srcRow = static_cast<size_t>(job.w) * static_cast<size_t>(sy);
    const size_t dstRow = static_cast<size_t>(job.w2) * static_cast<size_t>(y);
    for (int x = 0; x < job.w2; ++x) {
      const int sx = ClampIndex(static_cast<int>(job.ratioX * static_cast<float>(x)), job.w);
      dst[dstRow + static_cast<size_t>(x)] = src[srcRow + static_cast<size_t>(sx)];
    }
  }
}

void BilinearSlice(stJob& job, const clTextureScale::ThreadData& rows) {
  const std::vector<glm::vec4>& src = *job.texColors;
  std::vector<glm::vec4>& dst = *job.newColors;
  auto at = [&](int x, int y) -> const glm::vec4& {
    return src[static_cast<size_t>(job.w) * static_cast<size_t>(y) + static_cast<size_t>(x)];
  };
  for (int y = rows.start; y < rows.end; ++y) {
    const float yLerp = job.ratioY * static_cast<float>(y);
    const int yFloor = static_cast<int>(yLerp);
    const int y1 = ClampIndex(yFloor, job.h);
    const int y2 = ClampIndex(yFloor + 1, job.h);
    const float fy = yLerp - static_cast<float>(yFloor);
    const size_t dstRow = static_cast<size_t>(job.w2) * static_cast<size_t>(y);
    for (int x = 0; x < job.w2; ++x) {
      const float xLerp = job.ratioX * static_cast<float>(x);
      const int xFloor = static_cast<int>(xLerp);
      const int x1 = ClampIndex(xFloor, job.w);
      const int x2 = ClampIndex(xFloor + 1, job.w);
      const float fx = xLerp - static_cast<float>(xFloor);
      dst[dstRow + static_cast<size_t>(x)] =
          LerpUnclamped(LerpUnclamped(at(x1, y1), at(x2, y1), fx), LerpUnclamped(at(x1, y2), at(x2, y2), fx), fy);
    }
  }
}

void RunSlice(stJob& job, clTextureScale::ThreadData rows) {
  if (job.bilinear) {
    BilinearSlice(job, rows);
  } else {
    PointSlice(job, rows);
  }
  std::lock_guard<std::mutex> lock(job.mutex);
  ++job.finishCount;
}

// Joins every worker when it leaves scope, whatever way it leaves.
struct stWorkers {
  std::vector<std::thread> threads;
  ~stWorkers() {
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
  }
};

// 1 / (newSize / (sourceSize - 1)); a source of one pixel has no span to
// spread, so every destination pixel maps onto it.
float BilinearRatio(int sourceSize, int newSize) {
  if (sourceSize <= 1) return 0;
  return 1.0f / (static_cast<float>(newSize) / static_cast<float>(sourceSize - 1));
}

}  // namespace

bool clTextureScale::Point(platform::render::Texture& tex, int newWidth, int newHeight) {
  return Scale(tex, newWidth, newHeight, eMode::POINT, static_cast<int>(std::thread::hardware_concurrency())) > 0;
}

bool clTextureScale::Bilinear(platform::render::Texture& tex, int newWidth, int newHeight) {
  return Scale(tex, newWidth, newHeight, eMode::BILINEAR, static_cast<int>(std::thread::hardware_concurrency())) >
         0;
}

int clTextureScale::Scale(platform::render::Texture& tex, int newWidth, int newHeight, eMode mode,
                          int aMaxThreads) {
  constexpr int kMax = platform::render::Texture::kMaxSize;
  if (newWidth < 1 || newHeight < 1 || newWidth > kMax || newHeight > kMax) {
    platform::log::Warning("clTextureScale -> size refused: " + std::to_string(newWidth) + " x " +
                           std::to_string(newHeight));
    return 0;
  }
  std::lock_guard<std::mutex> gate(ScaleGate());

  const std::vector<glm::vec4> texColors = tex.GetPixels();
  std::vector<glm::vec4> newColors(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
  stJob job;
  job.texColors = &texColors;
  job.newColors = &newColors;
  job.w = tex.Width();
  job.h = tex.Height();
  job.w2 = newWidth;
  job.bilinear = mode == eMode::BILINEAR;
  if (job.bilinear) {
    job.ratioX = BilinearRatio(job.w, newWidth);
    job.ratioY = BilinearRatio(job.h, newHeight);
  } else {
    job.ratioX = static_cast<float>(job.w) / static_cast<float>(newWidth);
    job.ratioY = static_cast<float>(job.h) / static_cast<float>(newHeight);
  }

  const int n = std::clamp(aMaxThreads, 1, newHeight);
  {
    stWorkers workers;
    if (n > 1) {
      const int slice = newHeight / n;
      for (int i = 0; i < n - 1; ++i) {
        const ThreadData rows{slice * i, slice * (i + 1)};
        try {
          workers.threads.emplace_back(RunSlice, std::ref(job), rows);
        } catch (const std::system_error&) {
          // No thread to be had: do those rows here.
          RunSlice(job, rows);
        }
      }
      RunSlice(job, {slice * (n - 1), newHeight});
    } else {
      RunSlice(job, {0, newHeight});
    }
  }  // every worker has joined here

  tex.Reinitialize(newWidth, newHeight);
  tex.SetPixels(newColors);
  std::lock_guard<std::mutex> lock(job.mutex);
  return job.finishCount;
}
