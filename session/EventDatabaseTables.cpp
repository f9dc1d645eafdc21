// The tables of the event database, column by column in the order every
// statement uses them, and the classification table that follows the click
// types of the run.
#include "session/EventDatabaseRows.h"

#include "platform/core/Seams.h"
#include "session/ClickIdSettings.h"
#include "session/DatabaseTexts.h"
#include "session/SessionListener.h"

#include <set>
#include <span>

namespace {

// One column of a table. Its place in the array is a contract: statements number their parameters
// and results by it, so a column moved or inserted here shifts those numbers in the code that uses
// the table.
struct ColumnSpec {
    const char* name;
    const char* type;
    bool primaryKey = false;
};

// Id is the primary key and is no COUNTER, so the program supplies the event's number itself.
constexpr ColumnSpec EventColumns[] = {
    {"Id", "LONG", true},      {"Colour", "SHORT"},       {"StartDate", "TIMESTAMP"}, {"StartDateNum", "DOUBLE"},
    {"EndDateNum", "DOUBLE"},  {"Duration", "DOUBLE"},    {"Species", "CHAR(5)"},     {"nClicks", "SHORT"},
    {"FirstFile", "CHAR(50)"}, {"LastFile", "CHAR(50)"},  {"Comment", "CHAR(255)"},   {"MinNumber", "LONG"},
    {"BestNumber", "LONG"},    {"MaxNumber", "LONG"},     {"linkEvent", "LONG"},      {"linkConfidence", "LONG"},
};

// No column is a primary key here: many click rows can carry the same EventId.
constexpr ColumnSpec ClickColumns[] = {
    {"EventId", "LONG"},       {"File", "CHAR(50)"},      {"Section", "SHORT"},   {"ClickNum", "LONG"},
    {"Date", "TIMESTAMP"},     {"DateNum", "DOUBLE"},     {"Angle", "SINGLE"},    {"AngleCorrelation", "SINGLE"},
    {"Amplitude", "SINGLE"},   {"FilteredAmplitude", "SINGLE"}, {"Type", "SHORT"}, {"Coda", "SHORT"},
    {"IPI", "SINGLE"},         {"Tracked", "BIT"},        {"Echo", "BIT"},        {"Creak", "BIT"},
    {"Clang", "BIT"},          {"Slow", "BIT"},           {"Channels", "SHORT"},  {"Triggers", "SHORT"},
};

// Order is a reserved word in SQL, as Index is in some databases, so a statement that names such a
// column has to quote it.
constexpr ColumnSpec LookupColumns[] = {
    {"Topic", "CHAR(15)"},  {"Code", "CHAR(5)"},    {"Text", "CHAR(19)"}, {"Selectable", "CHAR(1)"},
    {"Colour", "CHAR(20)"}, {"Symbol", "CHAR(20)"}, {"Order", "SHORT"},
};

// LoadGpsData reads these by number, for instance Latitude as 3 and Speed as 8.
constexpr ColumnSpec GpsColumns[] = {
    {"Index", "COUNTER", true}, {"PCTime", "TIMESTAMP"},  {"Latitude", "SINGLE"}, {"Longitude", "SINGLE"},
    {"GPSTime", "LONG"},        {"Heading", "SINGLE"},    {"HeadingType", "CHAR(2)"}, {"Speed", "SINGLE"},
    {"SpeedType", "CHAR(2)"},   {"GPSError", "SHORT"},    {"DataStatus", "CHAR(3)"},
};

// WriteEffort fills these from PCTime as parameter 1 to Threshold as parameter 6.
constexpr ColumnSpec EffortColumns[] = {
    {"Index", "COUNTER", true}, {"PCTime", "TIMESTAMP"},   {"Status", "CHAR(10)"},  {"FileName", "CHAR(50)"},
    {"FileSection", "SHORT"},   {"TotalClicks", "LONG"},   {"Threshold", "SINGLE"},
};

// The fixed head of the table; DefineClassificationTable adds the click types after it.
// WriteClassifications subtracts the six columns other than Index to find the number of types, so
// a column added here changes that sum too.
constexpr ColumnSpec ClassificationColumns[] = {
    {"Index", "COUNTER", true}, {"AnalTime", "TIMESTAMP"}, {"FileName", "CHAR(50)"}, {"FileSection", "SHORT"},
    {"TotalClicks", "LONG"},    {"Unclassified", "LONG"},  {"Unclassified percent", "SINGLE"},
};

// Columns are added in array order, which is what makes the array positions valid in statements.
std::unique_ptr<TableDefinition> Define(const char* name, std::span<const ColumnSpec> columns)
{
    auto table = std::make_unique<TableDefinition>(name);
    for (const ColumnSpec& column : columns)
        table->AddItem(column.name, column.type, column.primaryKey);
    return table;
}

// The first column name that another one of the table repeats, the
// database ignoring case in names; empty when all differ.
std::string RepeatedColumn(const TableDefinition& table)
{
    // The later of two equal names is returned as it is spelt in the table: Creak followed by
    // creak gives creak.
    std::set<std::string> seen;
    for (std::uint32_t i = 0; i < table.ColumnCount(); ++i)
        if (!seen.insert(LowerText(table.ColumnName(i))).second)
            return table.ColumnName(i);
    return {};
}

// The names of the click types of the identification scheme in force.
std::vector<std::string> ClickTypeNames()
{
    // Without settings or a type list the result is empty, and the classification table then has
    // its fixed columns alone. The order of the list is the order in which the counts are written.
    std::vector<std::string> names;
    if (const ClickIdList* types = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr)
        for (const auto& type : *types)
            names.push_back(type->Type);
    return names;
}

} // namespace

// The classification table is left out because its columns depend on the click types; it is
// defined when it is checked.
void TOfflineDatabase::DefineTables()
{
    events_ = Define("OfflineVCEvents", EventColumns);
    clicks_ = Define("OfflineVCClicks", ClickColumns);
    lookup_ = Define("Lookup", LookupColumns);
    gps_ = Define("GpsData", GpsColumns);
    effort_ = Define("VelmoraEffort", EffortColumns);
}

// All counts come first and all percentages after them, as WriteClassifications numbers them:
// types A and B add A, B, A percent, B percent. False means that two columns share a name, which a
// type called Index would cause, or a type called A percent beside A.
bool TOfflineDatabase::DefineClassificationTable()
{
    classification_ = Define("VelmoraClickClassification", ClassificationColumns);
    const std::vector<std::string> types = ClickTypeNames();
    for (const std::string& type : types)
        classification_->AddItem(type, "LONG");
    for (const std::string& type : types)
        classification_->AddItem(type + " percent", "SINGLE");
    // Two columns of one name make the table impossible: say so once a
    // run, rather than at every summary that could not be written.
    const std::string repeated = RepeatedColumn(*classification_);
    // Being static, the flag is shared by all database objects, and a different repeated name
    // later in the run is not told either.
    static bool told = false;
    if (!repeated.empty() && !told) {
        told = true;
        sessionListener().Message(owner_,
                                  "Click classification summaries cannot be written to the database: the column \"" +
                                      repeated + "\" of table VelmoraClickClassification would be there twice. Give the "
                                                 "click types names that differ from each other and from the table's own "
                                                 "columns.",
                                  "Write Classifications Failure", plat::MB_OK);
    }
    return repeated.empty();
}

// Makes the definition anew from the present click types and checks the table against it. Call it
// when the types change, as the prepared insert keeps the columns it was made with.
bool TOfflineDatabase::RecheckClassificationTable()
{
    // The insert goes first because it was prepared for the definition that the next line
    // replaces.
    classificationInsert_.reset();
    // A definition with a repeated name never reaches CheckTable.
    classificationUsable_ = DefineClassificationTable() && CheckTable(*classification_);
    sessionListener().CloseMessageInfo();
    return classificationUsable_;
}
