#!/usr/bin/env bash
# The real program, unattended, against the sample shop on loopback: the rate at which it takes
# and sends the lines of a product file of 10,000 lines and of one of about 100 MB, paired in each
# round. The large file is taken a step of 20,000 lines at a time, each step once the lines taken
# are sent. The rate is read from the daily log's own time stamps: from the run's BEGIN line
# (the first step is taken right after it) to the 10,000th answered line for the small file and to
# the 40,000th for the large one, so that each side's time holds as many lines taken as sent.
# Every line's SKU is unknown to the shop: each is one lookup (or one lookup a hundred lines in
# batches).
# Usage: bench/products/product-file-rate.sh [rounds] [line|batch] [MB]   (default 5, line, 100;
# after building the default preset). NORVAN_PROGRAM names another build of the program to time
# against the same sample shop.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/products/real-program.sh
rounds="${1:-5}"
sending="${2:-line}"
megabytes="${3:-100}"
work="$(mktemp -d)"
trap 'stop_real_program; rm -rf "$work"' EXIT

start_sample_shop "$work/shop.out"
write_product_file $((10000 * 36)) "$work/small.ecom"
write_product_file $((megabytes * 1024 * 1024)) "$work/large.ecom"

# Runs the program over a copy of the file until `last` lines were answered; prints lines a second
# from the run's start to the last answered line.
lines_a_second() {  # file last
  local folder="$work/program"
  rm -rf "$folder"
  prepare_program_folder "$folder" "$sending"
  cp "$1" "$folder/Products/P.tmp"
  mv "$folder/Products/P.tmp" "$folder/Products/P_20240101_0000.ecom"
  QT_QPA_PLATFORM=offscreen "$folder/NorvanECommerce" >/dev/null 2>&1 &
  program_pid=$!
  local log="$folder/Logs/$(date +%F).log"
  until [ -e "$log" ] && [ "$(grep -c 'mLogs: ---Product not found' "$log")" -ge "$2" ]; do
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
    sleep 0.5
  done
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  grep -E 'products/unattended mLogs: ---(BEGIN Update Product---|Product not found)' "$log" |
    awk -v last="$2" '
      function seconds(time) { split(time, t, ":"); return t[1] * 3600 + t[2] * 60 + t[3] }
      NR == 1 { from = seconds($2) }
      NR == last + 1 { to = seconds($2) }
      END { printf "%.0f\n", last / (to - from) }'
}

echo "sending $sending; small: 10,000 lines, large: $(wc -l <"$work/large.ecom") lines ($megabytes MB)"
small_rates=()
large_rates=()
ratios=()
for round in $(seq "$rounds"); do
  small="$(lines_a_second "$work/small.ecom" 10000)"
  large="$(lines_a_second "$work/large.ecom" 40000)"
  ratio="$(echo "scale=3; $large / $small" | bc)"
  small_rates+=("$small")
  large_rates+=("$large")
  ratios+=("$ratio")
  printf 'round %d: small file %s lines/s, large file %s lines/s, large/small %s; load average %s\n' \
    "$round" "$small" "$large" "$ratio" "$(cut -d' ' -f1-3 /proc/loadavg)"
done
summary() {  # name values...
  local name="$1"
  shift
  printf '%s\n' "$@" | sort -g | awk -v name="$name" '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%s: median %s (%s to %s)\n", name, m, v[1], v[NR] }'
}
summary "small file, lines/s" "${small_rates[@]}"
summary "large file, lines/s" "${large_rates[@]}"
summary "large/small (target at least 0.8)" "${ratios[@]}"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
