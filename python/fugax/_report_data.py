"""The table of a report read back: its columns as float64 arrays with units."""

import numpy as np


class ReportData:
    """One report's table.

    Attributes:
      kind     "pure-gas", "mixed-gas" or "gas-ax"
      caption  the report's header lines joined by ", "
      names    column names, as fugax-cli table heads them ("P_kbar",
               "V_H2O_J_per_bar_at_200.0_C", "T_C", "log_fO2", "X_H2O", "a_CO2")
      units    {name: unit}: "kbar", "J/bar", "kJ/mol", "deg C", "log units",
               "" for fractions and activities
      notes    array of text, one per row: "graphite not stable", "diamond not
               stable" or "" (the mole fractions of such a row are NaN)
      info     what the kind adds: "gas", "property" ("V" or "RTlnf") and
               "temperatures_C" (pure gas); "system" ("C-O-H" or "O-H") and
               "series" ("temperature" or "fO2 range"); "gas1" and "gas2"
    data["X_H2O"] (or data.column("X_H2O")) is a column; values are those
    the report prints ("Nan" → NaN, "+Inf" → inf).
    """

    def __init__(self, table):
        self.kind = table["kind"]
        self.caption = table["caption"]
        self.names = list(table["names"])
        self.units = dict(zip(self.names, table["units"]))
        rows = np.asarray(table["rows"], dtype=np.float64)
        self._columns = {name: np.ascontiguousarray(rows[:, i]) for i, name in enumerate(self.names)}
        self.notes = np.array(table["notes"], dtype=str)
        extras = ("gas", "property", "temperatures_C", "system", "series", "gas1", "gas2")
        self.info = {key: table[key] for key in extras if key in table}

    def column(self, name):
        try:
            return self._columns[name]
        except KeyError:
            raise KeyError(f"column {name!r} is not one of {', '.join(self.names)}") from None

    __getitem__ = column

    def __len__(self):
        return len(self.notes)

    def __repr__(self):
        return f"<ReportData {self.kind}: {len(self)} rows, columns {', '.join(self.names)}>"

    def as_frame(self):
        """A pandas DataFrame of the columns and, for a mixed gas, the notes."""
        try:
            import pandas
        except ImportError:
            raise ImportError(
                "read_report(as_frame=True) needs pandas, which is not installed; "
                "install it (Debian: python3-pandas) or use read_report's arrays"
            ) from None
        frame = pandas.DataFrame({name: self._columns[name] for name in self.names})
        if self.kind == "mixed-gas":
            frame["note"] = self.notes
        frame.attrs.update(kind=self.kind, caption=self.caption, units=dict(self.units), **self.info)
        return frame
