#pragma once
// A report's table as the output window's views share it: one table of a
// run's values (10^7 of them at most) held once, however many views and
// builds read it, and never changed once shared.

#include <memory>

#include "report/report_table.h"

namespace plot {

using SharedTable = std::shared_ptr<const gascalc::ReportTable>;

}  // namespace plot
