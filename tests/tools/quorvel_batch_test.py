"""The console runner as a person uses it: arguments, exit codes, what it
prints, saving the statuses, and Ctrl+C followed by a resumed run."""
import signal
import unittest

from batchrun import (TEST_BATCH_EXE, copy_fixture, replace_operation, run_batch, scratch, start_batch, statuses,
                      windows_path, write_project)

REPLACE = replace_operation([("x", "y")])

JOURNAL_A = (91, [])
WAIT_FOR_CTRL_C = (90, [])
JOURNAL_C = (93, [])


class Arguments(unittest.TestCase):
    def test_bad_usage_exits_with_2_and_shows_the_usage(self):
        for arguments in ([], ["--save"], ["a.pxl", "b.pxl"], ["a.pxl", "--saved"], ["a.pxl", "--save", "--save"]):
            with self.subTest(arguments=arguments):
                result = run_batch(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertIn("Usage: quorvel-batch PROJECT.pxl [--save]", result.stderr)

    def test_a_project_that_cannot_be_read_or_has_nothing_to_run_exits_with_2(self):
        folder = scratch("batch-unreadable")
        result = run_batch(windows_path(folder / "missing.pxl"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("Can not read the project", result.stderr)

        write_project(folder / "no-operations.pxl", [folder / "book.xlsx"], [])
        result = run_batch(windows_path(folder / "no-operations.pxl"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("Nothing to run", result.stderr)


class Outcome(unittest.TestCase):
    def test_a_completed_project_exits_with_0_and_stays_as_it_was(self):
        folder = scratch("batch-completed")
        project = folder / "done.pxl"
        write_project(project, [(folder / "a.xlsx", "Completed"), (folder / "b.xlsx", "COMPLETED")], [REPLACE])
        before = project.read_bytes()

        result = run_batch(windows_path(project), "--save")

        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"Completed +Z:.*\\a\.xlsx")
        self.assertRegex(result.stdout, r"COMPLETED +Z:.*\\b\.xlsx")
        self.assertEqual(project.read_bytes(), before)

    def test_a_failed_file_exits_with_1_and_is_saved_only_when_asked(self):
        folder = scratch("batch-failed")
        project = folder / "failing.pxl"
        missing = folder / "missing.xlsx"
        write_project(project, [missing], [REPLACE])

        result = run_batch(windows_path(project))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(windows_path(missing) + ": Fail", result.stdout)
        self.assertIn("    Can not Open Workbook [" + windows_path(missing) + "]", result.stdout)
        self.assertEqual(statuses(project), ["Unprocessed"])

        self.assertEqual(run_batch(windows_path(project), "--save").returncode, 1)
        self.assertEqual(statuses(project), ["Fail"])


class Stopping(unittest.TestCase):
    def test_ctrl_c_stops_after_the_operation_and_the_saved_project_resumes_there(self):
        folder = scratch("batch-ctrl-c")
        one = copy_fixture("openpyxl_simple.xlsx", folder, "one.xlsx")
        two = copy_fixture("openpyxl_simple.xlsx", folder, "two.xlsx")
        project = folder / "stop.pxl"
        write_project(project, [one, two], [JOURNAL_A, WAIT_FOR_CTRL_C, JOURNAL_C])

        run = start_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
        shown = []
        for line in run.stdout:
            shown.append(line)
            if line.strip() == "waiting for Ctrl+C":
                run.send_signal(signal.SIGINT)  # Wine turns it into the console's Ctrl+C event
                break
        output = "".join(shown) + run.stdout.read()
        self.assertEqual(run.wait(timeout=120), 1, output + run.stderr.read())
        self.assertIn("Stopping after the current operation", output)
        self.assertIn(windows_path(one) + ": Stop at: 3/3", output)
        self.assertEqual(statuses(project), ["Stop at: 3/3", "Unprocessed"])

        result = run_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed", "Completed"])
        journal = (folder / "journal.txt").read_text().split("\n")[:-1]
        self.assertEqual(journal, ["one.xlsx A", "one.xlsx wait", "one.xlsx C",
                                   "two.xlsx A", "two.xlsx wait", "two.xlsx C"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
