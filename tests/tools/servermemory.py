"""Watches the peak memory of the substitute servers that run in one Wine
prefix, from /proc: each Wine process keeps its WINEPREFIX in its
environment, and the kernel keeps its peak resident size (VmHWM)."""
import pathlib
import threading


def _server_processes(prefix):
    wanted = b"WINEPREFIX=" + str(prefix).encode()
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if b"sheetserver.exe" not in (entry / "cmdline").read_bytes():
                continue
            if wanted not in (entry / "environ").read_bytes().split(b"\0"):
                continue
            yield entry
        except OSError:  # it ended meanwhile, or is not ours to read
            continue


def _peak_kilobytes(process):
    try:
        for line in (process / "status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


class PeakMemory:
    """The highest peak resident size of any server of the prefix while the
    watch runs (sampled every `interval` seconds; the kernel's peak is kept
    for a process's whole life, so only a process that lives shorter than
    one interval can escape it)."""

    def __init__(self, prefix, interval=0.05):
        self.prefix = pathlib.Path(prefix).resolve()
        self.interval = interval
        self.peak_kb = 0
        self.servers_seen = set()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def _watch(self):
        while True:
            for process in _server_processes(self.prefix):
                self.servers_seen.add(process.name)
                self.peak_kb = max(self.peak_kb, _peak_kilobytes(process))
            if self._stop.wait(self.interval):
                return

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()

    @property
    def peak_mb(self):
        return self.peak_kb / 1024

