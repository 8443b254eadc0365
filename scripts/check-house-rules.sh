#!/usr/bin/env bash
# The rules of HACKING.md that a machine can check, over src, tools, tests
# and bench: no cppcheck warning, no difference from .clang-format, no
# `extern` in a .cpp, no #if for machines outside src/platform, no machine's
# folder included outside src/platform, and includes only in the rooms'
# direction (world and audio never include shell; platform and assets include
# no other room; image_text includes only platform); and over the project's
# shell scripts, no warning from shellcheck, and each script in scripts/
# sources scripts/common.sh.
#
#   check-house-rules.sh [--no-format] [ROOT]   check the tree at ROOT (the project)
#   check-house-rules.sh --self-test            show that each check fails on a violation
# --changed (./test.sh --quick): cppcheck, clang-format and shellcheck read
# only the files that differ from main's (main passed them all; where git
# knows main) and have not passed here since they last changed, as recorded
# in ROOT/build/house-rules; the other checks read every file. With
# --self-test: only when this script differs from main's and it or a tool
# has changed since it passed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
format=1
self_test=0
changed=0
root=
for arg in "$@"; do
    case $arg in
        --no-format) format=0 ;;
        --self-test) self_test=1 ;;
        --changed) changed=1 ;;
        -*) echo "check-house-rules: unknown option $arg" >&2; exit 2 ;;
        *) root=$arg ;;
    esac
done
root=$(cd "${root:-$here/..}" && pwd)
record=$root/build/house-rules

# What a check's verdict on a file depends on besides the file: this script,
# the tool, its settings and (shellcheck) the fragments every script sources.
stamp() {
    case $1 in
        cppcheck) cppcheck --version ;;
        format) clang-format --version; cat "$root/.clang-format" ;;
        shellcheck) shellcheck --version; cat "$root/.shellcheckrc" "$root"/scripts/{common,packages}.sh 2>/dev/null ;;
        self-test) cppcheck --version; clang-format --version; shellcheck --version ;;
    esac | cat "$here/check-house-rules.sh" - | sha256sum | cut -c1-16
}

# The files given one a line (under $root) that the check CHECK must still
# read: all of them, or with --changed those that differ from main's and
# are not on the check's record of files that passed it as they are now.
# Keeps their digests for `passed CHECK`.
pending() {
    local check=$1 file base list
    if [ "$changed" = 0 ]; then
        cat
        return 0
    fi
    mkdir -p "$record"
    list=$record/$check.$(stamp "$check")
    touch "$list"
    local -A differ=()
    if base=$(main_base); then
        while IFS= read -r file; do differ[$file]=1; done < <(git -C "$root" diff --name-only "$base" -- &&
            git -C "$root" ls-files --others --exclude-standard)
    fi
    while IFS= read -r file; do
        [ -n "$base" ] && [ -z "${differ[${file#"$root"/}]:-}" ] && continue
        (cd "$root" && sha256sum "${file#"$root"/}")
    done | grep -vxF -f "$list" | tee "$list.new" | sed "s|^[0-9a-f]*  |$root/|"
}

# Where this tree left main, when git knows main.
main_base() {
    git -C "$root" merge-base HEAD main 2>/dev/null || git -C "$root" merge-base HEAD origin/main 2>/dev/null
}

# Records that the files pending gave CHECK passed it.
passed() {
    [ "$changed" = 1 ] || return 0
    local list
    list=$record/$1.$(stamp "$1")
    cat "$list.new" >>"$list"
    rm -f "$list.new"
}

# The C++ files of the folders that exist under $1, one a line.
sources() {
    local dir
    for dir in src tools tests bench; do
        [ -d "$1/$dir" ] && find "$1/$dir" \( -name '*.cpp' -o -name '*.h' \) -type f
    done | sort
}

check_cppcheck() {
    local files
    mapfile -t files < <(sources "$1" | pending cppcheck)
    [ ${#files[@]} -eq 0 ] && return 0
    # Warnings and worse; the style notes are advice.
    cppcheck -q --std=c++17 --language=c++ --library=googletest --inline-suppr \
        --enable=warning,portability,performance --error-exitcode=1 -j"$ZQV_JOBS" \
        -I"$1/src" -I"$1/tests" -I"$1/tools/assetgen" "${files[@]}" && passed cppcheck
}

# The shell scripts outside the build trees: *.sh and files that start with
# a #! of sh or bash, one a line.
shell_scripts() {
    # One awk reads every first line: a process a file is slow on a busy machine.
    find "$1" \( -path "$1/build*" -o -path "$1/.git" \) -prune -o -type f -print0 |
        xargs -0 awk 'FILENAME ~ /\.sh$/ || (FNR == 1 && /^#!.*[\/ ](ba|da)?sh([ \t]|$)/) { print FILENAME } { nextfile }' |
        sort
}

# Warnings and worse; .shellcheckrc says where the scripts' sources are.
check_shellcheck() {
    local files
    mapfile -t files < <(shell_scripts "$1" | pending shellcheck)
    [ ${#files[@]} -eq 0 ] && return 0
    # A few scripts a process, as many at once as there are jobs.
    (cd "$1" && printf '%s\0' "${files[@]}" | xargs -0 -n 4 -P "$ZQV_JOBS" shellcheck -x -S warning) >&2 &&
        passed shellcheck
}

# The scripts share their helpers: each in scripts/ (a file that starts
# with #!; the fragments they source do not) sources common.sh.
check_scripts_common() {
    local file found=
    for file in "$1"/scripts/*.sh; do
        [ -e "$file" ] && head -c 2 "$file" | grep -q '^#!' || continue
        grep -qE '^[[:space:]]*(\.|source)[[:space:]].*common\.sh' "$file" || found+="$file"$'\n'
    done
    [ -z "$found" ] && return 0
    printf '%s' "$found" | sed 's|$| (does not source scripts/common.sh)|' >&2
    return 1
}

check_format() {
    local files
    mapfile -t files < <(sources "$1" | pending format)
    [ ${#files[@]} -eq 0 ] && return 0
    (cd "$1" && clang-format --style=file --dry-run -Werror "${files[@]}") && passed format
}

# Matches of an extended regex in files, as file:line:text; fails if any.
forbid() {
    local pattern=$1 what=$2; shift 2
    [ $# -eq 0 ] && return 0
    local found
    found=$(grep -HnE "$pattern" "$@" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
    [ -z "$found" ] && return 0
    echo "$found" | sed "s|\$| ($what)|" >&2
    return 1
}

# Globals are declared once, in their header. extern "C" (the fakes' and the
# sanitizers' C names) is a linkage, not a declaration elsewhere.
check_extern() {
    local files
    mapfile -t files < <(sources "$1" | grep '\.cpp$')
    local found
    found=$(grep -HnwE 'extern' "${files[@]}" /dev/null | grep -vE 'extern "C"' |
        grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
    [ -z "$found" ] && return 0
    echo "$found" | sed 's|$| (extern in a .cpp)|' >&2
    return 1
}

# The build picks per-machine files: src has no #if outside src/platform, and
# the tests and tools test no machine outside tests/platform.
check_machine_ifs() {
    local src rest ok=0
    mapfile -t src < <(sources "$1" | grep "^$1/src/" | grep -v "^$1/src/platform/")
    mapfile -t rest < <(sources "$1" | grep -v "^$1/src/" | grep -v "^$1/tests/platform/")
    forbid '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b' "#if outside src/platform" "${src[@]}" || ok=1
    local machines='(__(arm|ARM_ARCH[A-Z0-9_]*|aarch64|x86_64|i386|amd64|linux|gnu_linux|unix|APPLE|MACH)__|_WIN32|_WIN64|GP2X)'
    forbid "^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*$machines" "a machine tested outside tests/platform" \
        "${rest[@]}" || ok=1
    return $ok
}

# The rest of src reaches a machine only through the platform's contract
# (platform/platform.h): no machine's folder is included outside src/platform.
check_machine_folders() {
    local files
    mapfile -t files < <(sources "$1" | grep "^$1/src/" | grep -v "^$1/src/platform/")
    forbid '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]platform/(desktop|handheld|web)/' \
        "a machine's folder included outside src/platform" "${files[@]}"
}

# $1 root, $2 room, $3 the rooms it must not include (a regex alternative).
forbid_includes() {
    local files
    mapfile -t files < <(sources "$1" | grep "^$1/src/$2/")
    forbid "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]([./]*/)?($3)/" \
        "$2 includes ${3//|/ or }: $rooms_rule" "${files[@]}"
}

rooms_rule="world and audio never include shell; platform and assets include no other room; image_text includes only platform, and only through SDL's header names do the others reach it"

check_directions() {
    local ok=0
    forbid_includes "$1" world 'shell|image_text' || ok=1
    forbid_includes "$1" audio 'shell|image_text' || ok=1
    forbid_includes "$1" shell image_text || ok=1
    forbid_includes "$1" platform 'shell|world|audio|assets|image_text' || ok=1
    forbid_includes "$1" assets 'shell|world|audio|platform|image_text' || ok=1
    forbid_includes "$1" image_text 'shell|world|audio|assets' || ok=1
    return $ok
}

checks() {
    local ok=0
    check_cppcheck "$1" || { echo "check-house-rules: cppcheck warns" >&2; ok=1; }
    if [ "$format" = 1 ]; then
        check_format "$1" || { echo "check-house-rules: files differ from .clang-format" >&2; ok=1; }
    fi
    check_shellcheck "$1" || { echo "check-house-rules: shellcheck warns" >&2; ok=1; }
    check_scripts_common "$1" || { echo "check-house-rules: a script without scripts/common.sh" >&2; ok=1; }
    check_extern "$1" || { echo "check-house-rules: extern in a .cpp" >&2; ok=1; }
    check_machine_ifs "$1" || { echo "check-house-rules: #if for machines outside src/platform" >&2; ok=1; }
    check_machine_folders "$1" || { echo "check-house-rules: a machine's folder included outside src/platform" >&2; ok=1; }
    check_directions "$1" || { echo "check-house-rules: include against the rooms' direction ($rooms_rule)" >&2; ok=1; }
    return $ok
}

# Each check passes a small clean tree and fails it with one violation added.
self_test() {
    local scratch failed=0
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    cp "$here/../.clang-format" "$scratch/"
    mkdir -p "$scratch/src/world" "$scratch/src/shell" "$scratch/src/audio" "$scratch/src/platform" "$scratch/tests"
    printf '#pragma once\n\nextern int counter;\n' >"$scratch/src/world/counter.h"
    printf '#include "world/counter.h"\n\nint counter = 0;\n' >"$scratch/src/world/counter.cpp"
    printf '#include "world/counter.h"\n\nint next() { return ++counter; }\n' >"$scratch/src/shell/next.cpp"
    printf '#ifdef __arm__\nint armOnly = 1;\n#endif\n' >"$scratch/src/platform/machine.cpp"
    printf 'extern "C" {\nint __wrap_puts(const char*) { return 0; }\n}\n' >"$scratch/tests/fake.cpp"
    mkdir -p "$scratch/scripts"
    printf '#!/usr/bin/env bash\n. "$(dirname "$0")/common.sh"\necho "$1"\n' >"$scratch/scripts/tool.sh"

    # check, file, text: the check must pass before and fail after the text
    # is appended to the file.
    expect() {
        local check=$1 file=$scratch/$2 text=$3 saved=
        if [ -e "$file" ]; then
            saved=$(mktemp)
            cp "$file" "$saved"
        fi
        if ! $check "$scratch" 2>/dev/null; then
            echo "check-house-rules: self-test: $check fails a clean tree" >&2
            failed=1
        fi
        mkdir -p "$(dirname "$file")"
        printf '%b' "$text" >>"$file"
        if $check "$scratch" 2>/dev/null; then
            echo "check-house-rules: self-test: $check misses: $2 += $text" >&2
            failed=1
        else
            echo "check-house-rules: self-test: $check catches $2"
        fi
        if [ -n "$saved" ]; then
            mv "$saved" "$file"
        else
            rm "$file"
        fi
    }
    expect check_cppcheck src/world/bad.cpp 'int third() {\n    int a[2] = {1, 2};\n    return a[2];\n}\n'
    expect check_format src/world/counter.cpp 'int  twice( int x ) {return 2*x;}\n'
    expect check_shellcheck scripts/tool.sh 'for unused in 1 2; do :; done\n'
    expect check_shellcheck .ci/run '#!/bin/sh\nwhich= x\n'
    expect check_scripts_common scripts/other.sh '#!/usr/bin/env bash\necho "$1"\n'
    expect check_extern src/shell/next.cpp 'extern int counter;\n'
    expect check_extern tests/fake.cpp 'extern int seen;\n'
    expect check_machine_ifs src/world/counter.cpp '#if defined(__x86_64__)\nint wide = 1;\n#endif\n'
    expect check_machine_ifs src/audio/mix.cpp '#ifdef HAVE_MIXER\nint mixer = 1;\n#endif\n'
    expect check_machine_ifs tests/fake.cpp '#ifdef __arm__\nint arm = 1;\n#endif\n'
    expect check_machine_folders src/shell/next.cpp '#include "platform/web/page_loop.h"\n'
    expect check_machine_folders src/world/counter.cpp '#include <platform/handheld/gpio_buttons.h>\n'
    expect check_directions src/world/counter.cpp '#include "shell/next.h"\n'
    expect check_directions src/audio/mix.cpp '#include "../shell/next.h"\n'
    expect check_directions src/platform/machine.cpp '#include "world/counter.h"\n'
    expect check_directions src/platform/machine.cpp '#include "shell/next.h"\n'
    expect check_directions src/image_text/font.cpp '#include "world/counter.h"\n'
    expect check_directions src/assets/check.cpp '#include "world/counter.h"\n'
    expect check_directions src/shell/next.cpp '#include "image_text/font.h"\n'
    return $failed
}

if [ "$self_test" = 1 ]; then
    if [ "$changed" = 1 ] && [ -f "$record/self-test.$(stamp self-test)" ]; then
        echo "check-house-rules: self-test: passed before with this script and these tools"
        exit 0
    fi
    if [ "$changed" = 1 ] && base=$(main_base) &&
        git -C "$root" diff --quiet "$base" -- scripts/check-house-rules.sh; then
        echo "check-house-rules: self-test: this script is main's, which passed it"
        exit 0
    fi
    # The scratch trees are checked whole.
    only_changed=$changed changed=0
    self_test
    echo "check-house-rules: self-test passed"
    if [ "$only_changed" = 1 ]; then
        mkdir -p "$record"
        touch "$record/self-test.$(stamp self-test)"
    fi
    exit 0
fi
checks "$root"
echo "check-house-rules: the tree keeps the house rules"
