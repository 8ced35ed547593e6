// Linux versions of the platform services: getrusage, nanosleep, clock_gettime,
// getcwd, posix_spawnp and glibc's mallopt.
#include "g_platform.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

extern char** environ;

uint32_t g_user_cpu_ms() {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  uint64_t ms =
      static_cast<uint64_t>(ru.ru_utime.tv_sec) * 1000u + static_cast<uint64_t>(ru.ru_utime.tv_usec) / 1000u;
  return static_cast<uint32_t>(ms);
}

void g_sleep_ms(int ms) {
  if (ms <= 0) return;
  struct timespec left;
  left.tv_sec = ms / 1000;
  left.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void g_clock_utc(int64_t* seconds, int32_t* microseconds) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  *seconds = static_cast<int64_t>(now.tv_sec);
  *microseconds = static_cast<int32_t>(now.tv_nsec / 1000);
}

std::string g_current_directory(size_t max_length) {
  std::vector<char> room(max_length + 1);
  if (getcwd(room.data(), room.size()) == nullptr) return std::string();
  return std::string(room.data());
}

int g_run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Blocks up to the largest threshold that glibc takes come from the heap,
// which keeps up to 256 MB freed at its top before it gives memory back.
//
// The tables of the BDD managers and of the covers are written page by
// page as they grow, and the first write of each page faulted: a tenth of
// the time of a large chart on a virtual machine. The heap is extended
// once by 128 MB, which the system is asked to back with huge pages where
// it does so on request; its pages are still taken only when written.
void g_keep_freed_memory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Under a limit of address space the room would count against it before
  // it is used: a run that fitted could fail.
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur != RLIM_INFINITY) return;
  constexpr uintptr_t room = uintptr_t{128} << 20, huge = uintptr_t{2} << 20;
  mallopt(M_TOP_PAD, static_cast<int>(room));
  auto from = reinterpret_cast<uintptr_t>(sbrk(0));
  // Kept volatile: a block freed unused would not be asked for at all.
  void* volatile block = malloc(mallinfo2().keepcost + 1);
  free(block);
  auto to = reinterpret_cast<uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, 128 << 10);
  uintptr_t first = (from + huge - 1) & ~(huge - 1), last = to & ~(huge - 1);
  if (to > from && last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
