#!/usr/bin/env python3
"""Lists every check a run of ./test.sh skipped, and why, from its output.

   list_skips.py RUN_LOG

Two kinds are found. A script that skips says so in a line of its own
("compat-replays: sdl12-compat is not installed; skipped", "test.sh: could
not install xdotool"). A CTest test that skips is named under "The following
tests did not run:"; its reason is the line of its output that says
"skipped" (a GoogleTest skip: the message after "Skipped"), read from the
LastTest.log of the project ctest named in its "Test project DIR" line.
Prints one line a skip. test.sh reads each step's output as the step ends,
while the LastTest.log it names is still that step's.
"""
import os
import re
import sys

# A script's own line about a skip or about what it could not install.
SCRIPT_SKIP = re.compile(
    r"^[\w .+/-]+: .*(\bskipped\b|\bwill skip\b|\bleft out\b|could not install|could not be installed|cannot be installed)",
    re.IGNORECASE)
# CTest's and GoogleTest's own lines, which name tests rather than say why.
NOT_A_REASON = re.compile(r"\*\*\*Skipped|\(Skipped\)|^\[ +SKIPPED|tests passed|\d+ skipped$|^\s*Start +\d+:")
PROJECT = re.compile(r"^Test project (\S+)")
DID_NOT_RUN = re.compile(r"^\s+\d+ - (\S+) \((Skipped|Disabled|Not Run)\)")


def test_outputs(project):
    """Each test's output in PROJECT's last ctest run, by name."""
    path = os.path.join(project, "Testing", "Temporary", "LastTest.log")
    outputs = {}
    try:
        with open(path, errors="replace") as log:
            text = log.read()
    except OSError:
        return outputs
    for block in re.finditer(r"^\d+/\d+ Test: (\S+)\n.*?^Output:\n-+\n(.*?)^<end of output>", text,
                             re.MULTILINE | re.DOTALL):
        outputs[block.group(1)] = block.group(2).splitlines()
    return outputs


def reason(lines):
    for i, line in enumerate(lines):
        # GoogleTest: "file:line: Skipped", then the message.
        if line.endswith(": Skipped") and i + 1 < len(lines) and lines[i + 1].strip():
            return lines[i + 1].strip()
    said = [line.strip() for line in lines if "skip" in line.lower() and not NOT_A_REASON.search(line)]
    if said:
        return said[-1]
    return lines[-1].strip() if lines else "it said nothing"


def main():
    with open(sys.argv[1], errors="replace") as log:
        lines = log.read().splitlines()
    found = []
    project = None
    outputs = None
    for line in lines:
        match = PROJECT.match(line)
        if match:
            project, outputs = match.group(1), None
            continue
        match = DID_NOT_RUN.match(line)
        if match and project:
            if outputs is None:
                outputs = test_outputs(project)
            name, kind = match.groups()
            why = reason(outputs.get(name, [])) if kind == "Skipped" else kind.lower()
            found.append(f"ctest {name} in {project}: {why}")
            continue
        if SCRIPT_SKIP.search(line) and not NOT_A_REASON.search(line):
            found.append(line.strip())
    # A line repeated (the same skip on two builds) is listed once.
    seen = set()
    for entry in found:
        if entry not in seen:
            seen.add(entry)
            print(entry)


if __name__ == "__main__":
    main()
