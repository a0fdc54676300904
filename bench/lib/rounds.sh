# shellcheck shell=bash
# Shared by the bench scripts that time whole commands in interleaved rounds.
# Source it after defining run() (run K performs case K, writing into $dest)
# and setting $work (a scratch folder) and $dest.

# time_rounds ROUNDS CASE...: round after round, each case once, on a fresh
# $dest flushed to disk first; appends "case nanoseconds" lines to
# $work/times.
# shellcheck disable=SC2154  # $work and $dest come from the sourcing script
time_rounds() {
  local rounds=$1 r k start end
  shift
  for ((r = 0; r < rounds; r++)); do
    for k in "$@"; do
      rm -rf "$dest"
      sync
      start=$(date +%s%N)
      run "$k"
      end=$(date +%s%N)
      echo "$k $((end - start))" >>"$work/times"
    done
  done
}

# The awk that reads $work/times into t[case, i] (seconds) and c[case], and
# gives median(case); the scripts append their own END to it.
# shellcheck disable=SC2034  # used by the scripts that source this file
median_awk='
  { t[$1, c[$1]++] = $2 / 1e9 }
  function median(k,   i, j, v, n, tmp) {
    n = c[k]
    for (i = 0; i < n; i++) v[i] = t[k, i]
    for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
    return n % 2 ? v[int(n / 2)] : (v[n / 2 - 1] + v[n / 2]) / 2
  }'
