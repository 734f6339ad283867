#!/usr/bin/env python3
"""The run's summary (scripts/test_summary.py) over hand-made trees: the lines it prints and its exit status.

Each case builds one or two trees in a temporary folder: GoogleTest reports in test-results/, and the
listing a stand-in `ctest` found first on PATH gives for the tree, as CTest's --show-only=json-v1 would.
"""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SUMMARY = Path(__file__).resolve().parents[2] / "scripts" / "test_summary.py"

# Answers `ctest --test-dir TREE --show-only=json-v1 [-R PATTERN]` from TREE/listing.json, keeping the
# entries whose name the pattern finds; a tree without a listing fails as a broken tree would.
FAKE_CTEST = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, re, sys
    args = sys.argv[1:]
    tree = args[args.index("--test-dir") + 1]
    pattern = args[args.index("-R") + 1] if "-R" in args else ""
    try:
        listing = json.load(open(tree + "/listing.json"))
    except OSError:
        sys.exit("no tree at " + tree)
    listing["tests"] = [t for t in listing["tests"] if re.search(pattern, t["name"])]
    print(json.dumps(listing))
""")

PASSED = '<testcase name="Passes" status="run" result="completed" classname="Suite"/>'
SKIPPED = ('<testcase name="NeedsTool" status="run" result="skipped" classname="Suite">'
           '<skipped message="test_x.cpp:12&#x0A;ffprobe is not installed"/></testcase>')
SKIPPED_SILENT = '<testcase name="Quiet" status="run" result="skipped" classname="Suite"><skipped message=""/></testcase>'
DISABLED = '<testcase name="DISABLED_Later" status="notrun" result="suppressed" classname="Suite"/>'
NOT_RUN = ('<testcase name="Blend" status="run" result="completed" classname="Kernels"><properties>'
           '<property name="not_run_avx512" value="the processor has no AVX-512"/></properties></testcase>')


def report(*cases):
    return '<?xml version="1.0"?><testsuites><testsuite name="Suite">' + "".join(cases) + "</testsuite></testsuites>"


class SummaryTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        bin_dir = self.root / "bin"
        bin_dir.mkdir()
        ctest = bin_dir / "ctest"
        ctest.write_text(FAKE_CTEST)
        ctest.chmod(0o755)
        self.env = dict(os.environ, PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}")

    def tearDown(self):
        self.folder.cleanup()

    def tree(self, name, reports, entries=None):
        """A tree holding the given reports; its CTest entries are `entries` (default: one a report)."""
        tree = self.root / name
        results = tree / "test-results"
        results.mkdir(parents=True)
        for stem, text in reports.items():
            (results / f"{stem}.xml").write_text(text)
        if entries is None:
            entries = [stem.replace("_", "/") for stem in reports]
        tests = [{"name": entry, "properties": [{
            "name": "ENVIRONMENT_MODIFICATION",
            "value": [f"GTEST_OUTPUT=set:xml:{results}/{entry.replace('/', '_')}.xml"]}]} for entry in entries]
        (tree / "listing.json").write_text(json.dumps({"tests": tests}))
        return tree

    def run_summary(self, *arguments):
        done = subprocess.run([sys.executable, str(SUMMARY), *map(str, arguments)], capture_output=True,
                              text=True, env=self.env)
        return done.stdout.strip(), done.returncode

    def test_each_kind_of_case_is_named_with_its_tree_and_reason(self):
        tree = self.tree("test", {"engine_io": report(PASSED, SKIPPED, SKIPPED_SILENT, DISABLED),
                                  "engine_pixel": report(NOT_RUN)})
        line, status = self.run_summary(tree)
        self.assertEqual(line, "Test summary over 2 reports: "
                         "2 skipped case(s): test/engine_io: Suite.NeedsTool (ffprobe is not installed); "
                         "test/engine_io: Suite.Quiet (no reason given) | "
                         "1 disabled case(s): test/engine_io: Suite.DISABLED_Later | "
                         "1 kernel variant(s) not run: test/engine_pixel: "
                         "avx512 variant of Kernels.Blend (the processor has no AVX-512)")
        self.assertEqual(status, 0)

    def test_a_clean_run_says_nothing_was_left_out(self):
        line, status = self.run_summary(self.tree("test", {"engine_io": report(PASSED)}))
        self.assertEqual(line, "Test summary over 1 reports: 0 skipped case(s) | 0 disabled case(s) | "
                         "0 kernel variant(s) not run")
        self.assertEqual(status, 0)

    def test_two_trees_with_a_report_of_one_name_are_told_apart(self):
        sanitizer = self.tree("test", {"engine_filter": report(SKIPPED)})
        kernels = self.tree("kernels", {"engine_filter": report(NOT_RUN), "engine_io": report(SKIPPED)},
                            entries=["engine/filter", "engine/io"])
        line, status = self.run_summary(sanitizer, f"{kernels}:^engine/filter$")
        # The kernels tree's run took only its filter entry; its stale io report is still read, but no
        # entry is missing.
        self.assertIn("test/engine_filter: Suite.NeedsTool (ffprobe is not installed)", line)
        self.assertIn("kernels/engine_filter: avx512 variant of Kernels.Blend", line)
        self.assertNotIn("fault", line)
        self.assertEqual(status, 0)

    def test_faults_fail_the_run(self):
        cases = [
            ("a missing report", {"engine_io": report(PASSED)}, ["engine/io", "engine/tile"],
             "1 fault(s): test/engine/tile: no report (the binary ended before writing it, or never ran)"),
            ("an unreadable report", {"engine_io": "<testsuites><testcase"}, None,
             "1 fault(s): test/engine_io: unreadable report ("),
            ("no report at all", {}, [], None),
        ]
        for index, (name, reports, entries, fault) in enumerate(cases):
            with self.subTest(name):
                label = f"tree{index}"
                line, status = self.run_summary(self.tree(label, reports, entries))
                self.assertEqual(status, 1, line)
                if fault:
                    self.assertIn(fault.replace("test/", f"{label}/"), line)

    def test_a_tree_ctest_cannot_list_is_a_fault(self):
        missing = self.root / "gone"
        line, status = self.run_summary(missing)
        self.assertIn("gone: cannot list its CTest entries", line)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    unittest.main()
