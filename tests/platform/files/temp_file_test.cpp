/*
 * Checks both ends of a temp file's life. A TempFile removes its file when destroyed unless Keep
 * was called, and RemoveLeftoverTemps clears what a killed run could not. The second must go by
 * names alone, so its table tries names that just miss the form.
 */
#include "platform/files/temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/files_test_util.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using files_test::ReadRaw;
using files_test::TempFolder;
using files_test::WriteRaw;

TEST(TempFile, NamesAreNewEachTimeAndGoAwayUnlessKept) {
  TempFolder tmp;
  const fs::path target = tmp / "save.dat";
  std::optional<TempFile> a = TempFile::Create(target);
  std::optional<TempFile> b = TempFile::Create(target);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->Path(), b->Path());
  EXPECT_TRUE(IsTempName(a->Path().filename().string()));
  EXPECT_EQ(a->Path().filename().string().rfind("save.dat.tmp.", 0), 0u);
  // Copied now, because b is destroyed before the path is compared.
  const fs::path kept = b->Path();
  b->Keep();
  a.reset();
  b.reset();
  EXPECT_EQ(files_test::TempNamesIn(tmp.path()), std::vector<std::string>{kept.filename().string()});
}

TEST(TempFile, LeftoversOfAKilledRunGoAndNothingElseDoes) {
  TempFolder tmp;
  TempFolder outside;
  WriteRaw(outside / "victim", "precious");
  struct Entry {
    const char* name;
    char kind;  // 'f' file, 'l' link to the file outside, 'd' folder
    bool removed;
  };
  // The form is a name, then ".tmp.", then exactly 12 lowercase hex digits. Capitals, 11 digits or
  // nothing before ".tmp." each miss it and must stay.
  const Entry entries[] = {
      {"profiles.dat.tmp.0123456789ab", 'f', true},
      {"profiles.dat.bak.tmp.ffffffffffff", 'f', true},
      {"sound.dat.tmp.a1b2c3d4e5f6", 'l', true},      // the link goes, what it points at stays
      {"newsdata.dat.tmp.000000000000", 'd', false},  // folders are not ours to remove
      {"profiles.dat", 'f', false},
      {"profiles.dat.tmp", 'f', false},
      {"profiles.dat.tmp.0123456789AB", 'f', false},
      {"profiles.dat.tmp.0123456789a", 'f', false},
      {"notes.tmp.txt", 'f', false},
      {".tmp.0123456789ab", 'f', false},
  };
  for (const Entry& e : entries) {
    if (e.kind == 'f') WriteRaw(tmp / e.name, "x");
    if (e.kind == 'l') fs::create_symlink(outside / "victim", tmp / e.name);
    if (e.kind == 'd') fs::create_directory(tmp / e.name);
  }
  // Two files and one link. The folder has a fitting name but is neither removed nor counted.
  EXPECT_EQ(RemoveLeftoverTemps(tmp.path()), 3);
  // Taken without following links, so the link counts as present by its own entry, whatever it
  // points at.
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(fs::symlink_status(tmp / e.name)), !e.removed) << e.name;
  EXPECT_EQ(ReadRaw(outside / "victim"), "precious");
}

}  // namespace
}  // namespace platform
