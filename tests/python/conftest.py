"""Shared fixtures of the fugax module's tests: the fugax-cli built beside it,
whose reports and point files are the independent source of the expected
numbers."""

import csv
import io
import os
import pathlib
import subprocess

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]


def _cli_path():
    path = os.environ.get("FUGAX_CLI") or str(REPOSITORY / "build" / "cli" / "fugax-cli")
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"fugax-cli not found at {path}: build it, or set FUGAX_CLI to its path")
    return path


class Cli:
    """Runs fugax-cli in a scratch folder, never waiting on standard input."""

    def __init__(self, folder):
        self.path = _cli_path()
        self.folder = folder

    def run(self, *arguments):
        completed = subprocess.run([self.path, *map(str, arguments)], stdin=subprocess.DEVNULL,
                                   capture_output=True, cwd=self.folder, env={**os.environ, "LC_ALL": "C"})
        assert completed.returncode == 0, completed.stderr.decode(errors="replace")
        return completed

    def report_bytes(self, kind, *options):
        """The report file fugax-cli writes for `kind` and `options`."""
        target = self.folder / f"{kind}.txt"
        self.run(kind, *options, "-o", target, "--quiet")
        return target.read_bytes()

    def report(self, kind, *options):
        return self.report_bytes(kind, *options).decode("ascii")

    def points(self, header, rows, *options):
        """fugax-cli points on a CSV of `rows`: its output rows as dicts of text."""
        source, target = self.folder / "points_in.csv", self.folder / "points_out.csv"
        with open(source, "w", newline="") as file:
            writer = csv.writer(file, lineterminator="\n")
            writer.writerow(header)
            writer.writerows(rows)
        self.run("points", source, *options, "-o", target)
        return list(csv.DictReader(io.StringIO(target.read_text())))


@pytest.fixture
def cli(tmp_path):
    return Cli(tmp_path)
