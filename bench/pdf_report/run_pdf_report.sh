#!/usr/bin/env bash
# Fetches debtors reports from a scaled local backend and times them with bench_pdf_report:
# the report nearest to 20 pages and the largest one.
# Usage: bench/pdf_report/run_pdf_report.sh [scale] [runs]     (defaults: 10, 5)
# Uses a data folder of its own, so the test data stays as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VEXO_BUILD_DIR:-$root/build}"
scale="${1:-10}"
runs="${2:-5}"
export VEXO_DATA_DIR="${VEXO_BENCH_DATA_DIR:-$build/bench-pdf-data}"
export VEXO_BACKEND_SCALE="$scale"
settings=$("$root/scripts/backend" start)
eval "$settings"
trap '"$root/scripts/backend" stop >/dev/null 2>&1 || true' EXIT

work="$build/bench-pdf-report"
mkdir -p "$work"
near20="" near20_gap=1000000 largest="" largest_size=0
for route in nordeste mineiro paulista; do
    for rca in 1 2 3 4 5 6 7 8; do
        answer="$work/$route-$rca.b64"
        curl -sf -H "Authorization: Bearer $VEXO_GATEWAY_TOKEN" \
            "${VEXO_REPORT_BASE_URL}$route/rel8050?RCA=$rca" -o "$answer" || continue
        pages=$(base64 -d "$answer" | pdfinfo - 2>/dev/null | awk '/^Pages:/ {print $2}')
        [ -n "$pages" ] || continue
        size=$(stat -c %s "$answer")
        gap=$(( pages > 20 ? pages - 20 : 20 - pages ))
        if [ "$gap" -lt "$near20_gap" ]; then near20_gap=$gap; near20=$answer; fi
        if [ "$size" -gt "$largest_size" ]; then largest_size=$size; largest=$answer; fi
    done
done
[ -n "$near20" ] || { echo "no report could be fetched" >&2; exit 1; }
for answer in "$near20" "$largest"; do
    echo "== $(basename "$answer" .b64) (scale $scale)"
    "$build/bench/pdf_report/bench_pdf_report" "$answer" "$runs"
done
