/*
 * Decides whether the kernel holds a usable default route by scanning its two routing tables as
 * text. IsConnected loads a table into a string and hands it to a parser, which splits lines into
 * fields and stops at the first match. The IPv6 table is read only when the IPv4 one gives no
 * match. Nothing is cached between calls, and a table that cannot be opened reads as empty text,
 * so it counts as having no route.
 */
#include "platform/device/connectivity.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::device {
namespace {

// Routing flags of <linux/route.h>.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

// The whole string must be consumed: "0003" gives 3, "00g1" fails. Sixteen digits at most fit a
// 64-bit unsigned long.
bool ParseHex(const std::string& s, unsigned long& out) {
  if (s.empty() || s.size() > 16) return false;
  char* end = nullptr;
  out = std::strtoul(s.c_str(), &end, 16);
  return end && *end == '\0';
}

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  std::string text;
  char buf[4096];
  // The tables are small; a bound keeps a strange /proc from costing much.
  while (in && text.size() < (1u << 20)) {
    in.read(buf, sizeof buf);
    // The last, short read sets the stream's fail state, but gcount still holds its bytes, so they
    // are appended before the loop tests the stream.
    text.append(buf, static_cast<size_t>(in.gcount()));
  }
  return text;
}

}  // namespace

bool HasDefaultRouteV4(std::string_view table) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
  std::istringstream in{std::string(table)};
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    const auto f = Fields(line);
    if (f.size() < 8 || f[0] == "lo") continue;
    unsigned long dest, flags, mask;
    if (!ParseHex(f[1], dest) || !ParseHex(f[3], flags) || !ParseHex(f[7], mask)) continue;
    if (dest == 0 && mask == 0 && (flags & kRouteUp) && !(flags & kRouteReject)) return true;
  }
  return false;
}

bool HasDefaultRouteV6(std::string_view table) {
  // dest destlen src srclen nexthop metric refcnt use flags iface (no heading)
  std::istringstream in{std::string(table)};
  std::string line;
  while (std::getline(in, line)) {
    const auto f = Fields(line);
    if (f.size() < 10 || f[9] == "lo") continue;
    unsigned long flags;
    if (f[0] != std::string(32, '0') || f[1] != "00" || !ParseHex(f[8], flags)) continue;
    if ((flags & kRouteUp) && !(flags & kRouteReject)) return true;
  }
  return false;
}

bool RouteConnectivity::IsConnected() const {
  return HasDefaultRouteV4(ReadSmallFile("/proc/net/route")) ||
         HasDefaultRouteV6(ReadSmallFile("/proc/net/ipv6_route"));
}

}  // namespace platform::device
