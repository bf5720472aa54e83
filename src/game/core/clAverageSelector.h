#pragma once
// Picks indices at random while favouring the ones picked least, so that
// over time every index comes up about equally often.
#include <vector>

class clAverageSelector {
 public:
  struct stRange {
    int min = 0;  // first number of the index's range
    int max = 0;  // one past the last
  };

  std::vector<int> indexArray;  // times each index was chosen
  std::vector<stRange> indexRange;
  int arrayCnt = 0;

  // n indices, none chosen yet.
  void SetupIndexRange(int n);
  // Index i weighs (most picks - picks of i + 1).
  int GetAveragedIndex();
};
