"""Fluid speciation against fugax-cli: the mixed-gas reports to the last
printed digit, and its points files exactly, checks included."""

import math

import numpy as np
import pytest

import fugax
from report_numbers import full_precision, data_lines, printed

SPECIES = ["X_H2O", "X_CO2", "X_CH4", "X_H2", "X_CO"]

# Temperature series of the mixed-gas report: (CLI options, speciate()
# keywords). C–O–H with graphite, with carbon unstable at high T, diamond at
# high P, ideal mixing, CORK; the O–H fluid.
SERIES = [
    ([], {}),
    (["--p", "30", "--buffer", "IW", "--tmin", "800", "--tmax", "1400", "--tinc", "100"], {"buffer": "IW"}),
    (["--buffer", "NNO", "--offset", "-1.5", "--ideal"], {"buffer": "NNO", "offset": -1.5, "ideal": True}),
    (["--eos", "cork", "--buffer", "MW", "--p", "2"], {"buffer": "MW", "eos": "cork"}),
]


def pressure_of(options):
    return float(options[options.index("--p") + 1]) if "--p" in options else 5.0


@pytest.mark.parametrize("options, keywords", SERIES)
def test_coh_series_prints_as_the_report(cli, options, keywords):
    lines = data_lines(cli.report("mixed", *options), "T degC")
    temperatures = np.array([float(fields[0]) for fields in lines])
    result = fugax.speciate(pressure_of(options), temperatures, **keywords)
    for i, fields in enumerate(lines):
        assert printed(result["log_fO2"][i], 2) == fields[1]
        if "stable" in fields:  # "*****    graphite not stable    *****"
            assert result["carbon"][i] == "not stable"
            assert all(math.isnan(result[x][i]) for x in SPECIES)
        else:
            assert result["carbon"][i] in ("graphite", "diamond")
            assert [printed(result[x][i], 3) for x in SPECIES] == fields[2:7], f"T = {fields[0]}"


@pytest.mark.parametrize("offset_options", [[], ["--offset", "2"]])
def test_oh_series_prints_as_the_report(cli, offset_options):
    lines = data_lines(cli.report("mixed", "--no-graphite", "--tmin", "300", "--tmax", "1200", "--tinc", "150",
                                  *offset_options), "T degC")
    temperatures = np.array([float(fields[0]) for fields in lines])
    offset = float(offset_options[1]) if offset_options else 0.0
    result = fugax.speciate(5, temperatures, offset=offset, graphite=False)
    assert list(result["carbon"]) == [""] * len(lines)
    for i, fields in enumerate(lines):
        assert [printed(result["log_fO2"][i], 2), printed(result["X_H2O"][i], 3), printed(result["X_H2"][i], 3)] \
            == fields[1:4]


# Points of fugax-cli points --calc speciation: (P kbar, T °C, buffer, offset).
POINTS = [(5, 600, "QFM", 0), (10.5, 850, "MW", 0), (12, 700, "QFM", 0), (6.2, 700, "QFM", 0),
          (2, 400, "IW", 1), (20, 1100, "NNO", -3), (45, 1300, "IW", 0), (1, 300, "HM", 0)]


@pytest.mark.parametrize("graphite, ideal, converge, eos", [
    (True, False, False, "pitzer-sterner"),
    (True, True, False, "cork"),
    (True, False, True, "pitzer-sterner"),
    (False, False, False, "pitzer-sterner"),
])
def test_points_file_values_and_checks(cli, graphite, ideal, converge, eos):
    options = ["--calc", "speciation", "--eos", eos] + (["--no-graphite"] if not graphite else []) + \
              (["--ideal"] if ideal else []) + (["--converge"] if converge else [])
    rows = cli.points(["P_kbar", "T_C", "buffer", "offset"], POINTS, *options)
    for i, (p, t, buffer, offset) in enumerate(POINTS):
        row = rows[i]
        result, checks = fugax.speciate(p, t, buffer=buffer, offset=offset, graphite=graphite, ideal=ideal, eos=eos,
                                        converge=converge, checks=True)
        assert result["log_fO2"] == full_precision(row["log_fO2"])
        assert str(result["carbon"]) == (row["carbon"] if graphite else "")
        for x in SPECIES:
            if graphite or x in ("X_H2O", "X_H2"):
                np.testing.assert_array_equal(result[x], full_precision(row[x]), err_msg=f"{x} at {POINTS[i]}")
        codes = list(dict.fromkeys(c["code"] for c in checks))
        assert ";".join(codes) == row["checks"], POINTS[i]


def test_given_log_fo2_equals_the_buffer_it_copies():
    # A log fO2 given as the buffer's own value speciates the same fluid.
    temperatures = np.array([500.0, 650.0, 800.0])
    log_fo2 = fugax.buffer_log_fo2("NNO", 8, temperatures, offset=-1)
    by_buffer = fugax.speciate(8, temperatures, buffer="NNO", offset=-1)
    given = fugax.speciate(8, temperatures, log_fo2=log_fo2)
    for key in SPECIES + ["log_fO2"]:
        np.testing.assert_array_equal(given[key], by_buffer[key])
    assert list(given["carbon"]) == list(by_buffer["carbon"])


def test_checks_of_the_ideal_mixing_name_the_argument():
    _, checks = fugax.speciate(5, [600, 700], ideal=True, checks=True)
    ideal = [c for c in checks if c["code"] == "ideal-mixing"]
    assert [c["index"] for c in ideal] == [(0,), (1,)]
    assert all("ideal=True" in c["message"] and c["P_kbar"] is None for c in ideal)
