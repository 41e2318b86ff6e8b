#!/usr/bin/env bash
# Times our JSONPath evaluator (jsonpath-time) against the npm package jsonpath-rfc9535 on
# the same 100,000-row document and expressions, and prints the ratio npm / ours.
# Usage: bench/core_kit/jsonpath_vs_npm.sh [build dir] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-20}
ours=$build/bench/core_kit/jsonpath-time
modules=$build/npm/node_modules
[ -x "$ours" ] || { echo "build jsonpath-time first ($ours missing)" >&2; exit 1; }
[ -d "$modules/jsonpath-rfc9535" ] || { echo "run scripts/setup first (npm package missing)" >&2; exit 1; }

doc=$(mktemp --suffix=.json)
trap 'rm -f "$doc"' EXIT
node -e '
const rows = [];
for (let i = 0; i < 100000; ++i)
  rows.push({I_CODCLI: i, S_CLIENTE: "CLIENTE " + i, S_CIDADE: i % 2 ? "RECIFE" : "OLINDA",
             F_VALOR: (i % 1000) * 1.25, I_QTTITULOS: i % 7, D_VENCIMENTO: "2024-03-05"});
process.stdout.write(JSON.stringify(rows));' >"$doc"

printf '%-62s %8s %12s %12s %8s\n' expression matches ours_ms npm_ms npm/ours
for expr in '$[:].S_CLIENTE' \
            '$[?@.F_VALOR > 1000 && @.S_CIDADE == "RECIFE"].I_CODCLI' \
            '$[?match(@.S_CLIENTE, "CLIENTE 9.*")].I_CODCLI' \
            '$..I_QTTITULOS'; do
    read -r _ n1 _ t1 < <("$ours" "$doc" "$expr" "$runs")
    read -r _ n2 _ t2 < <(node "$here/jsonpath_time.mjs" "$modules" "$doc" "$expr" "$runs")
    [ "$n1" = "$n2" ] || { echo "match counts differ for $expr: ours $n1, npm $n2" >&2; exit 1; }
    awk -v e="$expr" -v n="$n1" -v a="$t1" -v b="$t2" \
        'BEGIN { printf "%-62s %8s %12.2f %12.2f %8.2f\n", e, n, a, b, b / a }'
done
