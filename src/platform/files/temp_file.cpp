/*
 * Makes temp names, creates or hard-links files under them, and unlinks them again. Create and
 * Link try a fresh Candidate while a name is taken, and the TempFile they return owns the path
 * until Keep() clears it: a non-empty path_ is what makes Discard unlink. IsTempName tests for the
 * same mark and digit count, and RemoveLeftoverTemps deletes by that test.
 */
#include "platform/files/temp_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kMark = ".tmp.";
constexpr size_t kDigits = 12;
constexpr int kTries = 64;

// Twelve hex digits: random where the kernel gives randomness, and never
// the same twice in one process either way.
std::string RandomDigits() {
  static std::atomic<uint64_t> counter{0};
  uint64_t v = 0;
  if (::getrandom(&v, sizeof v, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof v))
    v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<uint64_t>(::getpid()) << 40);
  // The step is odd, so the low 48 bits that reach the name differ between calls even if the
  // fallback clock gives the same value twice.
  v += counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s(kDigits, '0');
  // Lowest four bits first: v = 0x1a2 gives "2a1000000000".
  for (size_t i = 0; i < kDigits; ++i) s[i] = kHex[(v >> (4 * i)) & 0xF];
  return s;
}

std::filesystem::path Candidate(const std::filesystem::path& beside) {
  std::filesystem::path p = beside;
  // += adds no separator, so the temp file lands in the same folder as its target and a rename
  // between them stays on one file system.
  p += std::string(kMark) + RandomDigits();
  return p;
}

}  // namespace

std::optional<TempFile> TempFile::Create(const std::filesystem::path& beside) {
  for (int i = 0; i < kTries; ++i) {
    std::filesystem::path path = Candidate(beside);
    int fd;
    do {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return TempFile(UniqueFd(fd), std::move(path));
    // Only a taken name is worth another try; a missing folder or a denied permission would fail
    // for every name.
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

TempFile::TempFile(TempFile&& other) noexcept : fd_(std::move(other.fd_)), path_(std::move(other.path_)) {
  // A moved-from path may still hold text, and other's destructor would then unlink the file this
  // object now owns.
  other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::move(other.fd_);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempFile::~TempFile() { Discard(); }

void TempFile::Discard() {
  fd_.Close();
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

std::optional<TempFile> TempFile::Link(const std::filesystem::path& source, const std::filesystem::path& beside) {
  for (int i = 0; i < kTries; ++i) {
    std::filesystem::path path = Candidate(beside);
    // link() never replaces nor follows what is at the new name.
    if (::link(source.c_str(), path.c_str()) == 0) return TempFile(UniqueFd(), std::move(path));
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

bool IsTempName(std::string_view fileName) {
  // Something must precede the mark: ".tmp." with twelve digits is 17 characters and is refused on
  // its own.
  if (fileName.size() <= kMark.size() + kDigits) return false;
  const std::string_view digits = fileName.substr(fileName.size() - kDigits);
  if (fileName.substr(fileName.size() - kDigits - kMark.size(), kMark.size()) != kMark) return false;
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

int RemoveLeftoverTemps(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTempName(it->path().filename().string())) continue;
    std::error_code statError;
    // Looks at the entry itself, so a link to a folder counts as a link. A failed look gives a
    // type that is skipped below.
    const std::filesystem::file_type type = it->symlink_status(statError).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
