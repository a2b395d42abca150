#!/usr/bin/env python3
"""Plays scripts/break-scenarios on its two fixture scenarios and holds it to its verdicts: the
copy whose lost click a check sees is caught, the other is missed, and the script fails.

  check_break_script.py BUILD WORK
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "break-scenarios")


def main():
    build, work = sys.argv[1], sys.argv[2]
    run = subprocess.run([sys.executable, SCRIPT, "-j", "2", "-b", build, "--scenarios", HERE, "--work", work,
                          "caught", "missed"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout)
    lines = run.stdout.splitlines()
    wanted = {
        "caught": [line for line in lines if line.startswith("caught caught skip_logos.dropped")],
        "missed": [line for line in lines if line.startswith("missed missed skip_logos.dropped")],
    }
    faults = [f"no line reports the {name} copy as {name}" for name, found in wanted.items() if len(found) != 1]
    if any(line.startswith("error") for line in lines):
        faults.append("a copy was reported as an error")
    if "1 faults" not in run.stdout:
        faults.append("the missed copy is not the one fault")
    if run.returncode != 1:
        faults.append(f"the script ended with status {run.returncode}, not 1")
    for fault in faults:
        print(f"check_break_script: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
