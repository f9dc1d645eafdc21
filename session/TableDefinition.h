// The definition of one table of the event database: its name and its
// columns in order, each with the Access type text it is declared with
// ("CHAR(50)", "LONG", "COUNTER", ...) and whether it is the primary key.
// Every INSERT, SELECT and UPDATE the database runs is built from a
// definition, so the column order of a statement is the definition's.
//
// The type texts stay as Access writes them: BuildInsert leaves "COUNTER"
// columns out, since the database numbers them itself. Only the CREATE and
// ALTER texts given to the database carry SQLite's own type texts.
//
// Threads: plain data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TableDefinition {
public:
    explicit TableDefinition(std::string name) : name_(std::move(name)) {}

    // Appends a column. A second primary key is shown in "Only one primary
    // key allowed in table %s" / "TableDefinition::AddItem() Warning !"
    // and added all the same.
    void AddItem(const std::string& name, const std::string& type, bool primaryKey = false);

    std::uint32_t ColumnCount() const { return static_cast<std::uint32_t>(columns_.size()); }
    const std::string& Name() const { return name_; }
    const std::string& ColumnName(std::uint32_t index) const { return columns_.at(index).name; }
    const std::string& ColumnType(std::uint32_t index) const { return columns_.at(index).type; }
    bool IsPrimaryKey(std::uint32_t index) const { return columns_.at(index).primaryKey; }
    std::uint32_t PrimaryKeyCount() const { return primaryKeys_; }

    // The statement texts, blank for blank as the database has always
    // been sent them. A condition has its outer blanks trimmed.
    // An insert of several rows has their value lists one after another.
    std::string BuildInsert(std::size_t rows = 1) const;
    std::string BuildSelect(const std::string& condition = {}) const;
    std::string BuildUpdate(const std::string& condition = {}) const;
    // CREATE TABLE and ALTER TABLE ... ADD COLUMN, with SQLite's type texts.
    std::string BuildCreate() const;
    std::string BuildAddColumn(std::uint32_t index) const;

private:
    struct Column {
        std::string name;
        std::string type;
        bool primaryKey = false;
    };
    std::string name_;
    std::vector<Column> columns_;
    std::uint32_t primaryKeys_ = 0;
};

// A table or column name between double quotes, each double quote inside
// it doubled.
std::string QuotedName(const std::string& name);

// The declared size of a "CHAR(n)" type text (any case); 0 for any other.
std::uint32_t CharTypeSize(const std::string& type);

// The Access type text of an ODBC type code and size, formatted into one
// buffer that stays valid until the next call.
const char* SqlTypeName(int typeCode, int size);
