"""Runs the console batch runner under Wine and writes project files, for
the tests of the runner and of the operations it runs."""
import os
import pathlib
import shutil
import subprocess

BUILD = pathlib.Path(os.environ["QUORVEL_BUILD_DIR"])
SOURCE = pathlib.Path(os.environ["QUORVEL_SOURCE_DIR"])
FIXTURES = pathlib.Path(os.environ["QUORVEL_FIXTURES_DIR"])
BATCH_EXE = BUILD / "tools" / "quorvel-batch" / "quorvel-batch.exe"
TEST_BATCH_EXE = BUILD / "tests" / "tools" / "batch_test_console.exe"


def windows_path(path):
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def scratch(name):
    folder = BUILD / "test-scratch" / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def copy_fixture(fixture, folder, name=None):
    target = pathlib.Path(folder) / (name or fixture)
    shutil.copyfile(FIXTURES / fixture, target)
    target.chmod(0o644)
    return target


def replace_operation(pairs, look_at=1, match_case=True, apply_to=0, sheet="", cells=""):
    """The lines of a Replace operation: (type code, body lines)."""
    body = [f"{value}|replacement:{replacement}" for value, replacement in pairs]
    body += [f"LookAt:{look_at}", "SearchOrder:1", f"MatchCase:{int(match_case)}"]
    body += [f"ApplyToObject:{apply_to}", f"SheetName:{sheet}", f"Range:{cells}"]
    return (7, body)


def write_project(path, files, operations, options=None):
    """files: paths, or (path, status) or (path, status, target paths) tuples;
    operations: (code, body lines); options: {key: value} of an [Options] block."""
    lines = []
    for entry in files:
        file, status, targets = (tuple(entry) + ([],))[:3] if isinstance(entry, tuple) else (entry, "Unprocessed", [])
        lines += ["[Files]", "File:" + windows_path(file), "Status:" + status]
        lines += ["Target File:" + windows_path(target) for target in targets]
        lines += ["Checked:1", "[End Files]"]
    for code, body in operations:
        lines += ["[Operation]", str(code), *body, "[End Operation]"]
    if options is not None:
        lines += ["[Options]", *(f"{key}:{value}" for key, value in options.items()), "[End Options]"]
    pathlib.Path(path).write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def targets(project):
    text = pathlib.Path(project).read_bytes().decode("cp1252")
    return [line[len("Target File:"):] for line in text.split("\r\n") if line.startswith("Target File:")]


def statuses(project):
    text = pathlib.Path(project).read_bytes().decode("cp1252")
    return [line[len("Status:"):] for line in text.split("\r\n") if line.startswith("Status:")]


def _command(exe, arguments):
    return [str(SOURCE / "scripts" / "wine-exec"), str(exe), *arguments]


def _environment():
    return dict(os.environ, QUORVEL_WINEPREFIX=str(BUILD / "wineprefix"))


def run_batch(*arguments, exe=BATCH_EXE):
    """Runs to the end; returns the CompletedProcess with text output."""
    return subprocess.run(_command(exe, arguments), env=_environment(), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=300)


def start_batch(*arguments, exe=BATCH_EXE):
    """Starts it with its output on a pipe, read line by line."""
    return subprocess.Popen(_command(exe, arguments), env=_environment(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
