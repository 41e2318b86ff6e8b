#!/usr/bin/env bash
# Fetches the largest debtors report of a scaled local backend and times it with
# bench_pdf_report. Usage: bench/pdf_report/run_pdf_report.sh [scale] [runs]
# Uses its own data folder so the test data stays as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VEXO_BUILD_DIR:-$root/build}"
scale="${1:-8}"
runs="${2:-5}"
export VEXO_DATA_DIR="${VEXO_BENCH_DATA_DIR:-$build/bench-pdf-data}"
export VEXO_BACKEND_SCALE="$scale"
settings=$("$root/scripts/backend" start)
eval "$settings"
trap '"$root/scripts/backend" stop >/dev/null 2>&1 || true' EXIT
answer="$build/bench-pdf-report.b64"
best=0
for rca in 1 2 3 4 5 6 7 8; do
    curl -sf -H "Authorization: Bearer $VEXO_GATEWAY_TOKEN" \
        "${VEXO_REPORT_BASE_URL}nordeste/rel8050?RCA=$rca" -o "$answer.tmp" || continue
    size=$(stat -c %s "$answer.tmp")
    if [ "$size" -gt "$best" ]; then best=$size; mv "$answer.tmp" "$answer"; fi
done
echo "largest report answer: $best bytes (scale $scale)"
"$build/bench/pdf_report/bench_pdf_report" "$answer" "$runs"
