// The network check reads routing tables: a table of cases in the kernel's
// own text layout.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/connectivity.h"

namespace {

using platform::device::HasDefaultRouteV4;
using platform::device::HasDefaultRouteV6;

// Data rows follow this line with the same eleven tab-separated columns. The heading by itself
// must not count as a route.
const std::string kHeading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Connectivity, ADefaultRouteThatIsUpAndNotLoopbackMeansConnected) {
  // A default route has zero destination and mask. Flags are hexadecimal bits: 0003 is up plus
  // gateway, 0002 lacks the up bit, and 0201 is up but rejecting.
  const struct {
    const char* what;
    std::string table;
    bool connected;
  } cases[] = {
      {"default via gateway", kHeading + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {"default, no gateway", kHeading + "wlan0\t00000000\t00000000\t0001\t0\t0\t600\t00000000\t0\t0\t0\n", true},
      {"local subnet only", kHeading + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"default but down", kHeading + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"default rejected", kHeading + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"default on loopback", kHeading + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"heading only", kHeading, false},
      {"empty", "", false},
      {"garbage", kHeading + "eth0 zz yy xx\n\n\t\t\nnot a table at all\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The check takes the table as text, so results do not depend on the network of the machine
    // running the tests.
    EXPECT_EQ(HasDefaultRouteV4(c.table), c.connected);
  }
}

TEST(Connectivity, IPv6DefaultRoutesCountTooButNotTheUnreachableOnes) {
  // An IPv6 address is 32 hex digits, followed by its prefix length in hex. Zero with length 00 is
  // the default route; 40 means 64 bits, an ordinary prefix. This table has no heading, so rows
  // start at once. The second case has a default destination too, but sits on lo with the reject
  // bit set.
  const std::string zero(32, '0');
  const struct {
    const char* what;
    std::string table;
    bool connected;
  } cases[] = {
      {"default via router", zero + " 00 " + zero + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n", true},
      {"unreachable on lo", zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200       lo\n", false},
      {"prefix route", "fd000000000000000000000000000000 40 " + zero + " 00 " + zero + " 00000100 00000001 00000000 00000001     eth0\n", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HasDefaultRouteV6(c.table), c.connected);
  }
}

}  // namespace
