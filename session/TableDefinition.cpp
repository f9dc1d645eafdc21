/*
 * Turns a table's column list into SQL texts and translates between type codes and type texts. The
 * builders walk the columns in the order AddItem received them, so values must be bound to the "?"
 * markers in that same order. Names pass through QuotedName, a condition through ConditionText,
 * and the types in CREATE and ALTER texts through SqliteTypeText.
 */
#include "session/TableDefinition.h"

#include "platform/core/Seams.h"
#include "session/DatabaseTexts.h"
#include "session/OdbcSession.h"
#include "session/SessionListener.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// " " and the trimmed condition, or nothing.
std::string ConditionText(const std::string& condition)
{
    const std::string trimmed = TrimBlanks(condition);
    // The leading blank keeps the condition apart from the name or marker before it.
    return trimmed.empty() ? std::string() : " " + trimmed;
}

} // namespace

std::string QuotedName(const std::string& name)
{
    // A name a"b becomes "a""b", so the inner quote does not end the name.
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::uint32_t CharTypeSize(const std::string& type)
{
    if (type.size() < 5 || strncasecmp(type.c_str(), "CHAR(", 5) != 0)
        return 0;
    // The number ends at the closing bracket: "CHAR(50)" gives 50, and "CHAR()" gives 0.
    // "VARCHAR(50)" has already been turned away by its first letters.
    return static_cast<std::uint32_t>(std::strtoul(type.c_str() + 5, nullptr, 10));
}

const char* SqlTypeName(int typeCode, int size)
{
    static char text[32];
    static constexpr std::array<std::pair<int, const char*>, 9> Names{{
        {SQL_BIT, "BIT"},
        {SQL_CHAR, "CHAR(%d)"},
        {SQL_INTEGER, "LONG"},
        {SQL_SMALLINT, "SHORT"},
        {SQL_REAL, "SINGLE"},
        {SQL_DOUBLE, "DOUBLE"},
        {SQL_TIME, "TIME"},
        {SQL_TIMESTAMP, "TIMESTAMP"},
        {SQL_VARCHAR, "CHAR(%d)"},
    }};
    const char* format = "Unknown SQL Type";
    for (const auto& [code, name] : Names)
        if (code == typeCode)
            format = name;
    // Only the CHAR format uses the size, so SQL_VARCHAR with 50 gives "CHAR(50)"; the other
    // formats ignore the extra argument.
    std::snprintf(text, sizeof text, format, size);
    return text;
}

void TableDefinition::AddItem(const std::string& name, const std::string& type, bool primaryKey)
{
    // The count goes up only for key columns and includes the surplus ones, so PrimaryKeyCount can
    // be above 1.
    if (primaryKey && ++primaryKeys_ > 1)
        sessionListener().Message(0, "Only one primary key allowed in table " + name_,
                                  "TableDefinition::AddItem() Warning !", plat::MB_OK);
    columns_.push_back({name, type, primaryKey});
}

std::string TableDefinition::BuildInsert(std::size_t rows) const
{
    std::string columns, values;
    std::size_t included = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // The comparison is exact, capitals included. A column left out here gets no marker
        // either, so no value may be bound for it.
        if (columns_[i].type == "COUNTER")
            continue;
        columns += QuotedName(columns_[i].name);
        if (i + 1 < columns_.size())
            columns += ", ";
        ++included;
    }
    // One marker fewer than the included columns, since the closing text brings the last: three
    // columns give two here and the third with the bracket.
    for (std::size_t i = 1; i < included; ++i)
        values += "? , ";
    std::string text = "INSERT INTO " + QuotedName(name_) + " ( " + columns + " ) VALUES (" + values + " ? )";
    // The first value list is in the text already, so rows of 0 and 1 give the same statement. Two
    // rows of three included columns need six values, row after row.
    for (std::size_t row = 1; row < rows; ++row)
        text += ", (" + values + " ? )";
    return text;
}

std::string TableDefinition::BuildSelect(const std::string& condition) const
{
    std::string text = "SELECT ";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        text += QuotedName(columns_[i].name) + " ";
        if (i + 1 < columns_.size())
            text += ", ";
    }
    return text + " FROM " + QuotedName(name_) + ConditionText(condition);
}

// Unlike in BuildInsert, COUNTER columns are kept, so one value is bound for every column. With an
// empty condition the statement applies to every row of the table.
std::string TableDefinition::BuildUpdate(const std::string& condition) const
{
    std::string text = "UPDATE " + name_ + " SET ";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        text += QuotedName(columns_[i].name) + " = ?";
        if (i + 1 < columns_.size())
            text += ", ";
    }
    return text + ConditionText(condition);
}

std::string TableDefinition::BuildCreate() const
{
    std::string text = "CREATE TABLE " + QuotedName(name_) + " ( ";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        text += QuotedName(columns_[i].name) + " " + SqliteTypeText(columns_[i].type);
        if (columns_[i].primaryKey)
            text += " CONSTRAINT MyFieldConstraint PRIMARY KEY";
        if (i + 1 < columns_.size())
            text += ", ";
    }
    return text + " )";
}

std::string TableDefinition::BuildAddColumn(std::uint32_t index) const
{
    // An index of ColumnCount() or more makes at() throw std::out_of_range.
    const Column& column = columns_.at(index);
    return "ALTER TABLE " + QuotedName(name_) + " ADD COLUMN " + QuotedName(column.name) + " " +
           SqliteTypeText(column.type);
}
