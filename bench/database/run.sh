#!/usr/bin/env bash
# The host database benchmark, on a private cluster of its own:
#   1. zulka-db generates the data set (timed with /usr/bin/time -v);
#   2. the R206 statement runs on manifest 1 (the big one) and, when there are others, on
#      manifest 2 (an everyday load), through the database layer; its plan is printed.
#   bench/database/run.sh [SIZES [SEED]]     default SIZES lots=100000,manifests=1,companies=1
# Build first: cmake --build build --target zulka-db r206_statement_bench
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZULKA_BUILD_DIR:-$root/build}
sizes=${1:-lots=100000,manifests=1,companies=1}
seed=${2:-1}

state=$(mktemp /tmp/zulka-bench.XXXXXX)
trap '"$root/tests/support/pgcluster" stop "$state"' EXIT
"$root/tests/support/pgcluster" start "$state" $$
# shellcheck disable=SC1090
source "$state"
server="host=$PGCLUSTER_HOST port=$PGCLUSTER_PORT user=$PGCLUSTER_USER"

echo "== zulka-db --generate $sizes --seed $seed"
/usr/bin/time -v "$build/tools/zulka-db/zulka-db" --server "$server" --database zulka_bench \
  create --generate "$sizes" --seed "$seed" 2>&1 | grep -E "ready in|Elapsed|Maximum resident|zulka-db:"

manifests=$(sed -n 's/.*manifests=\([0-9]*\).*/\1/p' <<<"$sizes")
companies=$(sed -n 's/.*companies=\([0-9]*\).*/\1/p' <<<"$sizes")
echo "== R206 statement, manifest 1 of company 1"
"$build/bench/database/r206_statement_bench" "$server dbname=zulka_bench" 1 1 5
if ((manifests > 1)); then
  echo "== R206 statement, manifest 2 of company $((companies > 1 ? 2 : 1))"
  "$build/bench/database/r206_statement_bench" "$server dbname=zulka_bench" $((companies > 1 ? 2 : 1)) 2 5
fi
