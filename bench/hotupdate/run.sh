#!/usr/bin/env bash
# Hot-update speed and memory, side by side with curl and md5sum on the same files.
#   bench/hotupdate/run.sh [BUILD_DIR] [ROUNDS]   (default: build/default, built with the default preset; 5 rounds)
# A revision of 40 files of 2 MiB (plus the demo's three modules) is served by ketta-store;
#   cold: ketta-boot --unpaced with an empty cache   vs  curl fetching the files one by one + md5sum
#   warm: ketta-boot --unpaced with everything cached vs  the same first two requests with curl + md5sum over the cached files
# It prints both ratios, the cold run's peak memory, the frames a paced (60 fps) cold run spends,
# and the peak memory of a cold update to a revision holding one 512 MiB data file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
rounds=${2:-5}
bin=$build/bin
demo=$build/demo
command -v /usr/bin/time >/dev/null || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill "$store_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

files=40
rev=$work/store/hotupdate_120_/2
mkdir -p "$rev"
cp "$demo/store/buildcode.json" "$work/store/"
for m in KettaBattleLib Ketta Ketta.IAP.TovraIap5; do cp "$demo/store/hotupdate_120_/2/$m.dll.bytes" "$rev/"; done
for i in $(seq -w 1 $files); do head -c $((2 * 1024 * 1024)) /dev/urandom >"$rev/data_$i.bin"; done
(
  cd "$rev"
  for f in KettaBattleLib.dll.bytes Ketta.dll.bytes Ketta.IAP.TovraIap5.dll.bytes data_*.bin; do
    echo "$f;$(md5sum "$f" | cut -c1-32)"
  done
) >"$rev/manifest.txt"
module_bytes=$(cat "$rev"/*.dll.bytes | wc -c)

"$bin/ketta-store" --root "$work/store" --port 0 --log "$work/requests.log" >"$work/store.out" &
store_pid=$!
for _ in $(seq 50); do grep -q listening "$work/store.out" 2>/dev/null && break; sleep 0.1; done
url=$(sed -n 's/^ketta-store listening on //p' "$work/store.out")
cp -r "$demo/package" "$work/package"
echo "{\"buildCodeUrl\":\"${url}buildcode.json\",\"hotupdateBaseUrl\":\"${url}hotupdate_120_/\",\"buildCode\":120,\"embeddedDllRevision\":1}" \
  >"$work/package/HotUpdate/bootconfig.json"

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc -l; }
boot() {  # boot DATA_DIR EXTRA_ARGS... ; prints nothing, leaves the report in $work/report.json
  local data=$1; shift
  /usr/bin/time -f "%M" -o "$work/rss" "$bin/ketta-boot" --package "$work/package" --data "$data" \
    --report "$work/report.json" --max-seconds 100000 "$@" >/dev/null
}

# Each round runs the boot and its peer back to back (cold A, B, then warm A, B), so a
# machine whose load changes shows as spread across the rounds, not as a false ratio.
peer_fetch() {  # the build-code document and the manifest, as the boot asks for them first
  curl -s -o /dev/null "${url}buildcode.json"
  curl -s -o "$work/curl/manifest.txt" "${url}hotupdate_120_/2/manifest.txt"
}
cold_ratios=() warm_ratios=() colds=() peer_colds=() warms=() peer_warms=()
for _ in $(seq "$rounds"); do
  # Cold update through ketta-boot.
  rm -rf "$work/cold" && mkdir "$work/cold"
  t0=$(now); boot "$work/cold" --unpaced; t1=$(now)
  cold=$(seconds "$t0" "$t1"); cold_rss_kb=$(cat "$work/rss")

  # The same files with curl, one after another, then md5sum.
  rm -rf "$work/curl" && mkdir "$work/curl"
  t0=$(now)
  peer_fetch
  cut -d';' -f1 "$rev/manifest.txt" | while read -r f; do curl -s -o "$work/curl/$f" "${url}hotupdate_120_/2/$f"; done
  md5sum "$work"/curl/*.bin "$work"/curl/*.dll.bytes >/dev/null
  t1=$(now)
  peer_cold=$(seconds "$t0" "$t1")

  # Warm start: everything cached; the peer makes the same two requests and digests the cached files.
  t0=$(now); boot "$work/cold" --unpaced; t1=$(now)
  warm=$(seconds "$t0" "$t1")
  t0=$(now); peer_fetch; md5sum "$work"/cold/hotupdate/2/* >/dev/null; t1=$(now)
  peer_warm=$(seconds "$t0" "$t1")

  colds+=("$cold") peer_colds+=("$peer_cold") warms+=("$warm") peer_warms+=("$peer_warm")
  cold_ratios+=("$(echo "$cold / $peer_cold" | bc -l)") warm_ratios+=("$(echo "$warm / $peer_warm" | bc -l)")
done
# "median [lowest .. highest]" of the numbers given.
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%6.3f [%.3f .. %.3f]", m, v[1], v[NR]}'; }

# Paced at 60 frames a second: frames against requests.
rm -rf "$work/paced" && mkdir "$work/paced"
before=$(wc -l <"$work/requests.log")
boot "$work/paced" --fps 60
requests=$(( $(wc -l <"$work/requests.log") - before ))
frames=$(python3 -c "import json;print(json.load(open('$work/report.json'))['frames'])")

# One 512 MiB data file: it streams to disk, so memory should not grow with it.
big=$work/store/hotupdate_120_/3
mkdir -p "$big"
for m in KettaBattleLib Ketta Ketta.IAP.TovraIap5; do cp "$rev/$m.dll.bytes" "$big/"; done
head -c $((512 * 1024 * 1024)) /dev/urandom >"$big/big_data.bin"
(
  cd "$big"
  for f in KettaBattleLib.dll.bytes Ketta.dll.bytes Ketta.IAP.TovraIap5.dll.bytes big_data.bin; do
    echo "$f;$(md5sum "$f" | cut -c1-32)"
  done
) >"$big/manifest.txt"
echo '{"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":1,"dllRevision":3,"dllBuildCode":0}]}' \
  >"$work/store/big.json"
cp -r "$work/package" "$work/bigpackage"
sed "s/buildcode.json/big.json/" "$work/package/HotUpdate/bootconfig.json" >"$work/bigpackage/HotUpdate/bootconfig.json"
mkdir "$work/big"
/usr/bin/time -f "%M" -o "$work/rss" "$bin/ketta-boot" --package "$work/bigpackage" --data "$work/big" \
  --report "$work/report.json" --max-seconds 100000 --unpaced >/dev/null
big_rss_kb=$(cat "$work/rss")
big_end=$(python3 -c "import json;print(json.load(open('$work/report.json'))['end'])")
rm -rf "$big" "$work/big"

echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $rounds rounds (median [lowest .. highest])"
printf 'cold update   %s s   curl+md5sum %s s   ratio %s (aim <= 0.70)\n' "$(spread "${colds[@]}")" "$(spread "${peer_colds[@]}")" "$(spread "${cold_ratios[@]}")"
printf 'warm start    %s s   curl+md5sum %s s   ratio %s (aim <= 1.00)\n' "$(spread "${warms[@]}")" "$(spread "${peer_warms[@]}")" "$(spread "${warm_ratios[@]}")"
printf 'peak memory   %6d KiB  module bytes %d KiB + 64 MiB = %d KiB (aim: at most that)\n' \
  "$cold_rss_kb" $((module_bytes / 1024)) $((module_bytes / 1024 + 65536))
printf 'paced 60 fps  %d frames for %d requests (aim: one frame per request plus a small constant)\n' "$frames" "$requests"
printf 'big revision  %6d KiB  peak for one 512 MiB data file (%s); module bytes %d KiB + 64 MiB = %d KiB (aim: at most that)\n' \
  "$big_rss_kb" "$big_end" $((module_bytes / 1024)) $((module_bytes / 1024 + 65536))
