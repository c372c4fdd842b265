"""Binary activities against fugax-cli's gas a-x reports, to the last
printed digit."""

import json

import numpy as np
import pytest

import fugax
from report_numbers import data_lines, printed

# (gas1, gas2, P kbar, T °C, ideal, equation of state): the windows'
# default, pairs without H2O or CO2, a gas mixed with itself, ideal mixing,
# CORK, a low-pressure point near the H2O critical region.
MIXTURES = [
    ("H2O", "CO2", 5, 500, False, "pitzer-sterner"),
    ("H2O", "CH4", 3, 600, False, "pitzer-sterner"),
    ("CO2", "H2", 10, 900, False, "cork"),
    ("CH4", "CO", 2, 400, False, "pitzer-sterner"),
    ("H2O", "H2O", 5, 500, False, "pitzer-sterner"),
    ("H2O", "CO2", 5, 500, True, "pitzer-sterner"),
    ("H2O", "CO2", 0.3, 380, False, "cork"),
]


@pytest.mark.parametrize("gas1, gas2, p, t, ideal, eos", MIXTURES)
def test_activities_print_as_the_report(cli, gas1, gas2, p, t, ideal, eos):
    options = ["--gas1", gas1, "--gas2", gas2, "--p", p, "--t", t, "--eos", eos] + (["--ideal"] if ideal else [])
    lines = data_lines(cli.report("ax", *options), "X(")
    assert len(lines) == 21
    x2 = np.array([float(fields[0]) for fields in lines])
    a1, a2 = fugax.activities(gas1, gas2, p, t, x2, ideal=ideal, eos=eos)
    for i, fields in enumerate(lines):
        assert [printed(a2[i], 3), printed(a1[i], 3)] == fields[1:3], f"X2 = {fields[0]}"


def test_rows_equal_the_steps_of_the_report():
    # The report's X2 = i/20; the module at the same fractions, over a grid of
    # P and T, gives the values of each (P, T) computed alone.
    x2 = np.arange(21) / 20
    a1, a2 = fugax.activities("H2O", "CO2", np.array([[2.0], [8.0]]), [450, 750], x2[:, None, None])
    assert a1.shape == a2.shape == (21, 2, 2)
    alone1, alone2 = fugax.activities("H2O", "CO2", 8.0, 450, x2)
    np.testing.assert_array_equal(a1[:, 1, 0], alone1)
    np.testing.assert_array_equal(a2[:, 1, 0], alone2)


def test_checks_give_the_unmixing_of_the_report(cli):
    # H2O–CH4 at 5 kbar and 200 °C unmixes in the van Laar model: the report's
    # run warns of it at the rows where a(CH4) falls; the module at those X2.
    report = cli.run("ax", "--gas1", "H2O", "--gas2", "CH4", "--p", "5", "--t", "200", "-o", "ax.txt",
                     "--checks", "-", "--quiet")
    expected = sorted(c["X2"] for c in json.loads(report.stdout) if c["code"] == "immiscible")
    x2 = np.arange(1, 20) / 20
    _, checks = fugax.activities("H2O", "CH4", 5, 200, x2, checks=True)
    found = sorted(c["X2"] for c in checks if c["code"] == "immiscible")
    assert expected and found == expected
