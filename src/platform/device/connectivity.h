#pragma once
// Whether the device can reach a network beyond itself. The desktop check
// reads the kernel's routing tables (/proc/net/route, /proc/net/ipv6_route)
// for a default route through an interface that is not loopback: no name
// is looked up and nothing is sent, so it is instant and never blocks. A
// default route does not promise that a given server answers; it does tell
// a machine with no network from one that has one.
#include <optional>
#include <string_view>

namespace platform::device {

bool IsConnected();

// The parts of the check, for tests: a default route, up, not on "lo", in
// the text of /proc/net/route or of /proc/net/ipv6_route.
bool HasDefaultRouteV4(std::string_view routeTable);
bool HasDefaultRouteV6(std::string_view ipv6RouteTable);

// Test seam: fixes what IsConnected answers; nullopt goes back to the check.
void SetConnectivityOverride(std::optional<bool> connected);

}  // namespace platform::device
