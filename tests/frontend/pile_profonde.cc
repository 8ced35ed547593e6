// A run of the shape of tarvek's whose computation recurses as deep as
// asked, a kilobyte of stack per level, with the program's own handling of
// the ends of a run: pile_profonde LEVELS ends with 0 once it has come back
// up, or as an overflow of its stack ends a run.
#include <cstdlib>

#include "g_stack.h"
#include "tarvek_arrets.h"

namespace {

// The frame's array is volatile, so that the compiler neither drops it nor
// turns the recursion into a loop.
int descend(long n) {
  volatile char cadre[1024];
  cadre[0] = static_cast<char>(n);
  if (n <= 0) return cadre[0];
  return descend(n - 1) + cadre[n % 1024];
}

int calcul(int argc, char** argv) {
  surveille_arrets();
  volatile int r = descend(argc > 1 ? std::atol(argv[1]) : 0);
  (void)r;
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return g_run_on_own_stack(calcul, argc, argv); }
