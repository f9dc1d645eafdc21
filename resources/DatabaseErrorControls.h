// The control ids of the "Database Inconsistency Warning ..." form (template
// TDatabaseError), named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::database_error {

enum Control : int {
    error_message = 101,
    repair = 1,
    repair_all = 102,
    skip = 103,
    cancel = 2,
};

} // namespace res::database_error
