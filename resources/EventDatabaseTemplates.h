// Templates of the event database's forms: "Storage Options", "Check
// Database", "Database Inconsistency Warning ..." and "Database Data
// Calibration".
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

const plat::DialogTemplate& StorageOptionsTemplate();      // "TStorageOptionsForm"
const plat::DialogTemplate& CheckDataBaseTemplate();       // "TCheckDataBase"
const plat::DialogTemplate& DatabaseErrorTemplate();       // "TDatabaseError"
const plat::DialogTemplate& CalibrationUpdateTemplate();   // "TCalibrationUpdate"

} // namespace res
