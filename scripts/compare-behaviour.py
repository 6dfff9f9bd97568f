#!/usr/bin/env python3
"""Compares what two builds of the module answer, through `ddhost diff`.

    scripts/compare-behaviour.py OLD_DDHOST NEW_DDHOST
    scripts/compare-behaviour.py --ref GIT_REF [NEW_DDHOST]

Loads the old build's module and the new build's into the new ddhost and has
`ddhost diff --against-module --reads` compare every item, attribute by
attribute (describe's attributes and reads, the validity with its reads and
error reports), and the catalogue's items and relations, in a spread of
device states set with --set; and the validity of every item through each
of the three switches. Both modules are asked by one host, so whatever the
host adds for a person to read (the names of codes, a variable's value and
unit) is the same on both sides. A new ddhost that checks the digest of a
module's loaded bytes loads both modules unchecked (--unchecked-module): an
older build's module carries no digest. Prints the first differences of each
state and exits with status 1 when there are any, 0 when both builds answer
alike.

With --ref, the old build is made from GIT_REF (a commit, branch or tag of this
repository) in a temporary folder; NEW_DDHOST defaults to this worktree's
build/bin/ddhost. A build folder may be given in place of a ddhost program: its
bin/ddhost is taken (or tools/ddhost, where older builds put it). Each build's
module is the one its ddhost loads (its `info`'s modulePath).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# Device states: every variable that a condition, a selection or a format of
# the built items reads, at values on both sides of each test.
STATES = [
    {},
    {"phys_write_locking": "2457", "HMISTATELOCKING": "61956", "func1_AI_target_mode": "16",
     "func1_AI_out_status_quality": "32", "func1_AI_simulate_status_quality": "48",
     "func1_AI_out_decimal_point": "3", "func1_AI_out_value": "1000000000", "trans1_blk_parent_class": "1"},
    {"phys_write_locking": "1", "HMISTATELOCKING": "61955", "func1_AI_target_mode": "8",
     "func1_AI_out_status_quality": "48", "func1_AI_simulate_status_quality": "0",
     "func1_AI_out_decimal_point": "7", "func1_AI_out_value": "-1000000000", "trans1_blk_parent_class": "2"},
    {"phys_write_locking": "0", "HMISTATELOCKING": "61954", "func1_AI_target_mode": "128",
     "func1_AI_out_status_quality": "0", "func1_AI_simulate_status_quality": "32",
     "func1_AI_out_decimal_point": "9", "func1_AI_out_value": "5.5", "trans1_blk_parent_class": "3"},
    {"phys_write_locking": "65535", "func1_AI_out_decimal_point": "0", "func1_AI_out_value": "999999936",
     "func1_AI_out_status_quality": "16", "trans1_blk_parent_class": "4"},
    {"func1_AI_out_decimal_point": "4", "func1_AI_out_value": "-999999999.5", "trans1_blk_parent_class": "7"},
    {"func1_AI_out_decimal_point": "255", "func1_AI_out_value": "2e9", "trans1_blk_parent_class": "6"},
    {"func1_AI_out_value": "1e38", "trans1_blk_parent_class": "252", "func1_AI_target_mode": "16"},
    {"HMISTATELOCKING": "61956", "HMIASSIGNLINE": "61456", "HMIASSIGNLINE2": "61497",
     "PROCPARAASSIGNLOWFLOW": "61457", "SUPERVISIONASSIGNSYSERROR": "1", "SUPERVISIONSIMMEASVAR": "61456",
     "func1_AI_FSafeType": "0", "id_num_of_trans_blocks": "20", "id_num_of_func_blocks": "3"},
    {"HMISTATELOCKING": "61955", "HMIASSIGNLINE": "61440", "HMIASSIGNLINE2": "61470",
     "PROCPARAASSIGNLOWFLOW": "61440", "SUPERVISIONASSIGNSYSERROR": "61442", "SUPERVISIONSIMMEASVAR": "61440",
     "func1_AI_FSafeType": "1", "id_num_of_trans_blocks": "2", "id_num_of_func_blocks": "19"},
    {"HMISTATELOCKING": "61954", "HMIASSIGNLINE": "61959", "HMIASSIGNLINE2": "61964",
     "id_num_of_trans_blocks": "25", "id_num_of_func_blocks": "1"},
    {"HMISTATELOCKING": "12345", "HMIASSIGNLINE": "61984", "HMIASSIGNLINE2": "61983",
     "PROCPARAASSIGNLOWFLOW": "0", "func1_AI_FSafeType": "2", "id_num_of_trans_blocks": "5"},
    {"HMIASSIGNLINE": "61497", "HMIASSIGNLINE2": "61440", "id_num_of_func_blocks": "20"},
]

# The state in which the validity is also asked through each switch.
SWITCH_STATE = STATES[8]


def run(ddhost, args, differ_ok=False):
    done = subprocess.run([ddhost] + args, capture_output=True)
    if done.returncode not in ((0, 1) if differ_ok else (0,)):
        sys.exit(f"{ddhost} {' '.join(args[:4])} ...: status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace').strip()}")
    return json.loads(done.stdout)


def sets(state):
    out = []
    for name, value in state.items():
        out += ["--set", f"{name}={value}"]
    return out


def questions():
    """(title, ddhost diff arguments) of every comparison."""
    for n, state in enumerate(STATES):
        yield f"state {n} {state}", sets(state)
    for switch in ("variable", "menu", "method"):
        yield f"validity --switch {switch}", sets(SWITCH_STATE) + ["--switch", switch]


def lines(diff):
    """The differences of a diff, one line each."""
    for item in diff["items"]:
        if "only" in item:
            yield f"{item['name']}: only in the {'old' if item['only'] == 'before' else 'new'} build"
        for change in item.get("changes", []):
            old = json.dumps(change["before"])[:200] if "before" in change else "(none)"
            new = json.dumps(change["after"])[:200] if "after" in change else "(none)"
            yield f"{item['name']}.{change['attribute']}: {old} -> {new}"
    for relation in diff["relations"]:
        yield (f"{relation['relation']} relation of {relation['item']}: "
               f"{json.dumps(relation['before'])[:200]} -> {json.dumps(relation['after'])[:200]}")


def build_ref(ref, into):
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          check=True, cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    archive = subprocess.run(["git", "-C", root, "archive", ref], capture_output=True, check=True).stdout
    subprocess.run(["tar", "-x", "-C", into], input=archive, check=True)
    subprocess.run(["cmake", "-S", into, "-B", f"{into}/build", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DDDM_BUILD_TESTS=OFF", "-DDDM_BUILD_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", f"{into}/build", "-j4"], check=True, stdout=subprocess.DEVNULL)
    return ddhost_of(f"{into}/build")


def ddhost_of(path):
    """The ddhost program that a path names: the program, or a build folder's."""
    if os.path.isdir(path):
        for candidate in ("bin/ddhost", "tools/ddhost"):
            if os.path.isfile(os.path.join(path, candidate)):
                return os.path.join(path, candidate)
        sys.exit(f"{path}: no bin/ddhost or tools/ddhost in this build folder")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ref", help="build the old ddhost from this git ref")
    parser.add_argument("ddhosts", nargs="*", help="OLD_DDHOST NEW_DDHOST (NEW_DDHOST alone with --ref)")
    a = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        if a.ref:
            if len(a.ddhosts) > 1:
                parser.error("with --ref give at most NEW_DDHOST")
            old = build_ref(a.ref, scratch)
            root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
            new = ddhost_of(a.ddhosts[0] if a.ddhosts else os.path.join(root, "build"))
        elif len(a.ddhosts) == 2:
            old, new = (ddhost_of(p) for p in a.ddhosts)
        else:
            parser.error("give OLD_DDHOST NEW_DDHOST, or --ref GIT_REF [NEW_DDHOST]")
        old_module, new_module = (run(d, ["info"])["modulePath"] for d in (old, new))
        help_text = subprocess.run([new, "--help"], capture_output=True, text=True).stdout
        unchecked = ["--unchecked-module"] if "--unchecked-module" in help_text else []
        found = 0
        for title, args in questions():
            diff = run(new, unchecked + ["--module", old_module, "diff", "--against-module", new_module, "--reads"]
                       + args, differ_ok=True)
            found_here = list(lines(diff))
            for line in found_here[:20]:
                print(f"{title}: {line}")
            found += len(found_here)
            print(f"{'differs' if found_here else 'same   '}  {title}", file=sys.stderr)
        print(f"{found} differences", file=sys.stderr)
        return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
