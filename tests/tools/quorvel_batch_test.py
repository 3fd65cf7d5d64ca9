"""The console runner as a person uses it: arguments, exit codes, what it
prints, saving the statuses, and Ctrl+C followed by a resumed run."""
import pathlib
import signal
import os
import select
import subprocess
import unittest

from batchrun import (BUILD, TEST_BATCH_EXE, copy_fixture, replace_operation, run_batch, scratch, start_batch,
                      statuses, windows_path, write_project)

REPLACE = replace_operation([("x", "y")])

JOURNAL_A = (91, [])
WAIT_FOR_CTRL_C = (90, [])
JOURNAL_C = (93, [])
KILL_APPLICATION_ON_TWO = (94, [])
UNKNOWN_OPERATION = (5, ["SheetName:five"])


def journal(folder):
    path = pathlib.Path(folder) / "journal.txt"
    return path.read_text().split("\n")[:-1] if path.exists() else []


def wait_for_line(run, text):
    """The output up to and including the line that holds text."""
    shown = []
    for line in run.stdout:
        shown.append(line)
        if line.strip() == text:
            return "".join(shown)
    raise AssertionError("never printed " + text + ":\n" + "".join(shown) + run.stderr.read())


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

        # A workbook given in place of the project is no project at all.
        workbook = copy_fixture("openpyxl_simple.xlsx", folder, "book.xlsx")
        result = run_batch(windows_path(workbook))
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a project file", result.stderr)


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


class SavingAsItGoes(unittest.TestCase):
    def test_a_killed_runner_loses_at_most_the_file_it_was_on(self):
        for kill in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=kill.name):
                folder = scratch("batch-killed-" + kill.name)
                zero = copy_fixture("openpyxl_simple.xlsx", folder, "zero.xlsx")
                one = copy_fixture("openpyxl_simple.xlsx", folder, "one.xlsx")
                project = folder / "killed.pxl"
                write_project(project, [zero, one], [JOURNAL_A, WAIT_FOR_CTRL_C, JOURNAL_C])

                run = start_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
                wait_for_line(run, "waiting for Ctrl+C")
                # zero.xlsx was finished and saved before one.xlsx began.
                self.assertEqual(statuses(project), ["Completed", "Unprocessed"])
                run.send_signal(kill)
                run.wait(timeout=60)
                run.stdout.close()
                run.stderr.close()
                self.assertEqual(statuses(project), ["Completed", "Unprocessed"])
                self.assertEqual(sorted(p.name for p in folder.iterdir() if p.suffix == ".tmp"), [])

                # The next run starts with one.xlsx; zero.xlsx is not touched again.
                (folder / "journal.txt").unlink()
                run = start_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
                wait_for_line(run, "waiting for Ctrl+C")
                run.send_signal(signal.SIGINT)
                self.assertEqual(run.wait(timeout=120), 1)
                run.stdout.close()
                run.stderr.close()
                self.assertEqual(journal(folder), ["one.xlsx A", "one.xlsx wait"])
                self.assertEqual(statuses(project), ["Completed", "Stop at: 3/3"])

    def test_a_project_that_cannot_be_written_is_refused_before_any_workbook_changes(self):
        folder = scratch("batch-unwritable")
        book = copy_fixture("openpyxl_replace.xlsx", folder, "book.xlsx")
        project = folder / "locked.pxl"
        write_project(project, [book], [JOURNAL_A, replace_operation([("apple", "pear")], look_at=2)])
        before = book.read_bytes()
        project.chmod(0o444)
        try:
            result = run_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
        finally:
            project.chmod(0o644)
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
        self.assertIn("Can not write " + windows_path(project), result.stderr)
        self.assertEqual(journal(folder), [])
        self.assertEqual(book.read_bytes(), before)
        self.assertEqual(statuses(project), ["Unprocessed"])

    def test_a_full_folder_keeps_the_old_project_and_stops_the_run(self):
        folder = scratch("batch-full")
        books = [copy_fixture("openpyxl_simple.xlsx", folder, name) for name in ("one.xlsx", "two.xlsx")]
        full = folder / "full"
        full.mkdir()
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(full)],
                          capture_output=True).returncode != 0:
            self.skipTest("no tmpfs can be mounted here")
        try:
            project = full / "p.pxl"
            write_project(project, books, [JOURNAL_A])
            before = project.read_bytes()
            try:
                with open(full / "filler", "wb") as filler:
                    while True:
                        filler.write(b"x" * 4096)
                        filler.flush()
            except OSError:
                pass
            result = run_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
            self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
            self.assertIn("Can not write", result.stderr)
            self.assertEqual(project.read_bytes(), before)
            self.assertEqual(journal(folder), ["one.xlsx A"])  # the run stopped after the first file
            self.assertEqual(sorted(p.name for p in full.iterdir()), ["filler", "p.pxl"])
        finally:
            subprocess.run(["umount", str(full)], check=True)


class DamagedProjects(unittest.TestCase):
    def test_unreadable_blocks_are_named_and_the_project_never_saved_over(self):
        folder = scratch("batch-damaged")
        book = copy_fixture("openpyxl_simple.xlsx", folder, "one.xlsx")
        project = folder / "damaged.pxl"
        write_project(project, [book], [UNKNOWN_OPERATION, JOURNAL_A])
        before = project.read_bytes()

        result = run_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
        self.assertIn("[Operation] at line 6: unknown type code 5", result.stderr)
        self.assertIn("--skip-unreadable", result.stderr)
        self.assertEqual(journal(folder), [])

        result = run_batch(windows_path(project), "--save", "--skip-unreadable", exe=TEST_BATCH_EXE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("will not be saved", result.stderr)
        self.assertEqual(journal(folder), ["one.xlsx A"])
        self.assertEqual(project.read_bytes(), before)


class Notes(unittest.TestCase):
    def test_every_failure_says_which_file_which_operation_and_what_the_application_answered(self):
        folder = scratch("batch-notes")
        missing = folder / "missing.xlsx"
        damaged = folder / "damaged.xlsx"
        damaged.write_bytes(b"PK\x03\x04 this is no workbook")
        read_only = copy_fixture("openpyxl_replace.xlsx", folder, "read-only.xlsx")
        fine = copy_fixture("openpyxl_replace.xlsx", folder, "fine.xlsx")
        project = folder / "notes.pxl"
        write_project(project, [missing, damaged, read_only, fine], [replace_operation([("apple", "pear")], look_at=2)])
        read_only.chmod(0o444)
        try:
            result = run_batch(windows_path(project))
            verbose = run_batch(windows_path(project), "--verbose")
        finally:
            read_only.chmod(0o644)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        notes = result.stdout.split("\n")
        after = lambda path: notes[notes.index(next(l for l in notes if l.endswith(" " + windows_path(path)))) + 1:]
        self.assertEqual(after(missing)[0], "    Can not Open Workbook [" + windows_path(missing) + "]")
        self.assertTrue(after(missing)[1].startswith("    Open: "), after(missing)[1])
        self.assertEqual(after(damaged)[0], "    Can not Open Workbook [" + windows_path(damaged) + "]")
        self.assertTrue(after(damaged)[1].startswith("    Open: "), after(damaged)[1])
        self.assertRegex(after(read_only)[0],
                         r"^    Operation 1 \(Replace\): Can not save workbook \[.*read-only\.xlsx\]: Save: .+")
        # Completed files show their notes only when asked.
        self.assertNotIn("    ", after(fine)[0])
        self.assertIn("Completed", verbose.stdout)


class DeadApplication(unittest.TestCase):
    def test_a_killed_application_fails_its_file_and_a_fresh_one_runs_the_rest(self):
        folder = scratch("batch-dead-application")
        books = [copy_fixture("openpyxl_simple.xlsx", folder, name + ".xlsx") for name in ("one", "two", "three")]
        project = folder / "dead.pxl"
        write_project(project, books, [JOURNAL_A, KILL_APPLICATION_ON_TWO])

        result = run_batch(windows_path(project), "--save", exe=TEST_BATCH_EXE)

        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(statuses(project), ["Completed", "Fail", "Completed"])
        self.assertIn("    The spreadsheet application stopped responding", result.stdout)
        self.assertNotIn("Can not Open Workbook", result.stdout)
        self.assertEqual(journal(folder), ["one.xlsx A", "one.xlsx kill", "two.xlsx A", "two.xlsx kill",
                                           "three.xlsx A", "three.xlsx kill"])


    def test_the_application_of_a_client_that_died_ends_once_idle(self):
        folder = scratch("batch-idle-exit")
        script = folder / "hold.js"
        script.write_text('var app = new ActiveXObject("Excel.Application");\n'
                          'WScript.Echo("started");\nwhile (true) {}\n')  # Wine's WScript.Sleep returns at once
        settings = r"HKCU\Software\Quorvel\SheetServer"
        run_batch("add", settings, "/v", "IdleExitSeconds", "/t", "REG_DWORD", "/d", "2", "/f", exe="reg")
        try:
            holder = start_batch("//nologo", windows_path(script), exe="cscript")
            wait_for_line(holder, "started")
            servers = [os.pidfd_open(pid) for pid in server_processes()]
            self.assertTrue(servers)
            holder.kill()  # dies holding the application object
            holder.wait(timeout=60)
            holder.stdout.close()
            holder.stderr.close()
            for server in servers:
                ended, _, _ = select.select([server], [], [], 120)
                os.close(server)
                self.assertTrue(ended, "the server outlived its dead client")
        finally:
            run_batch("delete", settings, "/v", "IdleExitSeconds", "/f", exe="reg")


def server_processes():
    """Process ids of this build's spreadsheet servers."""
    program = windows_path(BUILD / "sheetserver" / "sheetserver.exe").encode()
    found = set()
    for entry in pathlib.Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and program in (entry / "cmdline").read_bytes():
                found.add(int(entry.name))
        except OSError:
            pass
    return found


class CallCount(unittest.TestCase):
    CEILING = 35

    def test_a_file_with_three_replace_pairs_costs_at_most_35_round_trips(self):
        folder = scratch("batch-call-count")
        books = [copy_fixture("openpyxl_replace.xlsx", folder, f"book-{i}.xlsx") for i in range(10)]
        project = folder / "count.pxl"
        write_project(project, books, [replace_operation([("apple", "pear"), ("Banana", "Cherry"),
                                                          ("app", "application")], look_at=2)])
        result = run_batch(windows_path(project), exe=BUILD / "bench" / "bench_batch.exe")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertLessEqual(round_trips_per_file(result), self.CEILING, result.stdout)

    def test_a_conversion_costs_at_most_8_round_trips_to_xls_and_26_to_csv_for_two_sheets(self):
        # Today 6.6 and 23.5 with the start and end of the application spread
        # over the ten files; before the calls were cut, 7.6 and 28.5. The
        # ceilings fail on two more calls a file, or a sheet's emptiness
        # counted twice again, not on one call more.
        for code, ceiling, outputs in ((56, 8, ["book-{}.xls"]),
                                       (6, 26, ["book-{}_Inventory.csv", "book-{}_Misc Notes.csv"])):
            with self.subTest(code=code):
                folder = scratch(f"convert-call-count-{code}")
                books = [copy_fixture("openpyxl_simple.xlsx", folder, f"book-{i}.xlsx") for i in range(10)]
                project = folder / "count.pxl"
                write_project(project, books, [(2, [f"OutputFormat:{code}", "FileConflict:0", "ApplyToObject:0",
                                                    "SheetName:", "Range:"])])
                result = run_batch(windows_path(project), exe=BUILD / "bench" / "bench_batch.exe")
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                for i in range(10):
                    for output in outputs:
                        self.assertTrue((folder / output.format(i)).is_file(), output.format(i))
                self.assertLessEqual(round_trips_per_file(result), ceiling, result.stdout)


def round_trips_per_file(bench_output):
    line = next(l for l in bench_output.stdout.split("\n") if l.startswith("round trips per file:"))
    return float(line.split(":")[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
