#!/usr/bin/env python3
"""Prints one line naming every test case a run skipped or disabled, every kernel variant a case could
not run, and every CTest entry that left no report.

CTest counts one entry per test binary, so a skipped case inside a passing binary never shows in its
summary. Each binary writes GoogleTest's XML report into its tree's test-results folder; this reads them
all and names each skip with its reason, so a pass that tested less than it says is seen.

Arguments are build trees, each optionally followed by ":" and the CTest name pattern the run used
(`build/kernels:^engine/(pixel|rows)$`). Two trees may hold reports of the same name (the sanitizer and
the optimised tree both run engine/filter), so each line names its tree. The entries a tree's run was
expected to report are asked of CTest itself: an entry whose report is missing crashed before GoogleTest
wrote it, or never ran, and is named as a fault.
"""
import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

REPORT_SETTING = "GTEST_OUTPUT=set:xml:"


def cases(report):
    try:
        root = ElementTree.parse(report).getroot()
    except (ElementTree.ParseError, OSError) as error:
        yield None, f"unreadable report ({error})"
        return
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        # GoogleTest lists a DISABLED_ case as not run and suppressed; it never reaches the skip path.
        if case.get("result") == "suppressed" or case.get("status") == "notrun":
            yield "disabled", name
            continue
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


def expected_reports(tree, pattern):
    """The CTest entries of the tree (those the pattern selects) with the report each one writes."""
    command = ["ctest", "--test-dir", str(tree), "--show-only=json-v1"]
    if pattern:
        command += ["-R", pattern]
    # Listing rewrites the tree's LastTest.log, which still holds the output of the run's failures.
    log = tree / "Testing" / "Temporary" / "LastTest.log"
    kept = log.read_bytes() if log.is_file() else None
    try:
        listing = json.loads(subprocess.run(command, capture_output=True, text=True, check=True).stdout)
    except (OSError, subprocess.CalledProcessError, json.JSONDecodeError) as error:
        return None, f"cannot list its CTest entries ({error})"
    finally:
        if kept is not None:
            log.write_bytes(kept)
    expected = {}
    for test in listing.get("tests", []):
        for prop in test.get("properties", []):
            if prop.get("name") != "ENVIRONMENT_MODIFICATION":
                continue
            for setting in prop.get("value", []):
                if setting.startswith(REPORT_SETTING):
                    expected[Path(setting[len(REPORT_SETTING):]).resolve()] = test["name"]
    return expected, None


def parse_tree(argument):
    tree, _, pattern = argument.partition(":")
    return Path(tree), pattern


def main(arguments):
    found = {"skipped": [], "disabled": [], "not run": [], None: []}
    reports = 0
    for tree, pattern in map(parse_tree, arguments):
        label = tree.name
        expected, listing_fault = expected_reports(tree, pattern)
        if listing_fault:
            found[None].append(f"{label}: {listing_fault}")
            expected = {}
        present = sorted((tree / "test-results").glob("*.xml"))
        for report in present:
            reports += 1
            for kind, text in cases(report):
                found[kind].append(f"{label}/{report.stem}: {text}")
        written = {path.resolve() for path in present}
        for report, entry in sorted(expected.items(), key=lambda item: item[1]):
            if report not in written:
                found[None].append(f"{label}/{entry}: no report (the binary ended before writing it, or never ran)")

    def part(kind, noun):
        items = found[kind]
        return f"{len(items)} {noun}" + (": " + "; ".join(items) if items else "")

    parts = [part("skipped", "skipped case(s)"), part("disabled", "disabled case(s)"),
             part("not run", "kernel variant(s) not run")]
    if found[None]:
        parts.append(part(None, "fault(s)"))
    print(f"Test summary over {reports} reports: " + " | ".join(parts))
    return 1 if found[None] or reports == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
