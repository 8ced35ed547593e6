// The CPU stopwatch counts user CPU time, not elapsed time; the pause rounds
// up to whole milliseconds.
#include <gtest/gtest.h>

#include <chrono>

#include "g_platform.h"
#include "g_time.h"

namespace {

volatile uint64_t sink;

// Burns the CPU until the process's user time, which the stopwatch reads,
// has grown by ms: on a busy machine the process gets a share of a core,
// and the wall clock says nothing of what it got. The wall clock only caps
// the wait, far beyond what the busiest machine takes, so that a stall
// cannot hang. Returns the user time burnt, -1 at the cap.
int burn_cpu_ms(int ms) {
  uint32_t debut = g_user_cpu_ms();
  auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  uint64_t x = 1;
  uint32_t brule = 0;
  while ((brule = g_user_cpu_ms() - debut) < static_cast<uint32_t>(ms)) {
    if (std::chrono::steady_clock::now() > cap) return -1;
    for (int i = 0; i < 100000; ++i) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
  }
  sink = x;
  return static_cast<int>(brule);
}

TEST(Stopwatch, CountsCpuNotSleep) {
  g_chrono c;
  EXPECT_EQ(c.CumulGet(), 0);
  EXPECT_EQ(c.resolution(), 1000);
  c.Go();
  g_sleep_ms(300);
  int32_t slept = c.Stop();
  EXPECT_LT(slept, 100);
  c.Go();
  int brule = burn_cpu_ms(400);
  int32_t first = c.Stop();
  int32_t second = c.Get();
  ASSERT_GE(brule, 400) << "the process got less than 400 ms of CPU in 5 minutes";
  EXPECT_GE(first, brule);
  EXPECT_LE(first, brule + 1000);
  EXPECT_GE(second, first);
  c.StopAndAdd();
  c.StopAndAdd();
  EXPECT_GE(c.CumulGet(), 2 * first);
}

TEST(Sleep, RoundsUpToWholeMilliseconds) {
  struct Case {
    int us, min_ms;
  } cases[] = {{0, 1}, {999, 1}, {1000, 2}, {2500, 3}};
  for (auto const& c : cases) {
    auto t0 = std::chrono::steady_clock::now();
    g_usleep(c.us);
    auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_GE(spent.count(), c.min_ms * 1000) << c.us;
    EXPECT_LT(spent.count(), c.min_ms * 1000 + 50000) << c.us;
  }
}

}  // namespace
