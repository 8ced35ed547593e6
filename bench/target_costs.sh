#!/usr/bin/env bash
# What the targets cost beside the search, as users pay it: whole fresh
# processes of one or more tarvek builds on the charts of the benchmarks,
# user+sys CPU seconds and peak memory, the builds alternated run by run,
# each run pinned to one core and stopped at a limit of CPU time. Prints
# one table row per chart and option set: per build the CPU time, the peak
# memory, the size of the files written (the log left out), the ratio to
# that build's search alone on the chart, and how the run ended.
#
#   bench/target_costs.sh TARVEK [TARVEK...]
#
# Charts: the packing lines of 60 steps and the rotary table of 4 stations
# (bench_recherche's packing, packing_shared and stations families), the cycles of 64, 128
# and 256 steps, the branches of 4 x 6, and the guarded rings of 300 and
# 400 steps (shapes_gt.sh line); CHARTS may also name cycle_18,
# branches_3x5 and branches_4x5. Option sets: the search alone, -c at -O0,
# -O1 and -O2, every target at -O1, -esterel, -sc at -O1 (at -O0 it is
# refused on all of these charts but the rings), -equational -c.
#
# Environment: CORE (2), the core the runs are pinned to; TIMEOUT (120),
# seconds of CPU time of a run before it is stopped and reported as such
# (CPU time, since the core may be shared; a run is also stopped after ten
# times as long a wait); REPEAT (3), runs per build of each case, the best
# kept, a case whose first run takes more than 10 s being run once; CHARTS
# and SETS, space-separated names to keep only some rows (the names of the
# first column, such as cycle_64, and search, c_O0, c_O1, c_O2, all_O1,
# esterel, sc_O1, equational_c); BUILD (build/release), where
# bench_recherche is taken from.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  sed -n '10p' "$0" >&2
  exit 2
fi
builds=()
for b in "$@"; do builds+=("$(realpath "$b")"); done
core=${CORE:-2}
limit=${TIMEOUT:-120}
repeat=${REPEAT:-3}
build=$(realpath "${BUILD:-build/release}")
unset DISPLAY

work=$(mktemp -d /tmp/target_costs.XXXXXX)
trap 'rm -rf "$work"' EXIT

charts=(packing_60 packing_shared_60 stations_4x6 cycle_64 cycle_128 cycle_256 branches_4x6 ring_300 ring_400)
declare -A writes=(
  [packing_60]="$build/bench/bench_recherche --gt packing 1 60"
  [packing_shared_60]="$build/bench/bench_recherche --gt packing_shared 1 60"
  [stations_4x6]="$build/bench/bench_recherche --gt stations 4 6"
  [cycle_64]="$build/bench/bench_recherche --gt cycle 1 64"
  [cycle_128]="$build/bench/bench_recherche --gt cycle 1 128"
  [cycle_256]="$build/bench/bench_recherche --gt cycle 1 256"
  [branches_4x6]="$build/bench/bench_recherche --gt branches 4 6"
  [ring_300]="bash bench/shapes_gt.sh line 300"
  [ring_400]="bash bench/shapes_gt.sh line 400"
  [cycle_18]="$build/bench/bench_recherche --gt cycle 1 18"
  [branches_3x5]="$build/bench/bench_recherche --gt branches 3 5"
  [branches_4x5]="$build/bench/bench_recherche --gt branches 4 5"
)
sets=(search c_O0 c_O1 c_O2 all_O1 esterel sc_O1 equational_c)
all_targets="-sc -brimot -esterel -lustre -blif -vune -intern -c -ino -vhdl -doc"
declare -A options=(
  [search]="" [c_O0]="-c" [c_O1]="-c -O1" [c_O2]="-c -O2" [all_O1]="-O1 $all_targets"
  [esterel]="-esterel" [sc_O1]="-sc -O1" [equational_c]="-equational -c"
)
[ -n "${CHARTS:-}" ] && read -r -a charts <<< "$CHARTS"
[ -n "${SETS:-}" ] && read -r -a sets <<< "$SETS"
# The ratios need the search alone of each chart.
[ "${sets[0]}" = search ] || sets=(search "${sets[@]}")

for c in "${charts[@]}"; do
  [ -n "${writes[$c]:-}" ] || { echo "unknown chart: $c" >&2; exit 2; }
  ${writes[$c]} > "$work/$c.gt"
done

# One run in a fresh folder: "cpu peak_kb bytes ending".
run() {
  local bin=$1 chart=$2 opts=$3 dir="$work/run" rc=0
  rm -rf "$dir"
  mkdir "$dir"
  cp "$work/$chart.gt" "$dir/g.gt"
  # shellcheck disable=SC2086
  (cd "$dir" && exec /usr/bin/time -f '%U %S %M' -o "$work/time" \
     timeout -k 10 $((10 * limit)) bash -c 'ulimit -t "$0"; exec "$@"' "$limit" \
     taskset -c "$core" "$bin" g.gt $opts > /dev/null 2> "$work/err" < /dev/null) || rc=$?
  local u s m
  read -r u s m < <(tail -1 "$work/time")
  local bytes
  bytes=$(find "$dir" -type f ! -name g.gt ! -name g.log -printf '%s\n' | awk '{ t += $1 } END { print t + 0 }')
  local ending=ok
  # SIGXCPU at the limit of CPU time, SIGKILL past it or after the wait.
  if [ $rc = 152 ] || [ $rc = 137 ] || [ $rc = 124 ]; then ending=stopped
  elif [ $rc = 1 ] && grep -q 'would write' "$work/err"; then ending=refused
  elif [ $rc != 0 ]; then ending="exit $rc"
  fi
  echo "$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }') $m $bytes $ending"
}

human_bytes() {
  awk -v b="$1" 'BEGIN {
    if (b >= 1e9) printf "%.1f GB", b / 1e9; else if (b >= 1e6) printf "%.1f MB", b / 1e6;
    else if (b >= 1e3) printf "%.0f KB", b / 1e3; else printf "%d B", b }'
}

echo "load: $(uptime | sed 's/.*load average: //'); core $core; limit ${limit} s of CPU; best of $repeat"
for b in "${builds[@]}"; do echo "build: $b"; done
header="| chart | options |"
rule="|---|---|"
for i in "${!builds[@]}"; do
  header+=" CPU $((i + 1)) | memory $((i + 1)) | files $((i + 1)) | ratio $((i + 1)) |"
  rule+="---:|---:|---:|---:|"
done
echo "$header"
echo "$rule"

declare -A search_cpu
for c in "${charts[@]}"; do
  for s in "${sets[@]}"; do
    declare -A best=()
    for ((r = 1; r <= repeat; ++r)); do
      slow=0
      for i in "${!builds[@]}"; do
        read -r cpu kb bytes ending < <(run "${builds[$i]}" "$c" "${options[$s]}")
        old=${best[$i]:-}
        if [ -z "$old" ] || awk -v a="$cpu" -v b="${old%% *}" 'BEGIN { exit !(a < b) }'; then
          best[$i]="$cpu $kb $bytes $ending"
        fi
        awk -v a="$cpu" 'BEGIN { exit !(a > 10) }' && slow=1
        [ "$ending" = stopped ] && slow=1
      done
      [ $slow = 1 ] && break
    done
    row="| $c | ${options[$s]:-(search alone)} |"
    for i in "${!builds[@]}"; do
      read -r cpu kb bytes ending <<< "${best[$i]}"
      [ "$s" = search ] && search_cpu[$c.$i]=$cpu
      ratio=$(awk -v a="$cpu" -v b="${search_cpu[$c.$i]}" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')
      mark=""
      [ "$ending" = ok ] || mark=" ($ending)"
      # A run stopped used at least what it had when it was stopped.
      if [ "$ending" = stopped ]; then
        cpu=">$cpu"
        ratio=">$ratio"
      fi
      row+=" $cpu s$mark | $((kb / 1024)) MB | $(human_bytes "$bytes") | $ratio |"
    done
    echo "$row"
    unset best
  done
done
