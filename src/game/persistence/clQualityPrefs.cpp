/*
 * Keeps the drawing quality as a single byte on disk and carries it between that file and the
 * scene's renderer. Nothing is cached here: while there is a renderer its setting is the one in
 * force, and otherwise the file is read again on each query. A toggle reaches the renderer before
 * the disk, so the picture changes even when the write fails.
 */
#include "game/persistence/clQualityPrefs.h"

#include <array>
#include <cstdint>

#include "platform/files/data_dir.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

using platform::render::Quality;

constexpr size_t cDATA_SIZE = 1;

}  // namespace

Quality clQualityPrefs::mLoad() {
  const platform::FileContents read = platform::TryReadFile(platform::DataDir() / cDATA_FILENAME, cDATA_SIZE);
  // Anything but a stored 0 keeps the full look: a lost file costs a weak
  // machine its frame rate, never a strong one its shadows.
  if (!read.bytes || read.bytes->empty()) return Quality::High;
  return (*read.bytes)[0] == 0 ? Quality::Low : Quality::High;
}

bool clQualityPrefs::mSave(Quality aQuality) {
  const std::array<uint8_t, cDATA_SIZE> bytes = {static_cast<uint8_t>(aQuality == Quality::High ? 1 : 0)};
  platform::log::FirstError error;
  // If the folder cannot be made, the write is not tried, and the reason logged is the first error
  // from either step.
  if (platform::EnsureDataDir() && platform::WriteFileAtomic(platform::DataDir() / cDATA_FILENAME, bytes)) return true;
  platform::log::Error("clQualityPrefs::mSave -> Exception: " + error.Reason());
  return false;
}

void clQualityPrefs::mApply(platform::Scene& aScene) {
  if (platform::render::Renderer* renderer = aScene.GetServices().renderer) renderer->SetQuality(mLoad());
}

Quality clQualityPrefs::mCurrent(platform::Scene& aScene) {
  const platform::render::Renderer* renderer = aScene.GetServices().renderer;
  return renderer ? renderer->GetQuality() : mLoad();
}

Quality clQualityPrefs::mToggle(platform::Scene& aScene) {
  platform::render::Renderer* renderer = aScene.GetServices().renderer;
  // The current quality has to be read before SetQuality changes it.
  const Quality next = mCurrent(aScene) == Quality::High ? Quality::Low : Quality::High;
  if (renderer) renderer->SetQuality(next);
  mSave(next);
  return next;
}
