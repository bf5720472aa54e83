#pragma once
// Whether the device can reach a network beyond itself. The desktop check
// reads the kernel's routing tables (/proc/net/route, /proc/net/ipv6_route)
// for a default route through an interface that is not loopback: no name
// is looked up and nothing is sent, so it is instant and never blocks. A
// default route does not promise that a given server answers; it does tell
// a machine with no network from one that has one.
#include <string_view>

namespace platform::device {

// One of the scene's services (platform/services.h).
class Connectivity {
 public:
  virtual ~Connectivity() = default;
  virtual bool IsConnected() const = 0;
};

// The desktop's answer: a default route in the kernel's tables.
class RouteConnectivity final : public Connectivity {
 public:
  bool IsConnected() const override;
};

// The parts of the check, for tests: a default route, up, not on "lo", in
// the text of /proc/net/route or of /proc/net/ipv6_route.
bool HasDefaultRouteV4(std::string_view routeTable);
bool HasDefaultRouteV6(std::string_view ipv6RouteTable);

}  // namespace platform::device
