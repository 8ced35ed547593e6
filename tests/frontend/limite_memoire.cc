// Runs a program with its address space limited, as a machine short of
// memory would: limite_memoire BYTES PROGRAM ARGUMENTS...
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: limite_memoire BYTES PROGRAM ARGUMENTS...\n");
    return 2;
  }
  struct rlimit l;
  l.rlim_cur = l.rlim_max = std::strtoull(argv[1], nullptr, 10);
  if (setrlimit(RLIMIT_AS, &l) != 0) {
    std::perror("setrlimit");
    return 2;
  }
  execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
