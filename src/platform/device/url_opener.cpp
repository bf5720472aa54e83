/*
 * Checks a web address and starts a separate program to show it. Open refuses a bad address before
 * building any arguments, then passes the vector to the injected spawn function or, without one,
 * to SpawnOpener. A true result means only that the program started, since its exit status is
 * collected on a detached thread and dropped.
 */
#include "platform/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/log.h"

extern char** environ;

namespace platform::device {
namespace {

// Only s is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool SpawnOpener(const std::vector<std::string>& args) {
  // These pointers borrow from args, which must stay alive and unchanged until the spawn returns.
  // args needs at least the program name, because argv[0] is used below.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so the message is built from r and not errno.
  if (r != 0) {
    log::Warning(std::string("cannot start ") + argv[0] + ": " + std::strerror(r));
    return false;
  }
  // The opener hands the page on and exits; collect it so no zombie stays.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends; only that case is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  size_t hostStart;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  // Where char is signed, bytes from 0x80 up are negative and the first test catches them; where
  // it is unsigned, the second does.
  for (char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  // A host must follow: "https:///x" and "https://" name none.
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

std::vector<std::string> UrlOpenerArguments(std::string_view url) {
  return {kUrlOpenerProgram, std::string(url)};
}

bool DesktopUrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // The address may come from outside: show only a bounded, printable part.
    std::string shown;
    for (char c : url.substr(0, 80)) shown += (c > 0x20 && c < 0x7f) ? c : '?';
    log::Warning("not opening \"" + shown + "\": only http and https addresses are opened");
    return false;
  }
  const std::vector<std::string> args = UrlOpenerArguments(url);
  return spawn_ ? spawn_(args) : SpawnOpener(args);
}

}  // namespace platform::device
