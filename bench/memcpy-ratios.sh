#!/usr/bin/env bash
# Runs one or more builds of engine_bench in turn, round after round, on one
# processor, and prints for every case the median of its throughput as a
# fraction of memcpy (of_memcpy), one column per build: builds compared in
# the same run drift together.
#
# Usage: bench/memcpy-ratios.sh [ENGINE_BENCH...]   (default: build/bin/engine_bench)
# Environment:
#   QUILLMERE_BENCH_PAGES  folder of real pages for the Real* cases
#   ROUNDS   rounds (default: 3)
#   CPU      processor to run on (default: 2)
#   FILTER   --benchmark_filter of the cases (default: every case)
#   MIN_TIME --benchmark_min_time of each case (default: 0.3)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -gt 0 ]] || set -- "$here/build/bin/engine_bench"
for bench in "$@"; do
  [[ -x $bench ]] || { echo "memcpy-ratios: $bench: not built" >&2; exit 2; }
done
rounds=${ROUNDS:-3}
cpu=${CPU:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-ratios-XXXXXX")
trap 'rm -rf "$work"' EXIT

for ((r = 0; r < rounds; r++)); do
  for ((b = 1; b <= $#; b++)); do
    taskset -c "$cpu" "${!b}" --benchmark_format=json --benchmark_min_time="${MIN_TIME:-0.3}" \
      ${FILTER:+--benchmark_filter="$FILTER"} >"$work/$b.$r.json" 2>/dev/null
  done
done

python3 - "$work" "$rounds" "$@" <<'EOF'
import json, statistics, sys
work, rounds, benches = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
ratios = {}  # case -> build -> [ratio per round]
order = []
for b in range(1, len(benches) + 1):
    for r in range(rounds):
        with open(f"{work}/{b}.{r}.json") as f:
            for case in json.load(f)["benchmarks"]:
                name = case["name"].replace("/manual_time", "")
                if name not in ratios:
                    ratios[name] = {}
                    order.append(name)
                if "of_memcpy" in case:
                    ratios[name].setdefault(b, []).append(case["of_memcpy"])
width = max(len(n) for n in order)
print(f"{'case':<{width}}  " + "  ".join(f"{'build ' + str(b):>8}" for b in range(1, len(benches) + 1)))
for name in order:
    cells = []
    for b in range(1, len(benches) + 1):
        values = ratios[name].get(b)
        cells.append(f"{100 * statistics.median(values):7.1f}%" if values else f"{'-':>8}")
    print(f"{name:<{width}}  " + "  ".join(cells))
print("median of_memcpy over %d rounds; builds: %s" % (rounds, ", ".join(
    f"{b} = {path}" for b, path in enumerate(benches, 1))))
EOF
