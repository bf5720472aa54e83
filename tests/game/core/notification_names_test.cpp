// Notification names against their one list: every name a template gives
// (a button's, a swipe's, a bag slot's through its kind) must be listed
// and handled by some component in src/; the listed names must match the
// handlers registered in src/; and no source spells a name out itself.
// Each fault names the name and the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/clNotificationNames.h"
#include "game/things/clScavengingThing.h"
#include "platform/files/files_test_util.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::files_test::ReadRaw;

// Compares three places that must agree on notification names: the lists in clNotificationNames,
// the JSON templates and the C++ sources. DataFaults walks a template and passes each name it
// finds to CheckDataName, while ReadSourceNames scans a source line by line, after CodeOf has cut
// the comment, and fills stSourceNames. The helpers gather fault strings instead of asserting, so
// the first test can run them on small samples with known faults and the other two can report all
// faults of a real tree at once.
bool IsHandled(std::string_view aName) {
  const auto& names = clNotificationNames::cHANDLED;
  return std::find(names.begin(), names.end(), aName) != names.end();
}

// One line for a name data gives that is not both listed and handled.
void CheckDataName(const std::string& file, const std::string& name, std::vector<std::string>& faults) {
  if (IsHandled(name)) return;
  if (clNotificationNames::mIsKnown(name))
    faults.push_back(file + ": " + name + " is posted but nothing handles it");
  else
    faults.push_back(file + ": " + name + " is not a listed notification name");
}

// The names a template gives: every string that begins "NTF_", and the usage
// notification of each kind a container turns into a slot button.
void DataFaults(const std::string& file, const json& node, std::vector<std::string>& faults, int& names) {
  if (node.is_string()) {
    const std::string& s = node.get_ref<const std::string&>();
    // rfind at position 0 is a starts-with test. The key does not matter, so a string value in any
    // field counts, while BTN_PLAY without the prefix is passed over.
    if (s.rfind("NTF_", 0) == 0) {
      ++names;
      CheckDataName(file, s, faults);
    }
    return;
  }
  // value() throws on anything but an object, so is_object has to come first. A container whose
  // allowSlotButtons is missing or false is left out.
  if (node.is_object() && node.value("type", "") == "clInventoryContainer" && node.value("allowSlotButtons", false) &&
      node.contains("usageFilterArray")) {
    for (const json& kind : node["usageFilterArray"]) {
      // A non-integer becomes -1, so one range check rejects both it and an index outside the
      // usage table before the table is read.
      const int k = kind.is_number_integer() ? kind.get<int>() : -1;
      if (k < 0 || k >= clScavengingThing::cTHINGS_COUNT) {
        faults.push_back(file + ": usageFilterArray holds " + kind.dump() + ", no kind of thing");
        continue;
      }
      ++names;
      CheckDataName(file, clScavengingThing::cTHING_INVENTORY_CONTAINER_USAGE_NOTIFICATIONS[k], faults);
    }
  }
  // The recursion visits the values of arrays and objects. The numbers in usageFilterArray come by
  // again here but add nothing, being neither strings nor structured.
  if (node.is_structured())
    for (const json& child : node) DataFaults(file, child, faults, names);
}

// The code of a line without its // comment (a "//" inside a string stays).
std::string CodeOf(const std::string& line) {
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash inside a string skips the next character, so an escaped quote does not end the
    // string.
    if (line[i] == '\\' && inString)
      ++i;
    else if (line[i] == '"')
      inString = !inString;
    else if (!inString && line.compare(i, 2, "//") == 0)
      return line.substr(0, i);
  }
  return line;
}

// What the sources do with names, outside comments: the names handlers are
// registered for, the files that use each constant, and every name spelt out
// as a literal ("FILE:LINE: LITERAL").
struct stSourceNames {
  std::set<std::string> handled;
  // Maps a constant's name to the files that mention it, registrations included, since the plain
  // use pattern matches those too.
  std::map<std::string, std::set<std::string>> usedIn;
  std::vector<std::string> literals;
};

void ReadSourceNames(const std::string& file, const std::string& text, stSourceNames& out) {
  static const std::regex handler(R"(\bHandler\s*\(\s*clNotificationNames::(NTF_[A-Z0-9_]+))");
  static const std::regex use(R"(\bclNotificationNames::(NTF_[A-Z0-9_]+))");
  // The quote must stand directly before NTF_, so the prefix in the middle of a longer string does
  // not match. A stem that code completes at run time, such as "NTF_ACTIVATE_TAB_", does.
  static const std::regex literal("\"NTF_[A-Za-z0-9_]*\"?");
  std::istringstream lines(text);
  std::string line;
  // Patterns are matched one line at a time, so a registration counts only when Handler( and its
  // constant share a line.
  for (int n = 1; std::getline(lines, line); ++n) {
    const std::string code = CodeOf(line);
    for (std::sregex_iterator it(code.begin(), code.end(), handler), end; it != end; ++it) out.handled.insert((*it)[1]);
    for (std::sregex_iterator it(code.begin(), code.end(), use), end; it != end; ++it)
      out.usedIn[(*it)[1]].insert(file);
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
      out.literals.push_back(file + ":" + std::to_string(n) + ": " + it->str());
  }
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

TEST(NotificationNames, TheRulesNameTheFaultyNameAndItsFile) {
  std::vector<std::string> faults;
  int names = 0;
  DataFaults("Menus/A.json",
             json::parse(R"({"components": [{"type": "clMenuTouchComponent", "touchUpNotification": "NTF_BTN_PLAY"},
                            {"type": "clMenuTouchComponent", "touchUpNotification": "NTF_BTN_PLAYY"},
                            {"type": "clMenuTouchComponent", "touchUpNotification": "NTF_HIGH_SCORE_SHARE_FAILED"},
                            {"type": "clInventoryContainer", "allowSlotButtons": true, "usageFilterArray": [13, 0, 15]},
                            {"type": "clInventoryContainer", "usageFilterArray": [1]}],
                            "name": "BTN_PLAY"})"),
             faults, names);
  // Three strings begin with NTF_ and kinds 13 and 0 each give a usage name, 5 in all. Kind 15 is
  // out of range and not counted, and the second container has no allowSlotButtons, so its kind 1
  // is ignored.
  EXPECT_EQ(names, 5);
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "Menus/A.json: NTF_BTN_PLAYY is not a listed notification name",
                        "Menus/A.json: NTF_HIGH_SCORE_SHARE_FAILED is posted but nothing handles it",
                        "Menus/A.json: NTF_INV_CONT_USAGE_RES_WOOD is posted but nothing handles it",
                        "Menus/A.json: usageFilterArray holds 15, no kind of thing",
                    }));

  stSourceNames source;
  // In this sample the third line is all comment. On the fourth the stem counts but "NTF_X" after
  // the // does not. On the fifth the // belongs to the string, and NTF_ does not directly follow
  // a quote.
  ReadSourceNames("game/a/clA.cpp",
                  "  b.Handler(clNotificationNames::NTF_BTN_PLAY, &clA::NTF_BTN_PLAY);\n"
                  "  clNotificationCenter::PostNotification(this, \"NTF_BTN_PLAY\");\n"
                  "  // posts \"NTF_BTN_SOUND\" when pressed\n"
                  "  TapButton(\"NTF_ACTIVATE_TAB_\" + n);  // \"NTF_X\"\n"
                  "  Open(\"https://example.com/NTF_\");\n",
                  source);
  EXPECT_EQ(source.handled, (std::set<std::string>{"NTF_BTN_PLAY"}));
  EXPECT_EQ(source.usedIn["NTF_BTN_PLAY"], (std::set<std::string>{"game/a/clA.cpp"}));
  EXPECT_EQ(source.literals, (std::vector<std::string>{"game/a/clA.cpp:2: \"NTF_BTN_PLAY\"",
                                                       "game/a/clA.cpp:4: \"NTF_ACTIVATE_TAB_\""}));
}

TEST(NotificationNames, EveryNameTheTemplatesGiveIsListedAndHandled) {
  const fs::path resources = EMBERFALL_RESOURCES_DIR;
  ASSERT_TRUE(fs::is_directory(resources)) << resources;
  std::vector<std::string> faults;
  int names = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string file = fs::relative(entry.path(), resources).generic_string();
    // With exceptions switched off, bad JSON gives a discarded value; it becomes a fault and the
    // rest of the tree is still read.
    const json doc = json::parse(ReadRaw(entry.path()), nullptr, false);
    if (doc.is_discarded()) {
      faults.push_back(file + ": not valid JSON");
      continue;
    }
    DataFaults(file, doc, faults, names);
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " name(s) in resources/ without a handler:\n" << Lines(faults);
  // None found would mean the tree was not read.
  EXPECT_GT(names, 0);
}

TEST(NotificationNames, TheListMatchesTheHandlersInTheSourcesAndNoSourceSpellsANameOut) {
  const fs::path src = EMBERFALL_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(src)) << src;
  stSourceNames source;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    // The list's own header is the one source exempt from the ban on literals. generic_string
    // gives forward slashes on every platform, which this comparison relies on.
    if (file == "game/core/clNotificationNames.h") continue;
    ReadSourceNames(file, ReadRaw(entry.path()), source);
  }
  EXPECT_TRUE(source.literals.empty()) << "notification names written out instead of clNotificationNames:\n"
                                       << Lines(source.literals);

  std::vector<std::string> faults;
  for (std::string_view n : clNotificationNames::cHANDLED) {
    const std::string name(n);
    if (source.handled.contains(name)) continue;
    std::string files;
    // operator[] adds an empty set for a constant that no source uses, which leaves files empty
    // and makes the message end in "nothing".
    for (const std::string& f : source.usedIn[name]) files += " " + f;
    faults.push_back(name + " is listed as handled but no component in src/ registers its handler; used in:" +
                     (files.empty() ? std::string(" nothing") : files));
  }
  // The reverse check: a name that has gained a handler must move to the handled list, or
  // templates that post it would still be reported as faults.
  for (std::string_view n : clNotificationNames::cUNHANDLED)
    if (source.handled.contains(std::string(n)))
      faults.push_back(std::string(n) + " is listed as unhandled but has a handler: list it with the handled names");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
