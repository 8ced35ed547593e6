#!/usr/bin/env bash
# Writes on the standard output a .gt file large in one direction, for the
# costs that grow faster than the chart:
#   shapes_gt.sh line N   a ring of N steps, each transition guarded on a
#   shapes_gt.sh fan N    N transitions from step 1 to step 2 on a, one back
#   shapes_gt.sh join N   step 1, a divergence guarded on a to N parallel
#                         steps, and one transition from all of them back on b
#   shapes_gt.sh packing N   a packing line of N steps (at least 12), most
#                         transitions unguarded
#   shapes_gt.sh stations N  a rotary table of N stations of 6, 5, 7, 8, 6 ...
#                         steps, an emergency stop from every step
#   shapes_gt.sh chain N  a chain of N steps, each left on an input of its
#                         own, with a loop of two transitions in its middle
#                         whose transition back is written last
#   shapes_gt.sh chain-early N  the same chart, the transition back written
#                         just before the loop's way out
#   shapes_gt.sh chain-assert N  a chain of N steps closed into a cycle, a
#                         loop in its middle, with an assertion on the inputs
#                         of its first two transitions and its last
#   shapes_gt.sh chain-assert-rev N  the same chart, its transitions written
#                         in the reverse order
#   shapes_gt.sh loops N  two parallel branches of N steps, a loop at every
#                         third step
#   shapes_gt.sh loops-rev N  the same chart, its transitions written in the
#                         reverse order
#   shapes_gt.sh loop-chain-assert N  N loops in a row beside a loop under an
#                         assertion on its own inputs
#   shapes_gt.sh loop-chain-assert-rev N  the same chart, its transitions
#                         written in the reverse order
# Steps and transitions have places of their own, rows of a thousand. The
# two machines, the chains and the loops are those of bench_recherche --gt
# packing, stations, chain, chainassert, loopbranches and loopchainassert,
# which writes them: it is taken from the build folder
# BUILD (build/release).
set -euo pipefail
kind=${1:-}
n=${2:-}
case "$kind" in line|fan|join|packing|stations|chain|chain-early|chain-assert|chain-assert-rev|loops|loops-rev|loop-chain-assert|loop-chain-assert-rev) ;;
  *) echo "usage: $0 line|fan|join|packing|stations|chain|chain-early|chain-assert|chain-assert-rev|loops|loops-rev|loop-chain-assert|loop-chain-assert-rev N" >&2
     exit 2 ;; esac
[[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge 2 ] || { echo "$0: N must be a number from 2" >&2; exit 2; }
build=${BUILD:-build/release}
[[ "$build" = /* ]] || build="$(dirname "$0")/../$build"
case "$kind" in
  packing) exec "$build/bench/bench_recherche" --gt packing 1 "$n" ;;
  stations) exec "$build/bench/bench_recherche" --gt stations "$n" 6 ;;
  chain) exec "$build/bench/bench_recherche" --gt chain 0 "$n" ;;
  chain-early) exec "$build/bench/bench_recherche" --gt chain 1 "$n" ;;
  chain-assert) exec "$build/bench/bench_recherche" --gt chainassert 0 "$n" ;;
  chain-assert-rev) exec "$build/bench/bench_recherche" --gt chainassert 1 "$n" ;;
  loops) exec "$build/bench/bench_recherche" --gt loopbranches 2 "$n" ;;
  loops-rev) exec "$build/bench/bench_recherche" --gt loopbranchesrev 2 "$n" ;;
  loop-chain-assert) exec "$build/bench/bench_recherche" --gt loopchainassert 0 "$n" ;;
  loop-chain-assert-rev) exec "$build/bench/bench_recherche" --gt loopchainassert 1 "$n" ;;
esac

awk -v kind="$kind" -v n="$n" '
function step(k) { printf "  %s: %d %d %d\n", k == 1 ? "IS" : "NS", k, (k - 1) % 1000, 4 * int((k - 1) / 1000) }
function transition(k, from, to, condition, last) {
  printf "  %d %d %d FR: (%s) TO: (%s) : \"%s\"%s\n", k, (k - 1) % 1000, 4 * int((k - 1) / 1000) + 2, from, to,
         condition, last ? "" : ","
}
function range(first, last,   k) {
  for (k = first; k <= last; ++k) printf "%s%d", (k > first ? "," : ""), k
}
BEGIN {
  print "Name: " kind
  print "Input:"
  print "  \"a\" : bool"
  print "  \"b\" : bool"
  print "EndInput:"
  print "Output:"
  print "EndOutput:"
  print "Step:"
  steps = kind == "line" ? n : kind == "fan" ? 2 : n + 1
  for (k = 1; k <= steps; ++k) step(k)
  print "EndStep:"
  print "Transition:"
  if (kind == "line") {
    for (k = 1; k <= n; ++k) transition(k, k - 1, k % n, "a :", k == n)
  } else if (kind == "fan") {
    for (k = 1; k <= n; ++k) transition(k, 0, 1, "a", 0)
    transition(n + 1, 1, 0, "1", 1)
  } else {
    printf "  1 0 2 FR: (0) TO: ("; range(1, n); printf ") : \"a :\",\n"
    printf "  2 1 2 FR: ("; range(1, n); printf ") TO: (0) : \"b\"\n"
  }
  print "EndTransition:"
  print "Link:"
  print "EndLinkTable:"
  print "Assertion:"
  print "EndAssertion:"
}'
