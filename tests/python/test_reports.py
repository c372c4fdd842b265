"""Whole reports: the text of fugax.report against fugax-cli's report file,
byte for byte, and read_report against fugax-cli table --json."""

import importlib.util
import json
import math

import numpy as np
import pytest

import fugax

# One or more settings of each kind: (CLI arguments, fugax.report keywords).
REPORTS = [
    (["pure"], {}),
    (["pure", "--gas", "CO2", "--fugacity", "--tab", "--pmin", "1", "--pmax", "5", "--pinc", "1",
      "--tmin", "400", "--tmax", "800", "--tinc", "100"],
     {"gas": "CO2", "fugacity": True, "tab": True, "pmin": 1, "pmax": 5, "pinc": 1, "tmin": 400, "tmax": 800,
      "tinc": 100}),
    (["pure", "--gas", "CH4", "--eos", "pitzer-sterner", "--pmin", "0.5", "--pmax", "2.5"],
     {"gas": "CH4", "eos": "pitzer-sterner", "pmin": "0.5", "pmax": 2.5}),
    (["mixed"], {}),
    (["mixed", "--buffer", "HM", "--offset", "2.25", "--ideal", "--eos", "cork"],
     {"buffer": "HM", "offset": 2.25, "ideal": True, "eos": "cork"}),
    (["mixed", "--range", "--no-graphite", "--p", "2", "--t", "800", "--dmin", "-4", "--dmax", "2", "--dinc", "0.5"],
     {"range": True, "no_graphite": True, "p": 2, "t": 800, "dmin": -4, "dmax": 2, "dinc": 0.5}),
    (["mixed", "--range", "--t", "700"], {"range": True, "t": "700"}),
    (["ax"], {}),
    (["ax", "--gas1", "H2O", "--gas2", "CH4", "--p", "3", "--t", "600", "--ideal"],
     {"gas1": "H2O", "gas2": "CH4", "p": 3, "t": 600, "ideal": True}),
]
IDS = ["pure-defaults", "pure-co2-tab", "pure-ch4", "mixed-defaults", "mixed-hm-ideal-cork", "mixed-oh-range",
       "mixed-coh-range", "ax-defaults", "ax-ideal"]


@pytest.mark.parametrize("arguments, settings", REPORTS, ids=IDS)
def test_report_is_the_cli_report_byte_for_byte(cli, arguments, settings):
    expected = cli.report_bytes(*arguments)
    assert fugax.report(arguments[0], **settings).encode("ascii") == expected


@pytest.mark.parametrize("arguments, settings", REPORTS[::3], ids=IDS[::3])
def test_report_checks_are_the_cli_checks(cli, arguments, settings):
    completed = cli.run(*arguments, "-o", "report.txt", "--checks", "-", "--quiet")
    expected = json.loads(completed.stdout)
    text, checks = fugax.report(arguments[0], checks=True, **settings)
    assert text.encode("ascii") == (cli.folder / "report.txt").read_bytes()
    # The CLI's ideal-mixing note names its option; the module its argument.
    for check in expected:
        check["message"] = check["message"].replace("--ideal", "ideal=True")
    assert checks == expected


def cli_table(cli, report_text):
    source = cli.folder / "table_in.txt"
    source.write_text(report_text)
    return json.loads(cli.run("table", source, "--json", "-o", "-").stdout)


@pytest.mark.parametrize("arguments, settings", REPORTS, ids=IDS)
def test_read_report_gives_the_cli_table(cli, arguments, settings):
    text = cli.report(*arguments)
    expected = cli_table(cli, text)
    data = fugax.read_report(text)
    assert data.kind == expected["kind"] and data.caption == expected["caption"]
    assert data.names == [c["name"] for c in expected["columns"]]
    assert [data.units[name] for name in data.names] == [c["unit"] for c in expected["columns"]]
    for key in ("gas", "property", "system", "series", "gas1", "gas2"):
        if key in expected:
            assert data.info[key] == expected[key]
    assert len(data) == len(expected["rows"])
    for j, name in enumerate(data.names):
        column = data[name]
        assert column.dtype == np.float64
        for i, row in enumerate(expected["rows"]):
            # The JSON has null for NaN and infinities; the arrays hold them.
            assert (not math.isfinite(column[i])) if row[j] is None else column[i] == row[j], (name, i)
    assert list(data.notes) == expected["notes"]


def test_read_report_reads_a_file_and_its_path(cli, tmp_path):
    text = cli.report("mixed", "--tmin", "600", "--tmax", "800", "--tinc", "100")
    path = tmp_path / "series.txt"
    path.write_text(text)
    by_text = fugax.read_report(text)
    for source in (path, str(path), text.encode("ascii")):
        data = fugax.read_report(source)
        assert data.names == by_text.names
        np.testing.assert_array_equal(data["log_fO2"], by_text["log_fO2"])
    assert list(by_text["T_C"]) == [600.0, 700.0, 800.0]
    assert list(by_text.notes) == ["", "graphite not stable", "graphite not stable"]
    assert np.isnan(by_text["X_H2O"][1])


def test_as_frame_needs_pandas(cli):
    text = cli.report("ax")
    if importlib.util.find_spec("pandas") is None:
        with pytest.raises(ImportError, match="needs pandas, which is not installed"):
            fugax.read_report(text, as_frame=True)
    else:
        frame = fugax.read_report(text, as_frame=True)
        assert list(frame.columns) == ["X_CO2", "a_CO2", "a_H2O"] and len(frame) == 21


def test_report_keeps_no_state_between_calls():
    # A CH4 run with Pitzer–Sterner clears the setting for later runs of the
    # program; each call of the module starts afresh instead.
    first = fugax.report("mixed", tmax=300)
    fugax.report("pure", gas="CH4")
    assert fugax.report("mixed", tmax=300) == first
    assert "Uses Pitzer-Sterner EOS for H2O and CO2" in first
