/*
 * Draws an index by laying the weights end to end as ranges and finding the one a single random
 * number falls in.
 */
#include "game/core/clAverageSelector.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/random/random.h"

void clAverageSelector::SetupIndexRange(int n) {
  arrayCnt = std::max(n, 0);
  indexArray.assign(arrayCnt, 0);
  indexRange.assign(arrayCnt, stRange{});
}

int clAverageSelector::GetAveragedIndex() {
  int most = 0;
  for (int count : indexArray) most = std::max(most, count);
  int start = 0;
  for (int i = 0; i < arrayCnt; ++i) {
    // The added 1 keeps the most picked index possible: pick counts 2, 0, 1 weigh 1, 3, 2 and get
    // the ranges 0-1, 1-4 and 4-6, ends excluded.
    const int weight = most - indexArray[i] + 1;
    indexRange[i] = {start, start + weight};
    start += weight;
  }
  const int pick = platform::random().Range(0, start);
  for (int i = 0; i < arrayCnt; ++i) {
    if (pick >= indexRange[i].min && pick < indexRange[i].max) {
      ++indexArray[i];
      return i;
    }
  }
  platform::log::Error("selected random value not found in any index range!");
  return 0;
}
