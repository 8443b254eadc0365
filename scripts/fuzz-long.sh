#!/usr/bin/env bash
# Coverage-guided fuzzing of the asset checks with libFuzzer: for each kind
# (image, font, module, sound) the target of tests/fuzz, "the check accepts
# the bytes, so loading them (and for music a minute of playing, for fonts
# every text of the game at its size, drawn) raises no sanitizer report", on
# SDL, SDL_mixer, libmikmod, FreeType, giflib and libjpeg built with clang's
# AddressSanitizer and libFuzzer's coverage (scripts/build-libs.sh asan with
# ZQV_ASAN_CC=clang) and on the project's own image and text layer, seeded
# with the game's own assets and the campaign's structural cases of them.
# The kinds run side by side. Then Debian's SDL_image and SDL_ttf, which
# cannot be rebuilt here, load the inputs of the image and font corpora that
# pass the checks under valgrind (the gcc build's zqv_fuzz_<kind>_files).
#   scripts/fuzz-long.sh SECONDS [KIND...]   each kind for SECONDS, its corpus
#                                            kept and grown in FUZZ_CORPUS
#   scripts/fuzz-long.sh --runs N [KIND...]  N inputs a kind from the seeds
#                                            alone, seed 1 (./test.sh's run;
#                                            valgrind over the seeds)
# FUZZ_BUILD (build-fuzz, configured here with clang), FUZZ_PLAIN (build: the
# gcc build whose runners valgrind runs), FUZZ_CORPUS (FUZZ_BUILD/corpus),
# FUZZ_OUT (FUZZ_BUILD/fuzz-long: logs and findings), FUZZ_VALGRIND=0 leaves
# valgrind out, FUZZ_ASAN_LIBS=0 runs on the machine's libraries. A finding
# (crash, sanitizer report, leak, timeout, out of memory) is kept in
# FUZZ_OUT/findings/KIND; keep it as a fixture in tests/fuzz/crashes/KIND.
# Exits 1 on any finding, 77 where clang's libFuzzer is missing.
set -Eeuo pipefail
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh

usage() { echo "usage: scripts/fuzz-long.sh SECONDS|--runs N [image|font|module|sound...]" >&2; exit 2; }
seconds='' runs=''
case ${1:-} in
  --runs) runs=${2:-}; shift 2 || usage ;;
  [0-9]*) seconds=$1; shift ;;
  *) usage ;;
esac
[[ ${seconds}${runs} =~ ^[0-9]+$ ]] || usage
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(image font module sound)
declare -A folder=([image]=images [font]=font [module]=music [sound]=sounds)
# Inputs a kind in a run of --runs N, in tenths of N: by how slow each input
# is (a font is drawn in every text, a module played for a minute).
declare -A tenths=([image]=200 [font]=2 [module]=2 [sound]=400)
for kind in "${kinds[@]}"; do [ -n "${folder[$kind]:-}" ] || usage; done

cxx=${FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null || [ ! -f "$("$cxx" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzz-long: no $cxx with libFuzzer here (clang and libclang-rt-dev); skipped"
  exit "$skip_status"
fi

fuzz=${FUZZ_BUILD:-build-fuzz}
if [ ! -f "$fuzz/CMakeCache.txt" ]; then
  CC=${cxx/++/} CXX=$cxx cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_SANITIZE=ON \
    -DZQV_BUILD_FUZZ=ON -DZQV_BUILD_TESTS=OFF -DZQV_BUILD_BENCH=OFF >/dev/null
fi
targets=()
for kind in "${kinds[@]}"; do targets+=("zqv_fuzz_$kind"); done
cmake --build "$fuzz" -j"$ZQV_JOBS" --target "${targets[@]}" zqv_run >/dev/null

env_libs=()
where="the machine's libraries"
if [ "${FUZZ_ASAN_LIBS:-1}" = 1 ]; then
  status=0
  libs=$(ZQV_ASAN_CC=${cxx/++/} scripts/build-libs.sh asan | tail -1) || status=$?
  if [ "$status" -eq 0 ]; then
    # The libraries need clang's runtime first of all, before libstdc++.
    env_libs=(LD_LIBRARY_PATH="$libs" LD_PRELOAD="$libs/libclang_rt.asan-x86_64.so")
    where="instrumented SDL, SDL_mixer, libmikmod, FreeType, giflib and libjpeg"
  else
    echo "fuzz-long: the instrumented libraries could not be built (status $status): that run is skipped, the machine's libraries taken"
  fi
fi

out=${FUZZ_OUT:-$fuzz/fuzz-long}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
run=$(cd "$fuzz/run" && pwd)
if [ -n "$runs" ]; then
  corpus=$out/corpus
  rm -rf "$corpus"
else
  corpus=${FUZZ_CORPUS:-$fuzz/corpus}
fi
mkdir -p "$corpus"
corpus=$(cd "$corpus" && pwd)
echo "fuzz-long: ${kinds[*]}, ${seconds:+$seconds s each}${runs:+$runs runs (scaled a kind), seed 1}, on $where and the own layer"

# Seeds beside the game's files: the campaign's structural cases of each
# file (scripts/fuzz_assets.py), a step from a field the checks guard.
seeds=$out/seeds
PYTHONDONTWRITEBYTECODE=1 python3 - "$run" "$seeds" <<'EOF'
import os, sys
sys.path.insert(0, "scripts")
import fuzz_assets
run, seeds = sys.argv[1:]
runner = {"gif": "image", "jpg": "image", "ttf": "font", "xm": "module", "wav": "sound"}
for asset in fuzz_assets.ASSETS:
    with open(os.path.join(run, asset), "rb") as f:
        data = f.read()
    kind = fuzz_assets.kind(asset)
    os.makedirs(os.path.join(seeds, runner[kind]), exist_ok=True)
    for name, broken in fuzz_assets.STRUCTURAL[kind](data).items():
        if broken is not None:
            with open(os.path.join(seeds, runner[kind], os.path.basename(asset) + "." + name), "wb") as f:
                f.write(broken)
EOF

# One kind: libFuzzer over its corpus, the game's files of its kind and the
# structural seeds.
fuzz_kind() {
  local kind=$1 limit
  mkdir -p "$corpus/$kind" "$out/findings/$kind"
  if [ -n "$runs" ]; then
    limit=(-runs=$((runs * ${tenths[$kind]} / 10)) -seed=1)
  else
    limit=(-max_total_time="$seconds")
  fi
  # Leaks the libraries have on broken files are told as the campaign
  # tells them; whole stacks, so that a leak names its caller.
  env "${env_libs[@]}" ASAN_OPTIONS=fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/replay/hostile_lsan.supp" \
    "$fuzz/tests/fuzz/zqv_fuzz_$kind" "${limit[@]}" -timeout=120 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$kind/" \
    "$corpus/$kind" "$run/${folder[$kind]}" "$seeds/$kind" >"$out/$kind.log" 2>&1
}

pids=()
for kind in "${kinds[@]}"; do
  fuzz_kind "$kind" &
  pids+=($!)
done
failed=0
for i in "${!kinds[@]}"; do
  kind=${kinds[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  # A slow input (libFuzzer's slow-unit-*, over 10 s on a loaded machine)
  # is no finding; a hang is one past -timeout.
  found=$(find "$out/findings/$kind" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  stats=$(awk '/^stat::number_of_executed_units:/ { e = $2 } /^stat::average_exec_per_sec:/ { s = $2 }
    END { printf "%d inputs, %d a second", e, s }' "$out/$kind.log")
  echo "fuzz-long: $kind: $stats, corpus $(find "$corpus/$kind" -type f | wc -l) files, status $status, $found found"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=$((failed + 1))
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$out/$kind.log" | head -5 || true
    echo "fuzz-long: $kind: the log is $out/$kind.log; the inputs, $out/findings/$kind"
  fi
done

# Debian's SDL_image and SDL_ttf under valgrind, on the inputs that pass the
# checks (the runners check first, as the game does).
if [ "${FUZZ_VALGRIND:-1}" = 1 ]; then
  plain=${FUZZ_PLAIN:-build}
  if ! command -v valgrind >/dev/null; then
    echo "fuzz-long: no valgrind here; Debian's SDL_image and SDL_ttf left out"
  else
    if [ ! -f "$plain/CMakeCache.txt" ]; then
      cmake -S . -B "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=ON >/dev/null
    fi
    for kind in "${kinds[@]}"; do
      case $kind in image | font) ;; *) continue ;; esac
      cmake --build "$plain" -j"$ZQV_JOBS" --target "zqv_fuzz_$kind" >/dev/null
      # The corpus cut to the inputs that each reach code no other does.
      mkdir -p "$out/valgrind/$kind"
      if [ -n "$runs" ]; then
        cp "$run/${folder[$kind]}"/* "$out/valgrind/$kind/"
      else
        env "${env_libs[@]}" ASAN_OPTIONS=detect_leaks=0 "$fuzz/tests/fuzz/zqv_fuzz_$kind" -merge=1 \
          "$out/valgrind/$kind" "$corpus/$kind" "$run/${folder[$kind]}" "$seeds/$kind" >"$out/$kind-merge.log" 2>&1
      fi
      count=$(find "$out/valgrind/$kind" -type f | wc -l)
      # One valgrind a file, its log beside it: an error names its input.
      status=0
      find "$out/valgrind/$kind" -type f -print0 |
        xargs -0 -P "$ZQV_JOBS" -I{} env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
          valgrind -q --error-exitcode=99 --leak-check=no --log-file={}.valgrind \
          "$plain/tests/fuzz/zqv_fuzz_${kind}_files" {} >/dev/null || status=$?
      errors=$(find "$out/valgrind/$kind" -name '*.valgrind' -size +0 | wc -l)
      echo "fuzz-long: $kind under valgrind on Debian's libraries: $count inputs, $errors with errors"
      if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ]; then
        failed=$((failed + 1))
        find "$out/valgrind/$kind" -name '*.valgrind' -size +0 | head -5 | sed 's/^/fuzz-long: valgrind found errors: /'

      fi
    done
  fi
fi
echo "fuzz-long: $((${#kinds[@]} - failed > 0 ? ${#kinds[@]} - failed : 0)) kinds clean, $failed with findings"
[ "$failed" -eq 0 ]
