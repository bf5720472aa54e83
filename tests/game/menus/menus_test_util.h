#pragma once
// Shared set-up for the menu tests: a scene with input, and a private
// resource folder for templates written by the test itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "game/game_test_fixture.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace menus_test {

using game_test::kFrame;

// Writes templates into a folder of its own and makes it the resource root
// for as long as it lives.
class TempResources {
 public:
  TempResources() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("emberfall-menus-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    previous_ = platform::ResourceRoot();
    platform::SetResourceRoot(dir_);
    platform::templates::ClearCache();
  }
  ~TempResources() {
    platform::SetResourceRoot(previous_);
    platform::templates::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  void Write(std::string_view resourcePath, std::string_view json) {
    auto file = dir_ / (std::string(resourcePath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// The game test scene, whose frames read an input the test can drive.
class MenuScene : public game_test::GameScene {
 protected:
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }
  // Runs frames of dt until `seconds` of frame time have gone by.
  void Seconds(float seconds, float dt = kFrame) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) scene.Frame(dt);
  }

  platform::log::Capture log;
};

}  // namespace menus_test
