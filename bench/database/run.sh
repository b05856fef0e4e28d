#!/usr/bin/env bash
# The host database benchmark, on a private cluster of its own:
#   1. zulka-db generates one manifest of 100,000 boxes (timed with /usr/bin/time -v);
#   2. the R206 statement runs on it through the database layer, and its plan is printed.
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
echo "== R206 statement, company 1, manifest 1"
"$build/bench/database/r206_statement_bench" "$server dbname=zulka_bench" 1 1 5
