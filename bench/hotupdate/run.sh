#!/usr/bin/env bash
# Hot-update speed and memory, side by side with curl and md5sum on the same files.
#   bench/hotupdate/run.sh [BUILD_DIR] [ROUNDS]   (default: build/default, built with the default preset; 5 rounds)
#   KETTA_BENCH_CPUS=LIST   the cores every process here is pinned to (taskset -c; default: the last six)
# Three revisions (each with the demo's three modules) are served by ketta-store: 40 files of
# 2 MiB, 1000 files of 64 KiB, and one 512 MiB data file. For each:
#   cold: ketta-boot --unpaced with an empty cache  vs  one curl process fetching the same URLs in
#         the same order (the boot fetches one file at a time), then md5sum -c against the manifest;
#         for information also curl --parallel (4 at a time) + 4 md5sum -c: what one at a time costs
#   warm: ketta-boot --unpaced with everything cached  vs  the same first two requests (one curl)
#         + md5sum -c of the cache split over as many processes as the boot has digest workers
# It prints every ratio (ours / peer, below 1 is faster), the peak memory of each cold update, the
# frames a paced (60 fps) cold run spends, and ketta-store's own speed for a 256 MiB file against
# python3's http.server.
set -euo pipefail
if [ -z "${KETTA_BENCH_PINNED:-}" ]; then
  n=$(nproc)
  cpus=${KETTA_BENCH_CPUS:-$((n > 6 ? n - 6 : 0))-$((n - 1))}
  KETTA_BENCH_PINNED=$cpus exec taskset -c "$cpus" "$0" "$@"
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
rounds=${2:-5}
bin=$build/bin
demo=$build/demo
command -v /usr/bin/time >/dev/null || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
store_pid='' python_pid=''
trap 'kill $store_pid $python_pid 2>/dev/null || true; rm -rf "$work"' EXIT

# The boot's digest workers: at most 4, fewer on a machine with fewer cores (all of its
# cores, whatever it is pinned to) or for fewer files.
cores_all=$(getconf _NPROCESSORS_ONLN)
modules=(KettaBattleLib.dll.bytes Ketta.dll.bytes Ketta.IAP.TovraIap5.dll.bytes)
module_bytes=$(cd "$demo/store/hotupdate_120_/2" && cat "${modules[@]}" | wc -c)

# revision REV COUNT BYTES: COUNT random data files of BYTES each beside the modules, a
# build-code document and a package pointing at it, and the peers' lists.
declare -A files_of workers_of
revision() {
  local rev=$1 count=$2 bytes=$3 dir=$work/store/hotupdate_120_/$1
  mkdir -p "$dir"
  for m in "${modules[@]}"; do cp "$demo/store/hotupdate_120_/2/$m" "$dir/"; done
  head -c $((count * bytes)) /dev/urandom | (cd "$dir" && split -b "$bytes" -d -a 4 --additional-suffix=.bin - data_)
  (cd "$dir" && for f in "${modules[@]}" data_*.bin; do echo "$f;$(md5sum "$f" | cut -c1-32)"; done) >"$dir/manifest.txt"
  echo "{\"entries\":[{\"buildCode\":120,\"releaseStep\":\"LIVE\",\"dataVersion\":1,\"dllRevision\":$rev,\"dllBuildCode\":0}]}" \
    >"$work/store/buildcode_$rev.json"
  cp -r "$demo/package" "$work/package_$rev"
  echo "{\"buildCodeUrl\":\"${url}buildcode_$rev.json\",\"hotupdateBaseUrl\":\"${url}hotupdate_120_/\",\"buildCode\":120,\"embeddedDllRevision\":1}" \
    >"$work/package_$rev/HotUpdate/bootconfig.json"
  # The two documents the boot asks for first, then every file in manifest order.
  printf 'url = "%s"\noutput = "/dev/null"\nurl = "%s"\noutput = "manifest.txt"\n' \
    "${url}buildcode_$rev.json" "${url}hotupdate_120_/$rev/manifest.txt" >"$work/docs_$rev.curl"
  cp "$work/docs_$rev.curl" "$work/all_$rev.curl"
  cut -d';' -f1 "$dir/manifest.txt" | while read -r f; do
    printf 'url = "%s"\noutput = "%s"\n' "${url}hotupdate_120_/$rev/$f" "$f"
  done >>"$work/all_$rev.curl"
  awk -F';' '{print $2 "  " $1}' "$dir/manifest.txt" >"$work/md5_$rev"
  local files=$((count + ${#modules[@]}))
  files_of[$rev]=$files
  local workers=$((cores_all < 4 ? cores_all : 4))
  workers=$((workers < files ? workers : files))
  # md5sum -c lists: 4 parts for the parallel peer, one per digest worker for the warm one.
  split -n r/4 "$work/md5_$rev" "$work/md5_$rev.four."
  split -n r/$workers "$work/md5_$rev" "$work/md5_$rev.warm."
  workers_of[$rev]=$workers
}

mkdir -p "$work/store"
"$bin/ketta-store" --root "$work/store" --port 0 --log "$work/requests.log" >"$work/store.out" &
store_pid=$!
for _ in $(seq 50); do grep -q listening "$work/store.out" 2>/dev/null && break; sleep 0.1; done
url=$(sed -n 's/^ketta-store listening on //p' "$work/store.out")
revision 2 40 $((2 * 1024 * 1024))
revision 4 1000 $((64 * 1024))
revision 3 1 $((512 * 1024 * 1024))
cases=(2 4 3)
declare -A label=([2]="40 x 2 MiB" [4]="1000 x 64 KiB" [3]="1 x 512 MiB")
# One large file is one digest at a time on either side: its figures are for information.
declare -A aim=([2]="(aim <= 0.80)" [4]="(aim <= 0.80)" [3]="(information)")

head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/store/served.bin"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/store" 0 >"$work/python.out" 2>/dev/null &
python_pid=$!
for _ in $(seq 50); do grep -q "port" "$work/python.out" 2>/dev/null && break; sleep 0.1; done
python_url="http://127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/python.out")/"

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc -l; }
boot() {  # boot PACKAGE DATA_DIR EXTRA_ARGS... ; prints nothing, leaves the report in $work/report.json
  local package=$1 data=$2; shift 2
  /usr/bin/time -f "%M" -o "$work/rss" "$bin/ketta-boot" --package "$package" --data "$data" \
    --report "$work/report.json" --max-seconds 100000 "$@" >/dev/null
}
end_of_report() { python3 -c "import json;print(json.load(open('$work/report.json'))['end'])"; }
# md5sum_parts DIR LIST...: md5sum -c of each list at once, one process each, in DIR; fails when any fails.
md5sum_parts() {
  local dir=$1 pids=() pid; shift
  for part in "$@"; do (cd "$dir" && md5sum -c --quiet "$part") & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid"; done
}
fresh() { rm -rf "$1" && mkdir "$1"; }

# Each round runs every pair back to back (ours, then its peers), so a machine whose load
# changes shows as spread across the rounds, not as a false ratio.
declare -A cold_r par_r warm_r colds seqs pars warms warm_peers rss ends
store_r=() store_speeds=() python_speeds=()
for _ in $(seq "$rounds"); do
  for rev in "${cases[@]}"; do
    # Cold update through ketta-boot; then one curl process over the same URLs + md5sum -c.
    fresh "$work/cold_$rev"
    t0=$(now); boot "$work/package_$rev" "$work/cold_$rev" --unpaced; t1=$(now)
    cold=$(seconds "$t0" "$t1")
    rss[$rev]="${rss[$rev]:-} $(cat "$work/rss")" ends[$rev]=$(end_of_report)
    fresh "$work/peer"
    t0=$(now); (cd "$work/peer" && curl -sf -K "$work/all_$rev.curl" && md5sum -c --quiet "$work/md5_$rev"); t1=$(now)
    seq_peer=$(seconds "$t0" "$t1")
    fresh "$work/peer"
    t0=$(now)
    # (curl prints its parallel progress meter despite -s; only its errors are shown)
    (cd "$work/peer" && curl -sf --parallel --parallel-max 4 -K "$work/all_$rev.curl" >/dev/null 2>"$work/curl.err") ||
      { cat "$work/curl.err" >&2; exit 1; }
    md5sum_parts "$work/peer" "$work/md5_$rev.four."*
    t1=$(now)
    par_peer=$(seconds "$t0" "$t1")
    rm -rf "$work/peer"

    # Warm start: everything cached; the peer makes the same two requests and checks the cache.
    t0=$(now); boot "$work/package_$rev" "$work/cold_$rev" --unpaced; t1=$(now)
    warm=$(seconds "$t0" "$t1")
    fresh "$work/peer"
    t0=$(now)
    (cd "$work/peer" && curl -sf -K "$work/docs_$rev.curl")
    md5sum_parts "$work/cold_$rev/hotupdate/$rev" "$work/md5_$rev.warm."*
    t1=$(now)
    warm_peer=$(seconds "$t0" "$t1")

    colds[$rev]+=" $cold" seqs[$rev]+=" $seq_peer" pars[$rev]+=" $par_peer" warms[$rev]+=" $warm" warm_peers[$rev]+=" $warm_peer"
    cold_r[$rev]+=" $(echo "$cold / $seq_peer" | bc -l)" par_r[$rev]+=" $(echo "$cold / $par_peer" | bc -l)"
    warm_r[$rev]+=" $(echo "$warm / $warm_peer" | bc -l)"
  done

  # ketta-store alone, then python3's http.server, on the same 256 MiB file.
  ours=$(curl -sf -o /dev/null -w '%{time_total} %{speed_download}' "${url}served.bin")
  theirs=$(curl -sf -o /dev/null -w '%{time_total} %{speed_download}' "${python_url}served.bin")
  store_r+=("$(echo "${ours% *} / ${theirs% *}" | bc -l)")
  store_speeds+=("$(echo "${ours#* } / 1000000000" | bc -l)") python_speeds+=("$(echo "${theirs#* } / 1000000000" | bc -l)")
done
# "median [lowest .. highest]" of the numbers given.
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%6.3f [%.3f .. %.3f]", m, v[1], v[NR]}'; }
most() { printf '%s\n' "$@" | sort -g | tail -1; }

# Paced at 60 frames a second: frames against requests.
fresh "$work/paced"
before=$(wc -l <"$work/requests.log")
boot "$work/package_2" "$work/paced" --fps 60
requests=$(($(wc -l <"$work/requests.log") - before))
frames=$(python3 -c "import json;print(json.load(open('$work/report.json'))['frames'])")

echo "$(nproc) cores pinned ($KETTA_BENCH_PINNED) of $cores_all, load average $(cut -d' ' -f1-3 /proc/loadavg), $rounds rounds (median [lowest .. highest])"
for rev in "${cases[@]}"; do
  # shellcheck disable=SC2086 # the lists are words on purpose
  {
    echo "${label[$rev]} (${files_of[$rev]} files; the boot ends \"${ends[$rev]}\")"
    printf '  cold update %s s  curl in order + md5sum -c %s s  ratio %s %s\n' \
      "$(spread ${colds[$rev]})" "$(spread ${seqs[$rev]})" "$(spread ${cold_r[$rev]})" "${aim[$rev]}"
    printf '              curl --parallel 4 + 4 md5sum -c %s s  ratio %s (information)\n' \
      "$(spread ${pars[$rev]})" "$(spread ${par_r[$rev]})"
    printf '  warm start  %s s  curl of the two documents + %d md5sum -c %s s  ratio %s %s\n' \
      "$(spread ${warms[$rev]})" "${workers_of[$rev]}" "$(spread ${warm_peers[$rev]})" "$(spread ${warm_r[$rev]})" "${aim[$rev]}"
    printf '  peak memory of a cold update %d KiB\n' "$(most ${rss[$rev]})"
  }
done
# shellcheck disable=SC2086
{
  low=$(for rev in "${cases[@]}"; do most ${rss[$rev]}; done | sort -g | head -1)
  high=$(for rev in "${cases[@]}"; do most ${rss[$rev]}; done | sort -g | tail -1)
}
printf 'peak memory   %d .. %d KiB over the three revisions (aim: flat, at most module bytes %d KiB + 64 MiB = %d KiB)\n' \
  "$low" "$high" $((module_bytes / 1024)) $((module_bytes / 1024 + 65536))
printf 'paced 60 fps  %d frames for %d requests (aim: one frame per request plus a small constant)\n' "$frames" "$requests"
printf 'ketta-store   256 MiB to curl -o /dev/null: %s GB/s (aim >= 1.5); python3 -m http.server %s GB/s; time ratio %s\n' \
  "$(spread "${store_speeds[@]}")" "$(spread "${python_speeds[@]}")" "$(spread "${store_r[@]}")"
