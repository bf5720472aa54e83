#pragma once
// Promotes the maker's other games: downloads the newsfeed index, picks the
// next game in it, downloads that game's video and reports when a promotion
// is ready to show. Progress is kept in "newsdata.dat", so each launch goes
// on with the rotation. Made only when a newsfeed address is configured.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/services/clNewsIndex.h"
#include "platform/scene/component.h"
#include "platform/web/download.h"

class clNewsManager : public platform::Component {
 public:
  enum class enPrgCtrl : int { Null = 0, Analize = 1, Idle = 2, Download = 3, Resolver = 4, Show = 5, Ready = 6 };
  enum class enDownType : int { Null = 0, Info = 1, Video = 2 };

  struct clData {
    int32_t pVersion = 1;
    int32_t pEntryIdx = 0;
    bool pInfo = false;
    bool pVideo = false;
    bool pShown = false;
  };
  using stEntry = clNewsIndex::stEntry;

  static constexpr int32_t cDATA_VERSION = 1;
  static constexpr size_t cDATA_SIZE = 11;
  static inline const std::string cDATA_FILENAME = "newsdata.dat";
  static inline const std::string cINFO_FILENAME = "newsinfo.dat";
  static inline const std::string cVIDEO_FILENAME = "video.mp4";
  static inline const std::string cPICTURE_FILENAME = "newsfeed.jpg";
  static constexpr int cRESULT_OK = 0;
  static constexpr int cRESULT_NO_CONNECTION = 1;
  static constexpr int cRESULT_USER_CANCEL = 2;
  static constexpr int cRESULT_ERROR_MISC = 3;
  // This game's own id in the index: never promoted.
  static constexpr int32_t cOWN_APP_ID = 102;
  // A video that fails this many times in a launch is given up for the next game.
  static constexpr int cVIDEO_TRIES = 3;
  static constexpr size_t cINFO_MAX_BYTES = 64 * 1024;
  static constexpr size_t cVIDEO_MAX_BYTES = 32 * 1024 * 1024;

  // The only hosts a store link may lead to.
  static constexpr std::string_view cANDROID_STORE_HOST = "play.google.com";
  static constexpr std::string_view cIOS_STORE_HOSTS[] = {"apps.apple.com", "itunes.apple.com"};

  // Network settings, the same for every manager; tests shorten them.
  struct stNetSettings {
    platform::web::DownloadOptions download;  // maxBytes and the total time are set per kind
    long indexTimeoutMs = 30 * 1000;
    long videoTimeoutMs = 5 * 60 * 1000;      // 32 MiB over a slow phone line
    float retryDelay = 5.0f;                  // seconds before a failed video is tried again
  };
  static stNetSettings& mNetSettings();

  // The index address (the --newsfeed-url option or EMBERFALL_NEWSFEED_URL).
  // Empty: no newsfeed. False, with a warning, and the newsfeed off when the
  // address may not be used (only https, or http to this machine).
  static bool mConfigure(const std::string& aIndexURL);
  static const std::string& mConfiguredURL();
  static bool mIsConfigured() { return !mConfiguredURL().empty(); }

  // Opens pStoreURL of the news manager with the platform's URL opener,
  // when it is a store link.
  static bool mOpenStoreURL(const clNewsManager* aManager);

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  clData pData;
  enDownType pDownType = enDownType::Null;
  std::filesystem::path pDataFile;
  std::filesystem::path pInfoFile;
  std::filesystem::path pVideoFile;
  std::vector<stEntry> pEntryList;
  std::string pStoreURL;
  std::string cURL_NEWSINFO;  // the configured index address, taken at creation

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool mItsReady() const { return pPrgCtrl == enPrgCtrl::Ready; }
  bool mCanShow();
  void mShow();
  std::string mGetGameTitle() const;
  std::string mGetVideoFilePath() const { return pVideoFile.string(); }
  void mEndGameRun();

  void mInitiate();
  void mLoadData();
  void mSaveData();
  void mLoadInfo();
  void mResetData();
  void mMoveToNextEntry();
  void mAnalize();
  void mResolver();
  void mDownloadFile(const std::string& aURL, const std::filesystem::path& aSavePath, size_t aMaxBytes);
  void mDownloadFileCallback(int aResult);

  // Tries of the current video in this launch.
  int VideoTries() const { return videoTries; }

 private:
  bool mEntryInList() const;
  // The first entry from aFrom on that is not this game; wraps to 0 when
  // asked, else -1 past the end. -1 when there is none.
  int mNextPromotable(int aFrom, bool aWrap) const;
  // The store link of the current entry for this platform.
  const std::string& mPlatformStoreLink() const;
  void mStartIndexDownload();
  // The video failed for good: the next game gets its turn next launch.
  void mGiveUpVideo();

  std::unique_ptr<platform::web::Download> download;
  int videoTries = 0;
  float retryTimer = -1;  // counting down to a retry when >= 0
  bool analizeLogged = false;
  std::string refusedLink;
};
