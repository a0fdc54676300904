#!/usr/bin/env bash
# Runs examples/slurm on a real Slurm started here: munged, slurmctld and
# slurmd of Debian's packages, with a configuration, state folders, ports and
# a munge socket and key of their own under a temporary folder, so that they
# disturb nothing else on the machine. The job array's outputs must equal one
# run's byte for byte, and a task killed with scancel while it writes must
# leave no part-written page and, run again, complete the set.
#
# Usage: check-slurm-array.sh QUILLMERE_CLI EXAMPLES_FOLDER
# Exit status 77 (skipped) where Slurm cannot start: not root, or the
# packages are missing. Without nginx or wget the list holds no archives.
set -euo pipefail

cli=$(realpath "$1")
examples=$(realpath "$2")
# shellcheck source=../support/nginx.sh
source "$(dirname "$0")/../support/nginx.sh"
script=$examples/slurm/quillmere-array.sbatch
check=$examples/slurm/check-tasks

skip() {
  echo "skipped: $*"
  exit 77
}
[[ $(id -u) -eq 0 ]] || skip "starting munged, slurmctld and slurmd needs root; run the tests as root"
for tool in munged mungekey munge slurmctld slurmd sbatch scancel squeue sinfo scontrol python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs slurm-wlm and munge)"
done

# munged wants every folder above its socket open to all (x only here).
work=$(mktemp -d /tmp/quillmere-slurm.XXXXXX)
chmod 711 "$work"
mkdir -p "$work/munge" "$work/socket" "$work/ctld" "$work/spool" "$work/log"
chmod 700 "$work/munge"
chmod 755 "$work/socket"
export SLURM_CONF=$work/slurm.conf
pids=()

fail() {
  echo "slurm example: $*" >&2
  for log in "$work"/log/*; do
    [[ -s $log ]] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

# Stops what this script started, by its process ids, also when a check
# failed half-way: the jobs first, then the daemons, munged last.
cleanup() {
  local status=$?
  trap - EXIT
  if [[ -n ${sbatch_pid:-} ]]; then kill "$sbatch_pid" 2>/dev/null || true; fi
  if scontrol ping >/dev/null 2>&1; then
    scancel --full --quiet --user="$(id -un)" 2>/dev/null || true
    for ((i = 0; i < 600; ++i)); do
      [[ -z $(squeue --noheader 2>/dev/null) ]] && break
      sleep 0.1
    done
    scontrol shutdown >/dev/null 2>&1 || true
  fi
  local pid
  for pid in "${pids[@]}"; do
    for ((i = 0; i < 300; ++i)); do
      kill -0 "$pid" 2>/dev/null || break
      [[ $i -eq 100 ]] && kill "$pid" 2>/dev/null
      [[ $i -eq 200 ]] && kill -KILL "$pid" 2>/dev/null
      sleep 0.1
    done
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# Polls until a condition holds, a minute at most: only a guard against a
# daemon that never comes up, not a wait for "long enough".
await() {
  local what=$1
  shift
  for ((i = 0; i < 600; ++i)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "$what"
}

# munge, with its own key and socket.
mungekey --create --keyfile="$work/munge/munge.key"
munge_socket=$work/socket/munge.sock
munged --foreground --socket="$munge_socket" --key-file="$work/munge/munge.key" \
  --pid-file="$work/munge/munged.pid" --seed-file="$work/munge/munged.seed" \
  --log-file="$work/log/munged.log" >>"$work/log/munged.log" 2>&1 &
pids+=($!)
await "munged did not start" munge --socket="$munge_socket" --no-input

# Two free ports, asked of the system.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')

# One node of 8 processors, whatever this machine has, so that every task of
# the arrays runs at once.
cat >"$SLURM_CONF" <<EOF
ClusterName=quillmere
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$munge_socket
CredType=cred/munge
StateSaveLocation=$work/ctld
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/pgid
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SlurmdParameters=config_overrides
ReturnToService=2
MpiDefault=none
KillWait=2
PlugStackConfig=$work/plugstack.conf
NodeName=quillmere-node NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=8 State=UNKNOWN
PartitionName=quillmere Nodes=quillmere-node Default=YES MaxTime=INFINITE State=UP
EOF
: >"$work/plugstack.conf"
slurmctld -D -f "$SLURM_CONF" >>"$work/log/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" -N quillmere-node >>"$work/log/slurmd.out" 2>&1 &
pids+=($!)
node_idle() { [[ $(sinfo --noheader --format=%t) == idle ]]; }
await "slurmctld and slurmd did not start, or the node is not idle" node_idle

# The inputs: the sample site and generated page trees, some pages in CR LF.
inputs=$work/inputs
mkdir -p "$inputs"
cp -r "$examples/site" "$inputs/site"
for tree in one two three; do
  for ((i = 0; i < 1400; ++i)); do
    folder=$inputs/$tree/part$((i % 7))
    [[ -d $folder ]] || mkdir -p "$folder"
    case $((i % 4)) in
    0) printf '<p>%s %d</p>\n<script>track(%d)</script>\n' "$tree" "$i" "$i" ;;
    1) printf '<p>%d</p><!-- note -->\r\n<iframe src="ad.html"></iframe>\r\n' "$i" ;;
    2) printf '<p>plain %d</p>\n' "$i" ;;
    3) printf '<noscript>%d</noscript><p>kept</p>\n' "$i" ;;
    esac >"$folder/page$i.htm"
  done
done
find "$inputs" -name '*.htm*' -print | sort >"$work/pages.txt"

# Web archives of the site and a tree, crawled by wget from nginx on
# 127.0.0.1 (gzip and chunked responses), split into many files as large
# crawls are, compressed and plain. The list names them first, then the pages.
crawl() {
  local port nginx_pid compression
  port=$(free_port)
  mkdir -p "$work/crawls"
  nginx_config "$work/nginx" "$inputs" "listen 127.0.0.1:$port; autoindex on; gzip on; gzip_min_length 0;"
  "$nginx" -e stderr -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>>"$work/log/nginx.log" &
  nginx_pid=$!
  pids+=("$nginx_pid")
  for ((i = 0; i < 200; ++i)); do
    wget -q -O /dev/null "http://127.0.0.1:$port/" 2>/dev/null && break
    kill -0 "$nginx_pid" 2>/dev/null || return 1 # the port was taken: try another
    sleep 0.05
  done
  for compression in warc-compression no-warc-compression; do
    (cd "$work" && wget -q -r -l inf -e robots=off --compression=gzip "--$compression" \
      --warc-file="crawls/$compression" --warc-max-size=64k -P "download-$compression" \
      "http://127.0.0.1:$port/site/" "http://127.0.0.1:$port/one/") || true
  done
  kill "$nginx_pid"
  wait "$nginx_pid" || true
}
nginx=$(command -v nginx || echo /usr/sbin/nginx)
chmod -R a+rX "$inputs"
if [[ -x $nginx ]] && command -v wget >/dev/null; then
  for _ in 1 2 3; do crawl && break; done
  find "$work/crawls" -name '*.warc*' | sort >"$work/list.txt"
  [[ $(grep -c '\.warc\.gz$' "$work/list.txt") -ge 4 && $(grep -c '\.warc$' "$work/list.txt") -ge 4 ]] ||
    fail "the crawls made too few archives: $(cat "$work/list.txt")"
else
  echo "no archives in the list: nginx or wget is missing (scripts/install-deps installs them)"
  : >"$work/list.txt"
fi
archives=$(wc -l <"$work/list.txt")
cat "$work/pages.txt" >>"$work/list.txt"

# What one run writes, for a list and for the trees.
"$cli" -q -o "$work/expected-list" --files-from "$work/list.txt" ||
  fail "the single run over the list failed"
"$cli" -q -o "$work/expected-trees" -r "$inputs/site" "$inputs/one" "$inputs/two" "$inputs/three" ||
  fail "the single run over the trees failed"

submit() {
  sbatch --parsable --wait --cpus-per-task=1 --output="$work/log/job-%A_%a.log" "$@"
}

# 1. The page trees, in an array of 5 tasks.
SUMMARIES=$work/trees.tasks QUILLMERE_CLI=$cli submit --array=0-4 "$script" 5 "$work/trees" \
  -r "$inputs/site" "$inputs/one" "$inputs/two" "$inputs/three" >/dev/null ||
  fail "the job array over the page trees did not succeed"
diff -r "$work/expected-trees" "$work/trees" >/dev/null ||
  fail "the job array over the page trees wrote other files than one run"
"$check" 5 "$work/trees.tasks" 2>/dev/null || fail "check-tasks found a task of the trees failed"
pages=0
for ((task = 0; task < 5; ++task)); do
  count=$(grep -o '"pages":[0-9]*' "$work/trees.tasks/task-$task.jsonl" | cut -d: -f2)
  pages=$((pages + count))
done
expected_pages=$(find "$inputs/site" "$inputs/one" "$inputs/two" "$inputs/three" -name '*.htm*' | wc -l)
[[ $pages -eq $expected_pages ]] ||
  fail "the summaries of the tasks count $pages pages, not $expected_pages"
echo "5 tasks over the page trees wrote what one run writes ($pages pages)"

# 2. The list, in an array of 4 tasks; task 2 writes its report into a pipe
# that this script holds and does not drain. Its report is far larger than a
# pipe holds, so it cannot finish: once its first line is there, it is
# cancelled mid-run.
tasks=$work/list.tasks
mkdir -p "$tasks"
mkfifo "$tasks/task-2.part"
exec 7<>"$tasks/task-2.part"
# sbatch itself in the background (not a function's shell), without the
# pipe, so that its id is sbatch's and the pipe has no other reader.
SUMMARIES=$tasks QUILLMERE_CLI=$cli sbatch --parsable --wait --cpus-per-task=1 \
  --output="$work/log/job-%A_%a.log" --array=0-3 "$script" 4 "$work/list" \
  --files-from "$work/list.txt" >"$work/job-id" 7>&- &
sbatch_pid=$!
read -r -t 120 first_line <&7 || fail "task 2 did not start writing"
[[ $first_line == "{\"type\":"* ]] || fail "task 2 wrote '$first_line'"
await "sbatch did not give the job's id" test -s "$work/job-id"
job=$(cat "$work/job-id")
scancel "${job}_2"
# Its status is left alone (sbatch gives 0 or not, as the task ended): check-tasks tells.
wait "$sbatch_pid" || true
sbatch_pid=
exec 7>&-

# No page of the killed task is part-written, none is left in a temporary
# file, and the set is not complete yet.
[[ -z $(find "$work/list" -name '.quillmere-*') ]] || fail "the killed task left temporary files"
written=0
while IFS= read -r -d '' file; do
  cmp -s "$file" "$work/expected-list/${file#"$work/list/"}" ||
    fail "${file#"$work/list/"} is not what one run writes"
  written=$((written + 1))
done < <(find "$work/list" -type f -print0)
total=$(find "$work/expected-list" -type f | wc -l)
[[ $written -lt $total ]] || fail "task 2 was not stopped before its end"

rerun=$("$check" 4 "$tasks" 2>"$work/check.txt") && fail "check-tasks missed the cancelled task"
[[ $rerun == 2 ]] || fail "check-tasks says to run '$rerun' again, not task 2"
grep -q "task 2: stopped before its end" "$work/check.txt" || fail "check-tasks: $(cat "$work/check.txt")"
rm "$tasks/task-2.part" # the pipe, which would hold up the rerun

SUMMARIES=$tasks QUILLMERE_CLI=$cli submit --array="$rerun" "$script" 4 "$work/list" \
  --files-from "$work/list.txt" >/dev/null || fail "task 2 run again did not succeed"
"$check" 4 "$tasks" 2>/dev/null || fail "check-tasks still finds tasks to run again"
diff -r "$work/expected-list" "$work/list" >/dev/null ||
  fail "after the rerun, the job array wrote other files than one run"
echo "4 tasks over a list of $archives archives and $(wc -l <"$work/pages.txt") pages, task 2 killed" \
  "after $written of $total files and run again, wrote what one run writes"
