// In the sanitizer build the leak check runs once every test has ended,
// before the process exits. At exit the GL driver's drawing threads are
// being torn down, and the leak checker's thread tracer, stopping them
// while they go, crashed now and then after a passing test. Run here it
// finds them idle; its own run at exit is then a no-op.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define EMBERFALL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERFALL_LEAK_CHECK 1
#endif
#endif

#ifdef EMBERFALL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

namespace {

class LeakCheckBeforeExit : public ::testing::Environment {
 public:
  void TearDown() override { __lsan_do_leak_check(); }
};

// Registered before main runs the tests; gtest owns and deletes it.
[[maybe_unused]] ::testing::Environment* const kLeakCheck =
    ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

}  // namespace
#endif
