#include "common/run_settings.h"

namespace gascalc {

RunSettingsType RunSettings;

}  // namespace gascalc
