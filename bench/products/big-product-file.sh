#!/usr/bin/env bash
# The real program, unattended, against the sample shop on loopback, with one product file of
# about N MB waiting in Products/ when it starts: how long until the first product line's answer
# is in the daily log (the first request is sent just before), how long until 100,000 lines were
# answered (five steps of the file taken and sent), and the program's peak resident memory (VmHWM)
# by then. The file is taken a step at a time as its lines are sent, so it stays in Products/ until
# its last step.
# Usage: bench/products/big-product-file.sh [MB] [line|batch]   (default 100 MB, line by line;
# after building the default preset)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/products/real-program.sh
megabytes="${1:-100}"
sending="${2:-line}"
folder="$(mktemp -d)"
trap 'stop_real_program; rm -rf "$folder"' EXIT

start_sample_shop "$folder/shop.out"
prepare_program_folder "$folder/program" "$sending"
# Written aside and moved in whole.
write_product_file $((megabytes * 1024 * 1024)) "$folder/P.tmp"
mv "$folder/P.tmp" "$folder/program/Products/P_20240101_0000.ecom"
lines="$(wc -l <"$folder/program/Products/P_20240101_0000.ecom")"

start="$(date +%s.%N)"
QT_QPA_PLATFORM=offscreen "$folder/program/NorvanECommerce" >/dev/null 2>&1 &
program_pid=$!
log="$folder/program/Logs/$(date +%F).log"
first=""
until [ -e "$log" ] && [ "$(grep -c 'products/unattended mLogs: ---Product not found' "$log")" -ge 100000 ]; do
  if [ -z "$first" ] && grep -q "products/unattended mLogs: ---Product not found" "$log" 2>/dev/null; then
    first="$(date +%s.%N)"
  fi
  kill -0 "$program_pid" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
  sleep 0.2
done
answered="$(date +%s.%N)"
peak="$(awk '/VmHWM/ {print $2}' "/proc/$program_pid/status")"
[ -z "$first" ] && first="$answered"
printf '%s lines (%s MB), %s: first answer logged after %.1f s, 100,000 lines answered after %.1f s, peak memory %d MB; load average %s\n' \
  "$lines" "$megabytes" "$sending" "$(echo "$first - $start" | bc)" "$(echo "$answered - $start" | bc)" \
  "$((peak / 1024))" "$(cut -d' ' -f1-3 /proc/loadavg)"
