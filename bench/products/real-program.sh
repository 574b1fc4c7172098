# Sourced by the benchmarks that run the real program, unattended, against the sample-shop program
# on loopback (after building the default preset). Sets build, shop_pid, program_pid and base_url;
# the caller's trap stops both processes with stop_real_program.
build=build/default
shop_pid=""
program_pid=""

stop_real_program() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$shop_pid" ] && kill "$shop_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}

# Starts the sample shop with its seed; its answer line goes to the file given.
start_sample_shop() {  # out
  "$build/tools/sample-shop/sample-shop" --port 0 --data tools/sample-shop/seed.json >"$1" &
  shop_pid=$!
  until grep -q "listening on" "$1" 2>/dev/null; do sleep 0.1; done
  base_url="$(sed -n 's/^listening on //p' "$1")"
}

# A program folder with the program (NORVAN_PROGRAM, or this build's) and settings for the shop,
# the unattended mode on, sending line by line or in batches.
prepare_program_folder() {  # folder line|batch
  mkdir -p "$1/Products"
  cp "${NORVAN_PROGRAM:-$build/src/app/NorvanECommerce}" "$1/NorvanECommerce"
  "$build/tools/settings-tool/norvan-settings" --folder "$1" --ecom-url "$base_url" \
    --user ck_4f1c2d0b8e7a6950c3b2a1d0e9f8a7b6c5d4e3f2 \
    --password cs_9a8b7c6d5e4f30211f2e3d4c5b6a79881a2b3c4d --consumer-keys 1 \
    --product-res products/ --order-res orders/ --item-title line_items \
    --status-from processing --status-to completed --automatic 1 --sleep 60 --interval 5 \
    --batch "$([ "$2" = batch ] && echo 1 || echo 0)" \
    --order-fields "id;total;" --item-fields "sku;quantity;" >/dev/null
}

# A product file of about the given bytes: lines of about 36 bytes, CR LF, each SKU once, none of
# them in the shop's catalogue.
write_product_file() {  # bytes out
  awk -v bytes="$1" 'BEGIN {
    for (i = 0; written < bytes; ++i) {
      line = sprintf("BIG-%08d;%d;1;0.5;%d;;0\r", i, i % 50, 1000 + i % 9000)
      print line; written += length(line) + 1 } }' >"$2"
}
