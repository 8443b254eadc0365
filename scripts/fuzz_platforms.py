#!/usr/bin/env python3
"""The broken-asset campaign's files on the handheld build under qemu-arm and
on the web build under node: each broken file goes to its kind's runner
(tests/fuzz, zqv_fuzz_KIND_files) built for that machine, which reads it as
the game does and, when its check accepts it, loads it with that machine's
libraries and own layer (and plays music for a minute through that
machine's mixer path: the handheld's /dev/dsp pump, the page's pull). Run
through scripts/fuzz-platforms.sh, which documents the arguments."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # no cache beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fuzz_assets  # noqa: E402  (the campaign's cases, shared)

RUNNER = {"gif": "image", "jpg": "image", "ttf": "font", "xm": "module", "wav": "sound"}
CLASSES = ["clean", "crash", "hang"]
AS_NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def runners_for(args, home):
    """machine -> kind -> command words before the file, from copies in home
    that the user nobody can read (the clone may be in a folder only its
    owner can enter)."""
    machines = {}
    if args.handheld:
        nobody = AS_NOBODY if os.geteuid() == 0 and shutil.which("setpriv") else []
        cmds = {}
        for kind in sorted(set(RUNNER.values())):
            copy = os.path.join(home, "handheld-" + kind)
            shutil.copy2(os.path.join(args.handheld, "tests/fuzz/zqv_fuzz_%s_files" % kind), copy)
            cmds[kind] = nobody + ["qemu-arm", "-cpu", "ti925t", copy]
        machines["handheld"] = cmds
    if args.web:
        cmds = {}
        for kind in sorted(set(RUNNER.values())):
            js = os.path.join(args.web, "tests/fuzz/zqv_fuzz_%s_files.js" % kind)
            cmds[kind] = ["node", "--no-experimental-fetch", js]
        machines["web"] = cmds
    return machines


def run_case(machine, cmd, asset, name, how, args):
    work = tempfile.mkdtemp(prefix="case-", dir=args.work)
    os.chmod(work, 0o755)
    run = os.path.join(work, "run")
    try:
        fuzz_assets.make_run_dir(run, args.run_dir, asset, how, args)
        for root, dirs, files in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        path = os.path.join(run, asset)
        if os.path.isfile(path) and not os.path.islink(path) and how != ("special", "unreadable"):
            os.chmod(path, 0o644)
        p = subprocess.run(["timeout", "-k", "5", str(args.timeout)] + cmd + [path], cwd=run,
                           env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                                    QEMU_CPU="ti925t"),
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, errors="replace")
        if p.returncode in (124, 137):
            verdict = "hang"
        elif p.returncode != 0 or "1 inputs run" not in p.stdout:
            verdict = "crash"
        else:
            verdict = "clean"
        if verdict != "clean":
            keep = os.path.join(args.out, "%s %s %s" % (machine, asset.replace("/", "_"), name))
            os.makedirs(keep, exist_ok=True)
            with open(os.path.join(keep, "log"), "w") as f:
                f.write("status %d\n%s" % (p.returncode, p.stdout))
            if isinstance(how, bytes):
                with open(os.path.join(keep, os.path.basename(asset)), "wb") as f:
                    f.write(how)
        return machine, asset, name, verdict, p.returncode
    finally:
        target = os.path.join(run, asset)
        if os.path.lexists(target) and not os.path.islink(target) and not os.path.isdir(target):
            os.chmod(target, 0o644)
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--trials", type=int, default=20, help="bit flips a file")
    ap.add_argument("--truncations", type=int, default=10, help="cuts a file")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--slice", action="store_true")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--timeout", type=int, default=300, help="seconds a run may take")
    ap.add_argument("--only", default="")
    ap.add_argument("--out", required=True)
    ap.add_argument("--run-dir", required=True, help="a native build's run folder: the intact files")
    ap.add_argument("--extremes", required=True)
    ap.add_argument("--handheld", default="", help="the handheld build")
    ap.add_argument("--web", default="", help="the web build")
    args = ap.parse_args()
    args.swaps = 0  # a runner reads its file once: no start to race
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    args.work = tempfile.mkdtemp(prefix="zqv-platforms-")
    os.chmod(args.work, 0o755)
    try:
        machines = runners_for(args, args.work)
        jobs = []
        for asset in fuzz_assets.ASSETS:
            with open(os.path.join(args.run_dir, asset), "rb") as f:
                data = f.read()
            for trial in [("intact", data)] + fuzz_assets.trials_for(asset, data, args):
                name, how = trial[0], trial[1]
                # A folder in the file's place is walked by the runner, not
                # read as the game reads it; the game's own tests cover it.
                if how == ("special", "directory") or args.only not in "%s %s" % (asset, name):
                    continue
                # "played" repeats a case for the shipped game; the runner
                # plays every module it loads.
                if name.endswith(", played"):
                    continue
                kind = RUNNER[fuzz_assets.kind(asset)]
                for machine, cmds in sorted(machines.items()):
                    # The page reads its files from its own package in
                    # memory, where no special file can be; under node the
                    # host's FIFO would block in node's own open.
                    if machine == "web" and isinstance(how, tuple) and how[0] == "special":
                        continue
                    jobs.append((machine, cmds[kind], asset, name, how))
        print("fuzz-platforms: seed %d, %d runs (%d flips and %d cuts a file; structure, special "
              "files, other formats and valid extremes on %s) on %s" %
              (args.seed, len(jobs), args.trials, args.truncations,
               "one file of each kind" if args.slice else "every file", ", ".join(sorted(machines))),
              flush=True)
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: run_case(*j, args), jobs))
    finally:
        shutil.rmtree(args.work, ignore_errors=True)
    table = {}
    for machine, asset, _, verdict, _ in results:
        row = table.setdefault((asset, machine), dict.fromkeys(CLASSES, 0))
        row[verdict] += 1
    print("%-34s %-8s %6s " % ("asset", "build", "runs") + " ".join("%6s" % c for c in CLASSES))
    for (asset, machine), row in table.items():
        print("%-34s %-8s %6d " % (asset, machine, sum(row.values())) + " ".join("%6d" % row[c] for c in CLASSES))
    failed = [r for r in results if r[3] != "clean"]
    for machine, asset, name, verdict, status in failed[:50]:
        print("FAIL %s: %s %s: %s (status %d)" % (machine, asset, name, verdict, status))
    if failed:
        print("fuzz-platforms: the failing files and logs are in %s" % args.out)
    print("%d passed, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
