"""Damaged workbooks and text files through the real console runner and the
real substitute server, as a person would run them: a few hundred mutants
of the fixtures, in projects of 50, each project ending with a good
workbook, the first beginning with a 130 KB workbook whose shared string
holds 128 million characters. Nothing may crash or hang, a file that fails must be left exactly
as it was, no temporary file may stay behind, and the server must stay
under 512 MB.

The seed is printed; to replay a run set QUORVEL_MUTATION_SEED to it (and
QUORVEL_MUTANTS to the count, default 400). QUORVEL_MUTANT=N makes only
mutant N of that seed."""
import os
import random
import subprocess
import sys
import time
import unittest
import zipfile

from batchrun import BUILD, FIXTURES, copy_fixture, replace_operation, run_batch, scratch, statuses, windows_path, \
    write_project
from hostile import huge_strings_workbook
from mutants import Mutator
from servermemory import PeakMemory

SEED = int(os.environ.get("QUORVEL_MUTATION_SEED") or random.SystemRandom().randrange(1 << 32))
COUNT = int(os.environ.get("QUORVEL_MUTANTS") or 400)
ONLY = os.environ.get("QUORVEL_MUTANT")
PROJECT_SIZE = 50
SERVER_LIMIT_MB = 512

# Upper-case every "e": most fixtures hold one, so a mutant that opens is
# also changed and saved.
OPERATION = replace_operation([("e", "E")], look_at=2)
CONTROL = "openpyxl_replace.xlsx"


def sources():
    books = sorted(p.name for p in FIXTURES.glob("*.xlsx") if "_big" not in p.name)
    texts = sorted(p.name for p in FIXTURES.iterdir() if p.suffix in (".csv", ".txt", ".prn"))
    return books, texts


def make_hostile_workbook(folder):
    path = folder / "a-hostile-128M-string.xlsx"
    huge_strings_workbook(path, FIXTURES / "xlsxwriter_simple.xlsx", [128 << 20])
    return path


def make_mutant(index, books, texts):
    """(source, kind, file name, bytes) of mutant `index`: the same for the
    same seed, whichever others are made."""
    rng = random.Random(f"{SEED}-{index}")
    mutator = Mutator(rng.randrange(1 << 32))
    is_text = rng.random() < 0.2
    source = rng.choice(texts if is_text else books)
    original = (FIXTURES / source).read_bytes()
    data, kind = mutator.text(original) if is_text else mutator.workbook(original)
    slug = kind.replace(" ", "-")
    return source, kind, f"m{index:03d}-{slug}{os.path.splitext(source)[1]}", data


class Mutation(unittest.TestCase):
    def test_damaged_inputs_fail_cleanly(self):
        print(f"mutation seed: {SEED} ({COUNT} mutants; replay with QUORVEL_MUTATION_SEED={SEED})", flush=True)
        books, texts = sources()
        indexes = [int(ONLY)] if ONLY else list(range(COUNT))
        folder = scratch("mutation")
        started = time.monotonic()
        outcomes = {}
        with PeakMemory(BUILD / "wineprefix") as memory:
            for first in range(0, len(indexes), PROJECT_SIZE):
                batch = indexes[first:first + PROJECT_SIZE]
                outcomes.update(self.run_project(folder / f"p{first // PROJECT_SIZE:02d}", batch, books, texts))
        elapsed = time.monotonic() - started
        failed = sum(1 for status in outcomes.values() if status != "Completed")
        print(f"{len(outcomes)} mutants in {elapsed:.0f} s: {failed} failed, {len(outcomes) - failed} completed; "
              f"peak of {len(memory.servers_seen)} server processes {memory.peak_mb:.0f} MB", flush=True)
        self.assertLess(memory.peak_mb, SERVER_LIMIT_MB, f"seed {SEED}")

    def run_project(self, folder, indexes, books, texts):
        folder.mkdir(parents=True)
        made = {}
        if folder.name == "p00":
            hostile = make_hostile_workbook(folder)
            made[hostile.name] = (-1, "xlsxwriter_simple.xlsx", "128 M character string", hostile.read_bytes())
        for index in indexes:
            source, kind, name, data = make_mutant(index, books, texts)
            (folder / name).write_bytes(data)
            made[name] = (index, source, kind, data)
        control = copy_fixture(CONTROL, folder, "zz-control.xlsx")
        project = folder / "mutants.pxl"
        write_project(project, [folder / name for name in made] + [control], [OPERATION])

        try:
            result = run_batch(windows_path(project), "--save")
        except subprocess.TimeoutExpired as hang:
            self.fail(f"seed {SEED}: the run of {sorted(made)} hung: {hang}")
        where = f"seed {SEED}, project {folder.name}"
        self.assertIn(result.returncode, (0, 1), f"{where}: the runner ended abnormally\n{result.stderr}")

        found = statuses(project)
        names = list(made) + [control.name]
        self.assertEqual(len(found), len(names), where)
        self.assertEqual(found[-1], "Completed", f"{where}: the good workbook after the mutants failed; "
                                                 f"the server may have died\n{result.stdout}")
        outcomes = {}
        for name, status in zip(names, found):
            if name == control.name:
                continue
            index, source, kind, data = made[name]
            what = f"{where}, mutant {index} ({kind} of {source}, replay with QUORVEL_MUTANT={index})"
            self.assertTrue(status == "Completed" or status == "Fail" or status.startswith("Error Stop"),
                            f"{what}: status {status!r}")
            if index < 0:
                self.assertNotEqual(status, "Completed", f"{what}: a cell text longer than a cell holds was taken")
            if status != "Completed":
                self.assertEqual((folder / name).read_bytes(), data, f"{what}: failed, yet changed")
            elif name.endswith(".xlsx"):
                self.assertTrue(zipfile.is_zipfile(folder / name), f"{what}: saved as something not a package")
            outcomes[name] = status
        # A text source is saved as a workbook beside it, which the operations then change.
        workbooks_from_text = {os.path.splitext(name)[0] + ".xlsx" for name in names if not name.endswith(".xlsx")}
        leftovers = {p.name for p in folder.iterdir()} - set(names) - {project.name} - workbooks_from_text
        self.assertEqual(leftovers, set(), f"{where}: files left behind")
        return outcomes


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=sys.argv[:1])
