/*
 * Promotes the games of a downloaded index one by one and remembers its progress on disk between
 * launches. Awake loads the saved flags and the list, Start picks the step they call for, and
 * Update runs it: Download begins a transfer, Idle polls it or waits for a retry, Resolver records
 * a success and Analize picks the entry whose video comes next. pDownType tells these steps
 * whether index or video is meant, so it is set before Download. mShow marks the entry as shown,
 * and mEndGameRun moves on only from such an entry.
 */
#include "game/services/clNewsManager.h"

#include <cstdint>
#include <system_error>

#include "game/menus/clMenuHooks.h"
#include "platform/device/url_opener.h"
#include "platform/files/binary_reader.h"
#include "platform/files/binary_writer.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/web/url.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

PLATFORM_COMPONENT(clNewsManager) {}

namespace {

#if defined(TARGET_OS_IOS) && TARGET_OS_IOS
constexpr bool kOnIOS = true;
#else
constexpr bool kOnIOS = false;
#endif

// Shared by all managers. Awake copies it, so a later mConfigure does not reach a manager that is
// already awake.
std::string& ConfiguredURL() {
  static std::string url;
  return url;
}

bool FileExists(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code form answers false on a failed lookup instead of throwing.
  return std::filesystem::is_regular_file(p, ec);
}

// A link the game opens: https on this platform's store.
bool IsStoreLink(const std::string& link) {
  if (kOnIOS) return platform::web::IsHttpsOnHost(link, clNewsManager::cIOS_STORE_HOSTS);
  const std::string_view android[] = {clNewsManager::cANDROID_STORE_HOST};
  return platform::web::IsHttpsOnHost(link, android);
}

}  // namespace

bool clNewsManager::mConfigure(const std::string& aIndexURL) {
  // Cleared first, so a refused address leaves none in use rather than the earlier one. An empty
  // address is a valid way to have no newsfeed.
  ConfiguredURL().clear();
  if (aIndexURL.empty()) return true;
  const std::string problem = platform::web::DownloadUrlProblem(aIndexURL);
  if (!problem.empty()) {
    platform::log::Warning("newsfeed address not used (" + problem + "): " + aIndexURL);
    return false;
  }
  ConfiguredURL() = aIndexURL;
  return true;
}

const std::string& clNewsManager::mConfiguredURL() { return ConfiguredURL(); }

// One changeable set for all managers, read again at each download, so a change takes effect from
// the next transfer.
clNewsManager::stNetSettings& clNewsManager::mNetSettings() {
  static stNetSettings settings;
  return settings;
}

bool clNewsManager::mOpenStoreURL(const clNewsManager* aManager) {
  if (!aManager) {
    platform::log::Warning("no news manager, the newsfeed's store link cannot be opened");
    return false;
  }
  const std::string& link = aManager->pStoreURL;
  // Checked again at the moment of opening, so the link is opened only if it passes here, whatever
  // mCanShow found before.
  if (!IsStoreLink(link)) {
    platform::log::Warning("NF: not a store link, not opened: " + link);
    return false;
  }
  return aManager->GetScene().GetServices().urlOpener->Open(link);
}

// ---- creation and frames

void clNewsManager::Awake() {
  pEntryList.clear();
  pData = clData{};
  const std::filesystem::path dir = platform::DataDir();
  // The paths must be set before mInitiate, which reads and may write these files.
  pDataFile = dir / cDATA_FILENAME;
  pInfoFile = dir / cINFO_FILENAME;
  pVideoFile = dir / cVIDEO_FILENAME;
  cURL_NEWSINFO = mConfiguredURL();
  clMenuHooks::pOpenNewsStoreLink = [self = platform::Handle<clNewsManager>(this)] { mOpenStoreURL(self.Get()); };
  mInitiate();
}

void clNewsManager::OnDestroy() {
  download.reset();  // cancels and joins the worker
  clMenuHooks::pOpenNewsStoreLink = nullptr;
}

// Takes up where the saved flags left off: no index, no video, not yet shown, or shown and due for
// the next entry. It needs the data and list that Awake loaded.
void clNewsManager::Start() {
  if (!pData.pInfo) {
    mStartIndexDownload();
  } else if (!pData.pVideo) {
    // The index may be empty, hold only this game, or have shrunk since the
    // entry was saved: then there is no video to fetch, only a new index.
    if (mNextPromotable(pData.pEntryIdx, true) < 0) {
      platform::log::Warning("NF: no game to promote at entry " + std::to_string(pData.pEntryIdx) +
                             "; downloading the index again");
      mResetData();
      mStartIndexDownload();
    } else {
      pPrgCtrl = enPrgCtrl::Analize;
    }
  } else if (!pData.pShown) {
    // The saved position and the index are separate files and may not fit each other; a position
    // outside the list leads to a new index.
    if (!mEntryInList()) {
      mResetData();
      mStartIndexDownload();
    } else {
      pPrgCtrl = enPrgCtrl::Ready;
    }
  } else {
    mEndGameRun();
  }
}

// Runs one step per frame; states without a case, such as Ready, wait for another method to change
// them.
void clNewsManager::Update() {
  switch (pPrgCtrl) {
    case enPrgCtrl::Download:
      // Idle first: a download refused at once answers before this returns.
      pPrgCtrl = enPrgCtrl::Idle;
      if (pDownType == enDownType::Video) {
        // Guards the indexing below, since the position could lie outside the list.
        if (!mEntryInList()) {
          mResetData();
          mStartIndexDownload();
          return;
        }
        mDownloadFile(pEntryList[static_cast<size_t>(pData.pEntryIdx)].pURL, pVideoFile, cVIDEO_MAX_BYTES);
      } else {
        mDownloadFile(cURL_NEWSINFO, pInfoFile, cINFO_MAX_BYTES);
      }
      break;
    case enPrgCtrl::Idle:
      if (download) {
        if (std::optional<platform::web::DownloadResult> r = download->Poll()) {
          // Freed before the callback because the retry wait is counted only while no download is
          // held. The result has already been moved into r.
          download.reset();
          if (!r->ok) platform::log::Warning("NF: Error: " + r->error);
          mDownloadFileCallback(r->ok ? cRESULT_OK : cRESULT_ERROR_MISC);
        }
      } else if (retryTimer >= 0) {
        // Unscaled time keeps the wait running while game time is slowed or stopped. A negative
        // timer means that no retry is pending.
        retryTimer -= GetScene().GetTime().unscaledDeltaTime;
        if (retryTimer < 0) pPrgCtrl = enPrgCtrl::Download;
      }
      break;
    case enPrgCtrl::Resolver: mResolver(); break;
    case enPrgCtrl::Analize: mAnalize(); break;
    default: break;
  }
}

// ---- showing

bool clNewsManager::mEntryInList() const {
  return pData.pEntryIdx >= 0 && static_cast<size_t>(pData.pEntryIdx) < pEntryList.size();
}

// Looks for the first entry from aFrom on that is not this game, trying each position at most
// once. In a list of 3 with this game at 2, a search from 2 gives 0 with aWrap and -1 without. It
// also gives -1 for an empty list or a negative start.
int clNewsManager::mNextPromotable(int aFrom, bool aWrap) const {
  const int64_t n = static_cast<int64_t>(pEntryList.size());
  if (n == 0 || aFrom < 0) return -1;
  for (int64_t k = 0; k < n; ++k) {
    // 64 bits keep the sum from overflowing when a stored index is near the top of the int range.
    int64_t i = static_cast<int64_t>(aFrom) + k;
    if (i >= n) {
      if (!aWrap) return -1;
      i %= n;
    }
    if (pEntryList[static_cast<size_t>(i)].pAppID != cOWN_APP_ID) return static_cast<int>(i);
  }
  return -1;
}

// The caller must have checked mEntryInList; there is no range check here.
const std::string& clNewsManager::mPlatformStoreLink() const {
  const stEntry& e = pEntryList[static_cast<size_t>(pData.pEntryIdx)];
  return kOnIOS ? e.pIOS : e.pAndroid;
}

// Besides answering, this sets pStoreURL, the link mOpenStoreURL opens, and does so only after all
// checks have passed.
bool clNewsManager::mCanShow() {
  if (!pData.pVideo || !mEntryInList() || !FileExists(pVideoFile)) return false;
  const std::string& link = mPlatformStoreLink();
  if (link.empty()) return false;
  if (!IsStoreLink(link)) {
    // Asked every frame by the panel: said once per link.
    if (link != refusedLink)
      platform::log::Warning("NF: the promoted game's store link is not a store link: " + link);
    refusedLink = link;
    return false;
  }
  pStoreURL = link;
  return true;
}

// Saved at once, so if the program ends before mEndGameRun, the next Start still moves on to
// another game.
void clNewsManager::mShow() {
  pData.pShown = true;
  mSaveData();
}

std::string clNewsManager::mGetGameTitle() const {
  return mEntryInList() ? pEntryList[static_cast<size_t>(pData.pEntryIdx)].pName : std::string();
}

void clNewsManager::mEndGameRun() {
  // An entry not yet shown keeps its turn.
  if (!pData.pShown) {
    pPrgCtrl = enPrgCtrl::Ready;
    return;
  }
  mMoveToNextEntry();
  // Lets the next fault be logged once again. If the list ran out, mMoveToNextEntry has cleared
  // pInfo and Analize turns to the index download.
  analizeLogged = false;
  pPrgCtrl = enPrgCtrl::Analize;
}

// ---- files

void clNewsManager::mInitiate() {
  // A first run writes the default state. The list is loaded whatever pInfo says; Start decides
  // whether it is used.
  if (FileExists(pDataFile))
    mLoadData();
  else
    mSaveData();
  if (FileExists(pInfoFile)) mLoadInfo();
}

void clNewsManager::mLoadData() {
  std::optional<std::vector<uint8_t>> bytes;
  {
    platform::log::FirstError error;
    bytes = platform::ReadFile(pDataFile, 4096);
    if (!bytes) {
      platform::log::Error("clNewsfeed::mLoadData -> Exception: " + error.Reason());
      return;
    }
  }
  platform::BinaryReader r(*bytes);
  // Read into a local copy, so a file that is too short leaves pData at its defaults. The order of
  // reads must match the writes in mSaveData.
  clData d;
  d.pVersion = r.ReadInt32();
  d.pEntryIdx = r.ReadInt32();
  d.pInfo = r.ReadBool();
  d.pVideo = r.ReadBool();
  d.pShown = r.ReadBool();
  if (!r.Ok()) {
    platform::log::Error("clNewsfeed::mLoadData -> Exception: " + pDataFile.string() + " has " +
                         std::to_string(bytes->size()) + " bytes, " + std::to_string(cDATA_SIZE) + " expected");
    return;
  }
  // The stored version is read to get past it but not acted on; the next save writes the current
  // one.
  d.pVersion = cDATA_VERSION;
  pData = d;
}

void clNewsManager::mSaveData() {
  platform::BinaryWriter w;
  w.WriteInt32(pData.pVersion);
  w.WriteInt32(pData.pEntryIdx);
  w.WriteBool(pData.pInfo);
  w.WriteBool(pData.pVideo);
  w.WriteBool(pData.pShown);
  platform::log::FirstError error;
  if (!platform::WriteFileAtomic(pDataFile, w.Bytes()))
    platform::log::Error("clNewsfeed::mSaveData -> Exception: " + error.Reason());
}

void clNewsManager::mLoadInfo() {
  platform::log::FirstError error;
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(pInfoFile, cINFO_MAX_BYTES);
  if (!bytes) {
    platform::log::Error("clNewsManager::mLoadInfo -> Exception: " + error.Reason());
    return;
  }
  clNewsIndex::stParsed parsed = clNewsIndex::mParse(*bytes);
  if (!parsed.error.empty()) platform::log::Error("clNewsManager::mLoadInfo -> Exception: " + parsed.error);
  // After a fault the entries before it are still used; the error is only logged.
  pEntryList = std::move(parsed.entries);
}

// Past this game's own entries; past the end of the list the index is
// fetched again, so new games show up.
void clNewsManager::mMoveToNextEntry() {
  // A stored index at the top of the range has no next entry: past the end.
  const int next = pData.pEntryIdx < INT32_MAX ? mNextPromotable(pData.pEntryIdx + 1, false) : -1;
  // Both flags belong to the entry being left. From the last of 5 entries the search starts at 5,
  // finds nothing without wrapping, and mResetData asks for a new index.
  pData.pVideo = false;
  pData.pShown = false;
  if (next < 0)
    mResetData();
  else
    pData.pEntryIdx = next;
  mSaveData();
}

// Changes memory only. mMoveToNextEntry and mResolver save right after it; the calls from Start
// and Update leave the data file as it was until a later save. pEntryList stays too.
void clNewsManager::mResetData() {
  pData.pEntryIdx = 0;
  pData.pInfo = false;
  pData.pVideo = false;
  pData.pShown = false;
}

// ---- steps

void clNewsManager::mStartIndexDownload() {
  pDownType = enDownType::Info;
  pPrgCtrl = enPrgCtrl::Download;
}

void clNewsManager::mAnalize() {
  if (!pData.pInfo) {
    // Nothing to look at in a list that is to be replaced.
    mStartIndexDownload();
    return;
  }
  if (!mEntryInList()) {
    // Stays here; said once, not every frame.
    if (!analizeLogged) platform::log::Warning("clNewsfeed:Analize -> Invalid EntryIdx");
    analizeLogged = true;
    return;
  }
  // Wraps round, unlike mMoveToNextEntry, so a position near the end still finds a game earlier in
  // the list. The current entry itself is tried first.
  const int next = mNextPromotable(pData.pEntryIdx, true);
  if (next < 0) {
    if (!analizeLogged) platform::log::Warning("clNewsfeed:Analize -> no other game in the index");
    analizeLogged = true;
    return;
  }
  pData.pEntryIdx = next;
  pDownType = enDownType::Video;
  pPrgCtrl = enPrgCtrl::Download;
}

// Runs only after a download that succeeded, and saves the outcome whichever kind it was.
void clNewsManager::mResolver() {
  if (pDownType == enDownType::Video) {
    // Set only once the file has arrived, so a launch that ends during the transfer fetches the
    // video again.
    pData.pVideo = true;
    videoTries = 0;
    pPrgCtrl = enPrgCtrl::Ready;
  } else if (pDownType == enDownType::Info) {
    platform::log::FirstError error;
    std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(pInfoFile, cINFO_MAX_BYTES);
    if (!bytes) {
      platform::log::Error("clNewsManager::mResolver -> Exception: " + error.Reason());
      // Null has no step in Update, so the work stops here. pInfo is still false, as it was when
      // the index download was started.
      pPrgCtrl = enPrgCtrl::Null;
    } else {
      clNewsIndex::stParsed parsed = clNewsIndex::mParse(*bytes);
      if (!parsed.error.empty()) platform::log::Error("clNewsManager::mResolver -> Exception: " + parsed.error);
      pEntryList = std::move(parsed.entries);
      // The old position meant the old list. The reset also clears pInfo, so it must come before
      // the flag is set.
      mResetData();
      pData.pInfo = true;
      analizeLogged = false;
      pPrgCtrl = enPrgCtrl::Analize;
    }
  }
  mSaveData();
}

void clNewsManager::mDownloadFile(const std::string& aURL, const std::filesystem::path& aSavePath, size_t aMaxBytes) {
  if (pDownType == enDownType::Video) {
    // A video comes from where the index came from, or not at all.
    std::string problem = platform::web::DownloadUrlProblem(aURL);
    // The address is read from the downloaded index, so it must pass the download check and share
    // the index's host before anything is requested.
    if (problem.empty() && !platform::web::SameHost(aURL, cURL_NEWSINFO)) problem = "not on the newsfeed's host";
    if (!problem.empty()) {
      platform::log::Warning("NF: Error: video address refused (" + problem + "): " + aURL);
      platform::log::Warning("NF: DownloadFile.Error");
      mGiveUpVideo();
      return;
    }
  }
  platform::web::DownloadOptions options = mNetSettings().download;
  // Set on a copy, so the limits of one transfer do not carry over into the shared settings.
  options.maxBytes = aMaxBytes;
  options.totalTimeoutMs =
      pDownType == enDownType::Video ? mNetSettings().videoTimeoutMs : mNetSettings().indexTimeoutMs;
  download = std::make_unique<platform::web::Download>(aURL, aSavePath, options);
}

void clNewsManager::mDownloadFileCallback(int aResult) {
  if (aResult == cRESULT_OK) {
    platform::log::Info("NF: DownloadFile.OK");
    pPrgCtrl = enPrgCtrl::Resolver;
    return;
  }
  platform::log::Warning("NF: DownloadFile.Error");
  if (pDownType == enDownType::Video) {
    // If cVIDEO_TRIES were 3, the first two failures would each start a wait, with the first
    // logging "2 of 3", and the third would give up.
    ++videoTries;
    if (videoTries < cVIDEO_TRIES) {
      platform::log::Info("NF: trying the video again in " + std::to_string(mNetSettings().retryDelay) + " s (" +
                          std::to_string(videoTries + 1) + " of " + std::to_string(cVIDEO_TRIES) + ")");
      retryTimer = mNetSettings().retryDelay;
      pPrgCtrl = enPrgCtrl::Idle;
      return;
    }
    mGiveUpVideo();
    return;
  }
  // A failed index is not tried again here. pVideo is false at this point, so mCanShow answers
  // false.
  pPrgCtrl = enPrgCtrl::Ready;
}

// Reached after a refused address or the last failed try. The move to the next entry is saved, so
// one bad video does not hold up the others.
void clNewsManager::mGiveUpVideo() {
  platform::log::Warning("NF: giving up the video of entry " + std::to_string(pData.pEntryIdx) +
                         "; the next game gets its turn");
  videoTries = 0;
  // A negative timer keeps Idle from starting another try.
  retryTimer = -1;
  mMoveToNextEntry();
  // Nothing to show in this launch; the next one fetches the next video.
  pPrgCtrl = enPrgCtrl::Ready;
}
