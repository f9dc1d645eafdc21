// The control ids of the "Storage Options" form (template TStorageOptionsForm),
// named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::storage_options {

enum Control : int {
    store_internal = 101,
    store_database = 102,
    databaselist = 103,
    database_browse = 104,
    enable_database = 105,
    okbutton = 1,
    cancelbutton = 2,
};

} // namespace res::storage_options
