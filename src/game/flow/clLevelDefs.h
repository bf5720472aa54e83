/*
 * Compile-time presets of time, enemy and boss limits, all in one record type.
 */
#pragma once
// Difficulty records per level kind. Kept with their values; nothing reads
// the table yet.
#include <array>

class clLevelDefs {
 public:
  // The presets fill these members by position, so the order here matters: in Level1 the leading
  // 15, 1, 1, 3 become time to live, minimum time, time range and maxEnemyCount.
  struct clDifficultyDef {
    float difficultyLevelTimeToLive = 0;
    float minTimeToNewEnemy = 0;
    float rangeTimeToNewEnemy = 0;
    int maxEnemyCount = 0;
    int minEnemyLevelAllowed = 0;
    int maxEnemyLevelAllowed = 0;
    bool allowBoss = false;
    float bossTimeInterval = 0;
    int maxBossAppear = 0;
    float defaultScrollFactor = 1;
    int waveEnemyCount = 0;
  };

  static constexpr float cDIFFICULTY_CHANGE_TIME_GAP = 0.0f;
  static constexpr float cSTATIC_MOTION_SPEED = 1.0f;

  static constexpr clDifficultyDef Level0{999, 0, 0, 1, 0, 1, false, 0, 1, 1.0f, 1};
  static constexpr clDifficultyDef Level1{15, 1, 1, 3, 0, 1, false, 0, 1, 1.0f, 2};
  static constexpr clDifficultyDef Level2{16, 0.8f, 0.25f, 3, 0, 1, false, 0, 1, 1.0f, 3};
  // Has one entry, so 0 is the only valid index.
  static constexpr std::array<clDifficultyDef, 1> Levels{Level0};
};
