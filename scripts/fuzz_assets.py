#!/usr/bin/env python3
"""Seeded broken-asset campaign: each trial breaks one of the sixteen asset
files, plays the short hostile replay on each build and classifies the run.
Run through scripts/fuzz-assets.sh, which documents the arguments."""
import argparse
import os
import random
import re
import shutil
import stat
import struct
import subprocess
import signal
import sys
import tempfile
import threading
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

# The asset table's rows, one a line: every asset's path, in its order.
ASSETS = re.findall(r'^ *\{"([^"]+)", [a-z]+Asset,',
                    open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "assets",
                                      "asset_table.cpp")).read(), re.M)
# One file of each kind, put in place of a file of another kind.
OTHERS = {"gif": "images/target.gif", "jpg": "images/ground.jpg",
          "ttf": "font/font.ttf", "xm": "music/music.xm",
          "wav": "sounds/player_fire.wav"}
SPECIALS = ["fifo", "directory", "dangling-symlink", "symlink-loop", "dev-zero",
            "dev-null", "dev-urandom", "unreadable", "sparse-4GiB"]
CLASSES = ["clean", "crash", "hang", "sanitizer", "leak", "differs"]
# The damaged file each kind's swap case exchanges with the good one.
SWAPPED = {"gif": "width-0", "jpg": "height-0", "wav": "rate-0", "xm": "envelope-points-255",
           "ttf": "ascender--32768"}
# zqv_extreme_assets' files, each put in place of a file of its kind.
EXTREMES = {"gif": ["largest.gif"], "jpg": ["scans-50.jpg", "scans-2112.jpg"],
            "wav": ["longest.wav", "slow-16MiB.wav"], "xm": ["largest.xm"], "ttf": []}
# The desktop mixer's bytes a second: 44,100 Hz, stereo, 16 bits.
MIXED_BYTES_A_SECOND = 44100 * 4
# Exchanges two files' names for ever (renameat2 RENAME_EXCHANGE).
SWAPPER = """import ctypes, sys
libc = ctypes.CDLL(None)
a, b = sys.argv[1].encode(), sys.argv[2].encode()
while True:
    libc.renameat2(-100, a, -100, b, 2)
"""


def kind(asset):
    return asset.rsplit(".", 1)[1]


def put(data, at, fmt, value):
    if at + struct.calcsize(fmt) > len(data):
        return None
    out = bytearray(data)
    struct.pack_into(fmt, out, at, value)
    return bytes(out)


# --- where the fields are -----------------------------------------------------

def gif_layout(d):
    """Offsets of the first image's descriptor and code size byte."""
    at = 13 + (3 << ((d[10] & 7) + 1) if d[10] & 0x80 else 0)
    while at < len(d):
        c = d[at]
        if c == 0x21:
            at += 2
            while at < len(d) and d[at]:
                at += d[at] + 1
            at += 1
        elif c == 0x2C:
            flags = d[at + 9]
            code = at + 10 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
            return at + 1, code
        else:
            break
    raise ValueError("no image in GIF")


def gif_cases(d):
    desc, code = gif_layout(d)
    w, h = struct.unpack_from("<HH", d, 6)
    cases = {
        "width-0": put(d, desc + 4, "<H", 0),
        "height-0": put(d, desc + 6, "<H", 0),
        "width-16384": put(d, desc + 4, "<H", 16384),
        "height-16384": put(d, desc + 6, "<H", 16384),
        "width-65535": put(d, desc + 4, "<H", 65535),
        "left-off-screen": put(d, desc, "<H", w),
        "top-off-screen": put(d, desc + 2, "<H", h),
        "screen-0x0": put(put(d, 6, "<H", 0), 8, "<H", 0),
        "screen-16384": put(d, 6, "<H", 16384),
        "cut-inside-a-block": d[:code + 3],
        "no-trailer": d[:-1],
        "trailer-turned-extension": d[:-1] + b"\x21\xf9\x04",
    }
    for size in (0, 1, 12, 13, 24, 40, 255):
        cases["code-size-%d" % size] = put(d, code, "B", size)
    return cases


def riff_chunks(d):
    at, found = 12, {}
    while at + 8 <= len(d):
        tag, length = d[at:at + 4], struct.unpack_from("<I", d, at + 4)[0]
        found.setdefault(tag, at)
        at += 8 + length
    return found


def wav_cases(d):
    c = riff_chunks(d)
    fmt, data = c[b"fmt "], c[b"data"]
    f = fmt + 8
    cases = {}
    for rate in (0, 21, 7999, 48001, 5644800, 8399633, 0xFFFFFFFF):
        cases["rate-%d" % rate] = put(d, f + 4, "<I", rate)
    for channels in (0, 3, 255):
        cases["channels-%d" % channels] = put(d, f + 2, "<H", channels)
    for bits in (0, 4, 12, 24):
        cases["bits-%d" % bits] = put(d, f + 14, "<H", bits)
    for name, encoding in (("ms-adpcm", 2), ("ima-adpcm", 0x11)):
        cases[name + "-block-align-0"] = put(put(d, f, "<H", encoding), f + 12, "<H", 0)
    cases["block-align-0"] = put(d, f + 12, "<H", 0)
    cases["byte-rate-0"] = put(d, f + 8, "<I", 0)
    for length in (0xFFFFFFFF, 2):
        cases["fmt-length-%d" % length] = put(d, fmt + 4, "<I", length)
    for length in (0xFFFFFFFF, 0, len(d)):
        cases["data-length-%d" % length] = put(d, data + 4, "<I", length)
    for length in (0xFFFFFFFF, 0):
        cases["riff-length-%d" % length] = put(d, 4, "<I", length)
    cases["huge-list-before-fmt"] = d[:12] + b"LIST\xff\xff\xff\xff" + d[12:]
    cases["odd-chunk-before-data"] = d[:data] + b"junk\x03\x00\x00\x00abc" + d[data:]
    return cases


def xm_layout(d):
    """Offsets of the first pattern, the first and the last instrument."""
    header = struct.unpack_from("<I", d, 60)[0]
    patterns, instruments = struct.unpack_from("<HH", d, 70)
    at = 60 + header
    first_pattern = at
    for _ in range(patterns):
        length, = struct.unpack_from("<I", d, at)
        at += length + struct.unpack_from("<H", d, at + 7)[0]
    first_instrument = at
    for _ in range(instruments - 1):
        size, samples = struct.unpack_from("<IH", d, at)[0], struct.unpack_from("<H", d, at + 27)[0]
        if samples:
            header_size, = struct.unpack_from("<I", d, at + 29)
            at += size
            at += samples * header_size + sum(struct.unpack_from("<I", d, at + i * header_size)[0]
                                              for i in range(samples))
        else:
            at += size
    return first_pattern, first_instrument, at


def xm_cases(d):
    pattern, inst, last = xm_layout(d)
    cases = {}
    for name, at, fmt, values in (
            ("header-size", 60, "<I", (0, 0xFFFFFFFF)),
            ("song-length", 64, "<H", (0, 257, 65535)),
            ("channels", 68, "<H", (0, 33, 65535)),
            ("patterns", 70, "<H", (65535,)),
            ("instruments", 72, "<H", (65535,)),
            ("tempo", 76, "<H", (0,)), ("bpm", 78, "<H", (0,)),
            ("version", 58, "<H", (0x0103,)),
            ("pattern-rows", pattern + 5, "<H", (0, 65535)),
            ("pattern-packed-size", pattern + 7, "<H", (65535,)),
            ("instrument-size", inst, "<I", (0, 0xFFFFFFFF)),
            ("instrument-samples", inst + 27, "<H", (65535,)),
            ("sample-header-size", inst + 29, "<I", (0xFFFFFFFF,))):
        for v in values:
            cases["%s-%d" % (name, v)] = put(d, at, fmt, v)
    size, = struct.unpack_from("<I", d, inst)
    cases["sample-length-4294967295"] = put(d, inst + size, "<I", 0xFFFFFFFF)
    # Sustain and loop points of 255 on 12 points, both envelopes on: libmikmod
    # indexed past its envelope tables while it played. The last instrument's,
    # whose tables end libmikmod's allocation.
    env = bytearray(d)
    env[last + 225:last + 235] = bytes([12, 12, 255, 255, 255, 255, 255, 255, 7, 7])
    cases["envelope-points-255"] = bytes(env)
    # A first note of the last instrument with Lff: libmikmod takes ff for an
    # envelope point index.
    header, packed = struct.unpack_from("<I", d, pattern)[0], struct.unpack_from("<H", d, pattern + 7)[0]
    data = pattern + header
    instruments, = struct.unpack_from("<H", d, 72)
    note = bytes([0x9B, 49, instruments, 21, 255])
    cases["note-L255"] = put(d[:data] + note + d[data:], pattern + 7, "<H", packed + len(note))
    return cases


def jpeg_cases(d):
    at = 2
    while at + 4 <= len(d):
        marker, length = d[at + 1], struct.unpack_from(">H", d, at + 2)[0]
        if marker in (0xC0, 0xC1, 0xC2):
            break
        at += 2 + length
    sof = at + 4
    return {
        "height-0": put(d, sof + 1, ">H", 0), "width-0": put(d, sof + 3, ">H", 0),
        "width-65535": put(d, sof + 3, ">H", 65535), "height-65535": put(d, sof + 1, ">H", 65535),
        "components-0": put(d, sof + 5, "B", 0), "precision-12": put(d, sof, "B", 12),
        "no-end-marker": d[:-2],
    }


def ttf_cases(d):
    tables = {}
    for i in range(struct.unpack_from(">H", d, 4)[0]):
        tag, _, offset, _ = struct.unpack_from(">4sIII", d, 12 + 16 * i)
        tables[tag] = offset
    hhea, head, maxp = tables[b"hhea"], tables[b"head"], tables[b"maxp"]
    return {
        "ascender--32768": put(d, hhea + 4, ">h", -32768),
        "descender-32767": put(d, hhea + 6, ">h", 32767),
        "line-gap-32767": put(d, hhea + 8, ">h", 32767),
        "horizontal-metrics-0": put(d, hhea + 34, ">H", 0),
        "units-per-em-0": put(d, head + 18, ">H", 0),
        "units-per-em-1": put(d, head + 18, ">H", 1),
        "glyphs-0": put(d, maxp + 4, ">H", 0),
        "tables-65535": put(d, 4, ">H", 65535),
    }


STRUCTURAL = {"gif": gif_cases, "wav": wav_cases, "xm": xm_cases, "jpg": jpeg_cases, "ttf": ttf_cases}


# --- the trials ---------------------------------------------------------------

def seed_of(*parts):
    return zlib.crc32(":".join(str(p) for p in parts).encode())


def sliced_out(asset, args):
    """In a slice, the cases a kind's files share run on one of them (by seed)."""
    if not args.slice:
        return False
    same = [a for a in ASSETS if kind(a) == kind(asset)]
    return same[seed_of(args.seed, kind(asset)) % len(same)] != asset


def trials_for(asset, data, args):
    """(name, how, runner) triples; how is bytes, ('special', kind), ('other',
    asset), ('extreme', file) or ('swap', bytes); runner is 'replay' (the
    harness, its statistics compared with the intact game's), 'start' (the
    harness, only its end judged) or 'zqv' (the shipped game, the music
    played through)."""
    out = []
    for i in range(args.trials):
        rng = random.Random(seed_of(args.seed, asset, "flip", i))
        b = bytearray(data)
        bits = rng.choice((1, 1, 1, 2, 3, 8))
        spots = []
        for _ in range(bits):
            spot = rng.randrange(len(b) * 8)
            b[spot // 8] ^= 1 << (spot % 8)
            spots.append(spot)
        out.append(("flip %d (bits %s)" % (i, ",".join(map(str, spots))), bytes(b)))
    for i in range(args.truncations):
        rng = random.Random(seed_of(args.seed, asset, "cut", i))
        at = rng.randrange(1, len(data))
        out.append(("cut %d (at %d)" % (i, at), data[:at]))
    if sliced_out(asset, args):
        return out
    structural = STRUCTURAL[kind(asset)](data)
    for name, broken in sorted(structural.items()):
        if broken is not None:
            out.append(("structure " + name, broken))
            # A damaged module is played through by the shipped game too.
            if kind(asset) == "xm":
                out.append(("structure %s, played" % name, broken, "zqv"))
    out += [("special " + s, ("special", s)) for s in SPECIALS]
    out += [("other " + k, ("other", OTHERS[k])) for k in sorted(OTHERS) if k != kind(asset)]
    for f in EXTREMES[kind(asset)]:
        out += [("extreme " + f, ("extreme", f), "start"), ("extreme %s, played" % f, ("extreme", f), "zqv")]
    swapped = structural[SWAPPED[kind(asset)]]
    out += [("swap %s %d" % (SWAPPED[kind(asset)], i), ("swap", swapped), "start") for i in range(args.swaps)]
    if kind(asset) == "xm":
        out.append(("intact, played", data, "zqv"))
    return out


def make_run_dir(work, run_dir, asset, how, args):
    """A run directory of links to the intact files, the broken one real."""
    os.makedirs(work)
    for folder in sorted({a.split("/")[0] for a in ASSETS}):
        os.mkdir(os.path.join(work, folder))
        for name in os.listdir(os.path.join(run_dir, folder)):
            os.symlink(os.path.join(run_dir, folder, name), os.path.join(work, folder, name))
    path = os.path.join(work, asset)
    os.unlink(path)
    if isinstance(how, bytes):
        with open(path, "wb") as f:
            f.write(how)
        return
    what, which = how
    if what == "other":
        shutil.copyfile(os.path.join(run_dir, which), path)
    elif what == "extreme":
        shutil.copyfile(os.path.join(args.extremes, which), path)
    elif what == "swap":
        # The good file in place, the damaged one beside it: the swapper
        # exchanges their names while the game starts.
        shutil.copyfile(os.path.join(run_dir, asset), path)
        with open(path + ".damaged", "wb") as f:
            f.write(which)
    elif which == "fifo":
        os.mkfifo(path)
    elif which == "directory":
        os.mkdir(path)
    elif which == "dangling-symlink":
        os.symlink(path + ".gone", path)
    elif which == "symlink-loop":
        os.symlink(os.path.basename(path), path)
    elif which.startswith("dev-"):
        os.symlink("/dev/" + which[4:], path)
    elif which == "unreadable":
        shutil.copyfile(os.path.join(run_dir, asset), path)
        os.chmod(path, 0)
    elif which == "sparse-4GiB":
        with open(path, "wb") as f:
            f.truncate(4 << 30)


def classify(status, log, stats, expected):
    if status in (124, 137):
        return "hang"
    if "ERROR: LeakSanitizer" in log:
        return "leak"
    if "ERROR: AddressSanitizer" in log or "runtime error:" in log or "Sanitizer" in log:
        return "sanitizer"
    if status < 0 or status >= 128:
        return "crash"
    if status != 0:
        return "differs"
    if expected is None:
        return "clean"
    got = [l for l in stats.splitlines() if not l.startswith("  screen ")]
    return "clean" if got == expected else "differs"


def play_zqv(cmd, cwd, env, args):
    """The shipped game on the disk audio driver, which mixes as fast as it
    can: SIGTERM once the mixer has written args.play_seconds of sound (the
    song through) or the game has ended, then its status. 124 for a hang."""
    audio = os.path.join(cwd, "mixed.raw")
    env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIODELAY="0", SDL_DISKAUDIOFILE=audio)
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         errors="replace")
    out = []
    reader = threading.Thread(target=lambda: out.append(p.stdout.read()))
    reader.start()
    deadline = time.monotonic() + args.timeout
    wanted = args.play_seconds * MIXED_BYTES_A_SECOND
    while p.poll() is None and time.monotonic() < deadline:
        if os.path.exists(audio) and os.path.getsize(audio) >= wanted:
            break
        time.sleep(0.05)
    mixed = os.path.getsize(audio) if os.path.exists(audio) else 0
    status = p.poll()
    if status is None:
        p.send_signal(signal.SIGTERM)
        try:
            status = p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
            status = 124
        if mixed < wanted:
            status = 124
    reader.join()
    try:
        os.unlink(audio)
    except FileNotFoundError:
        pass
    return status, "".join(out) + "\nmixed %.1f s of sound\n" % (mixed / MIXED_BYTES_A_SECOND)


def run_trial(build, asset, name, how, runner, args, expected):
    work = tempfile.mkdtemp(prefix="trial-", dir=args.work)
    run = os.path.join(work, "run")
    # The unreadable case as a user that cannot read it (root reads anything),
    # from copies that user can reach.
    nobody = how == ("special", "unreadable") and args.nobody
    if nobody:
        build = build["nobody"]
        os.chmod(work, 0o777)
    swapper = None
    try:
        make_run_dir(run, build["run"], asset, how, args)
        stats_path = os.path.join(work, "stats")
        prefix = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] if nobody else []
        if isinstance(how, tuple) and how[0] == "swap":
            target = os.path.join(run, asset)
            swapper = subprocess.Popen([sys.executable, "-c", SWAPPER, target, target + ".damaged"])
        if runner == "zqv":
            status, log = play_zqv(prefix + [build["zqv"]], run, build["env"], args)
            stats = ""
        else:
            replay = build.get("replay", args.replay)
            cmd = prefix + ["timeout", "-k", "5", str(args.timeout), build["harness"], replay, stats_path]
            p = subprocess.run(cmd, cwd=run, env=build["env"], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, errors="replace")
            status, log = p.returncode, p.stdout
            stats = open(stats_path, errors="replace").read() if os.path.exists(stats_path) else ""
        verdict = classify(status, log, stats, expected if runner == "replay" else None)
        if verdict != "clean":
            keep = os.path.join(args.out, "%s %s %s" % (build["name"], asset.replace("/", "_"), name))
            os.makedirs(keep, exist_ok=True)
            with open(os.path.join(keep, "log"), "w") as f:
                f.write("status %d\n%s" % (status, log))
            if isinstance(how, bytes):
                with open(os.path.join(keep, os.path.basename(asset)), "wb") as f:
                    f.write(how)
        return build["name"], asset, name, verdict, status
    finally:
        if swapper:
            swapper.kill()
            swapper.wait()
        target = os.path.join(run, asset)
        if os.path.lexists(target) and not os.path.islink(target):
            os.chmod(target, stat.S_IRWXU)
        shutil.rmtree(work, ignore_errors=True)


def copy_for_nobody(build, work, replay):
    """The build's game, harness, run directory and the replay (and the
    instrumented libraries) where an unprivileged user can read them: the
    clone may live in a folder only its owner can enter."""
    home = tempfile.mkdtemp(prefix="nobody-%s-" % build["name"], dir=work)
    os.chmod(home, 0o755)
    copy = dict(build, run=os.path.join(home, "run"), harness=os.path.join(home, "zqv_replay"),
                zqv=os.path.join(home, "zqv"), replay=os.path.join(home, os.path.basename(replay)))
    shutil.copytree(build["run"], copy["run"], symlinks=False)
    shutil.copy2(build["harness"], copy["harness"])
    shutil.copy2(build["zqv"], copy["zqv"])
    shutil.copy2(replay, copy["replay"])
    copy["env"] = dict(build["env"])
    lsan = copy["env"].get("LSAN_OPTIONS", "")
    if lsan.startswith("suppressions="):
        suppressions = os.path.join(home, "lsan.supp")
        shutil.copy2(lsan[len("suppressions="):], suppressions)
        copy["env"]["LSAN_OPTIONS"] = "suppressions=" + suppressions
    if "LD_LIBRARY_PATH" in build["env"]:
        libs = os.path.join(home, "lib")
        shutil.copytree(build["env"]["LD_LIBRARY_PATH"], libs, symlinks=True)
        copy["env"]["LD_LIBRARY_PATH"] = libs
    for root, dirs, files in os.walk(home):
        for d in dirs:
            os.chmod(os.path.join(root, d), 0o755)
        for f in files:
            if not os.path.islink(os.path.join(root, f)):
                os.chmod(os.path.join(root, f), 0o755)
    return copy


def builds_from(dirs, source, asan_libs):
    builds = []
    for d in dirs:
        cache = open(os.path.join(d, "CMakeCache.txt")).read()
        sanitized = "ZQV_SANITIZE:BOOL=ON" in cache
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        if sanitized:
            # Whole stacks, so that a library's leak on a broken file is told by its caller.
            env.update(ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0",
                       UBSAN_OPTIONS="print_stacktrace=1",
                       LSAN_OPTIONS="suppressions=" + os.path.join(source, "tests/replay/hostile_lsan.supp"))
        build = {"name": "sanitize" if sanitized else "plain",
                 "run": os.path.abspath(os.path.join(d, "run")),
                 "harness": os.path.abspath(os.path.join(d, "tests/replay/zqv_replay")),
                 "zqv": os.path.abspath(os.path.join(d, "run/zqv")),
                 "env": env}
        builds.append(build)
        # The same sanitizer build over SDL, SDL_mixer, libmikmod, FreeType,
        # giflib and libjpeg built with AddressSanitizer.
        if sanitized and asan_libs:
            builds.append(dict(build, name="asanlibs", env=dict(env, LD_LIBRARY_PATH=asan_libs)))
    return builds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--trials", type=int, default=200, help="bit flips a file")
    ap.add_argument("--truncations", type=int, default=100, help="cuts a file")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--slice", action="store_true", help="structure, special files and other "
                    "formats on one file of each kind only")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--timeout", type=int, default=60, help="seconds a run may take")
    ap.add_argument("--only", default="", help="run only trials whose 'asset case' contains this")
    ap.add_argument("--out", required=True, help="where failing trials are kept")
    ap.add_argument("--source", required=True)
    ap.add_argument("--swaps", type=int, default=20, help="starts a kind with a damaged file "
                    "swapped in and out")
    ap.add_argument("--play-seconds", type=int, default=80, help="seconds of sound the shipped "
                    "game mixes before SIGTERM (the game's song lasts 77)")
    ap.add_argument("--extremes", required=True, help="zqv_extreme_assets' directory")
    ap.add_argument("--asan-libs", default="", help="instrumented libraries for a third build")
    ap.add_argument("builds", nargs="+")
    args = ap.parse_args()
    args.replay = os.path.join(args.source, "tests/replay/replays/hostile_assets.replay")
    expected = [l for l in open(args.replay[:-len(".replay")] + ".expected").read().splitlines()
                if not l.startswith("  screen ")]
    builds = builds_from(args.builds, args.source, args.asan_libs)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    args.work = tempfile.mkdtemp(prefix="zqv-fuzz-")
    os.chmod(args.work, 0o755)
    # Only root can become another user; as anyone else the file is unreadable already.
    args.nobody = os.geteuid() == 0 and shutil.which("setpriv") is not None
    jobs = []
    for asset in ASSETS:
        data = open(os.path.join(builds[0]["run"], asset), "rb").read()
        for trial in trials_for(asset, data, args):
            name, how, runner = (trial + ("replay",))[:3]
            if args.only in "%s %s" % (asset, name):
                jobs += [(b, asset, name, how, runner) for b in builds]
    if args.nobody and any(j[3] == ("special", "unreadable") for j in jobs):
        for b in builds:
            b["nobody"] = copy_for_nobody(b, args.work, args.replay)
    print("fuzz-assets: seed %d, %d runs (%d flips and %d cuts a file; structure, special files, "
          "other formats, valid extremes and %d swaps a kind on %s; the music played through by "
          "zqv) on %s" % (args.seed, len(jobs), args.trials, args.truncations, args.swaps,
                          "one file of each kind" if args.slice else "every file",
                          ", ".join(b["name"] for b in builds)), flush=True)
    try:
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: run_trial(*j, args, expected), jobs))
    finally:
        shutil.rmtree(args.work, ignore_errors=True)

    table = {}
    for build, asset, _, verdict, _ in results:
        row = table.setdefault((asset, build), dict.fromkeys(CLASSES, 0))
        row[verdict] += 1
    print("%-34s %-8s %6s " % ("asset", "build", "runs") + " ".join("%9s" % c for c in CLASSES))
    totals = dict.fromkeys(CLASSES, 0)
    for (asset, build), row in table.items():
        print("%-34s %-8s %6d " % (asset, build, sum(row.values())) +
              " ".join("%9d" % row[c] for c in CLASSES))
        for c in CLASSES:
            totals[c] += row[c]
    print("%-34s %-8s %6d " % ("all", "", len(results)) + " ".join("%9d" % totals[c] for c in CLASSES))
    failed = [r for r in results if r[3] != "clean"]
    for build, asset, name, verdict, status in failed[:50]:
        print("FAIL %s: %s %s: %s (status %d)" % (build, asset, name, verdict, status))
    if failed:
        print("fuzz-assets: the failing files and logs are in %s; rerun one with --only" % args.out)
    print("%d passed, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
