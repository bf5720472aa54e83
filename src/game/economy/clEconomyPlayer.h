#pragma once
// What the economy asks of the run's player (player/clJumper implements it
// next to platform::Component): the money its finished build earned, and
// its scanner, which tells the objectives whether it stands at work.
class clInteractableScanner;

class clEconomyPlayer {
 public:
  virtual ~clEconomyPlayer() = default;
  virtual int mBuildEarnings() const = 0;
  virtual const clInteractableScanner* mScanner() const = 0;
};
