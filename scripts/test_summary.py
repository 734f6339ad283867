#!/usr/bin/env python3
"""Prints one line naming every test case a run skipped and every kernel variant a case could not run.

CTest counts one entry per test binary, so a skipped case inside a passing binary never shows in its
summary. Each binary writes GoogleTest's XML report into its tree's test-results folder; this reads them
all and names each skip with its reason, so a pass that tested less than it says is seen.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def cases(report):
    try:
        root = ElementTree.parse(report).getroot()
    except (ElementTree.ParseError, OSError) as error:
        yield None, f"{report.name}: unreadable report ({error})"
        return
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        skipped = case.find("skipped")
        if skipped is not None or case.get("result") == "skipped":
            reason = (skipped.get("message") if skipped is not None else "") or ""
            # GoogleTest puts the file and line before the reason.
            reason = reason.strip().splitlines()[-1] if reason.strip() else "no reason given"
            yield "skipped", f"{name} ({reason})"
        for prop in case.iter("property"):
            key = prop.get("name", "")
            if key.startswith("not_run_"):
                yield "not run", f"{key[len('not_run_'):]} variant of {name} ({prop.get('value')})"


def main(folders):
    skipped, not_run, faults = [], [], []
    reports = 0
    for folder in folders:
        for report in sorted(Path(folder).glob("*.xml")):
            reports += 1
            binary = report.stem
            for kind, text in cases(report):
                {"skipped": skipped, "not run": not_run, None: faults}[kind].append(f"{binary}: {text}")
    parts = [f"{len(skipped)} skipped case(s)" + (": " + "; ".join(skipped) if skipped else "")]
    parts.append(f"{len(not_run)} kernel variant(s) not run" + (": " + "; ".join(not_run) if not_run else ""))
    if faults:
        parts.append("; ".join(faults))
    print(f"Test summary over {reports} binaries: " + " | ".join(parts))
    return 1 if faults or reports == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
