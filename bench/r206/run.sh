#!/usr/bin/env bash
# R206 timed end to end, on a private cluster of its own with the demo data set and a generated
# manifest of 100,000 boxes:
#   1. "&Visualiza" to the first page on screen (r206_first_page_bench, median of 5);
#   2. zulka-r206 from start to closed PDF (three runs, /usr/bin/time and its --timings split).
#   bench/r206/run.sh
# Build first: cmake --build build --target zulka-db zulka-r206 r206_first_page_bench
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZULKA_BUILD_DIR:-$root/build}
export ZULKA_ROLE_PASSWORD=${ZULKA_ROLE_PASSWORD:-$(head -c 24 /dev/urandom | base32 | tr -dc 'A-Z0-9')}

state=$(mktemp /tmp/zulka-bench.XXXXXX)
out=$(mktemp -d /tmp/zulka-r206-bench.XXXXXX)
trap '"$root/tests/support/pgcluster" stop "$state"; rm -rf "$out"' EXIT
"$root/tests/support/pgcluster" start "$state" $$
# shellcheck disable=SC1090
source "$state"
server="host=$PGCLUSTER_HOST port=$PGCLUSTER_PORT user=$PGCLUSTER_USER"
"$build/tools/zulka-db/zulka-db" --server "$server" --database zulka_demo create --demo >/dev/null
"$build/tools/zulka-db/zulka-db" --server "$server" --database zulka_big create \
  --generate lots=100000,manifests=1,companies=1 >/dev/null

for run in "zulka_demo 1001 demo manifest" "zulka_big 1 manifest of 100,000 boxes"; do
  read -r database manifest label <<<"$run"
  echo "== $label (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  "$build/bench/r206/r206_first_page_bench" "$server dbname=$database" 1 "$manifest" 5 2>/dev/null
  for _ in 1 2 3; do
    /usr/bin/time -f "zulka-r206: %e s wall, %U s user, %S s system, %M KB peak" \
      "$build/tools/zulka-r206/zulka-r206" --conninfo "$server dbname=$database" --company 1 \
      --manifest "$manifest" --pdf "$out/r206.pdf" --timings 2>&1 >/dev/null | grep zulka-r206
  done
done
