/*
 * Tests TableDefinition::departuresFrom. Each case parses one CREATE TABLE text as found and
 * compares it with the reference text in Programs. The result is the list of departures, joined by
 * "; ". An empty result is expected for the same definition written with other letter case,
 * quoting, spacing and comments. Changed column checks or defaults, dropped or changed table
 * constraints, added columns (quoted names and keywords included) and changed table options each
 * name what differs.
 */
#include "platform/store/TableDefinition.h"

#include <gtest/gtest.h>

namespace {

// Columns a, b and c, with a column CHECK and a DEFAULT, plus one named table constraint (pair)
// and one unnamed table CHECK; every case is this text with one change.
const char *const Programs =
    "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
    " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''))";

struct DefinitionCase
{
    const char *name;
    // The CREATE TABLE text compared against Programs.
    const char *found;
    // What is named, joined by "; ".
    const char *named;
};

// Lets gtest print a case by its name.
void PrintTo(const DefinitionCase &c, std::ostream *out)
{
    *out << c.name;
}

// A changed named constraint is named twice, its expected form first and then the found one; a
// changed column is named by its bare name, even when quoted or a keyword.
const DefinitionCase DefinitionCases[] = {
    {"Same", Programs, ""},
    {"WrittenOtherwise",
     "create table \"t\" ( [A] integer primary key, -- the key\n"
     " `b` INTEGER not null check(b in(0,1,2)), c text not null default '',"
     " constraint PAIR unique (B, C), /* rows */ check (b<2 or c=''))",
     ""},
    {"ColumnCheckWidened",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2, 3)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''))",
     "column b of table T"},
    {"ColumnDefaultChanged",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT 'x', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''))",
     "column c of table T"},
    {"TableCheckDropped",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c))",
     "constraint CHECK (b < 2 OR c = '') of table T"},
    {"NamedConstraintChanged",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b), CHECK (b < 2 OR c = ''))",
     "constraint CONSTRAINT pair UNIQUE (b, c) of table T; "
     "constraint CONSTRAINT pair UNIQUE (b) of table T"},
    {"ColumnAdded",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''),"
     " \"d e\" TEXT)",
     "column d e of table T"},
    // Named by the missing column alone, elsewhere.
    {"ColumnLacking",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''))",
     ""},
    {"ColumnNamedAsAKeywordAdded",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''),"
     " \"check\" INTEGER)",
     "column check of table T"},
    {"OptionsChanged",
     "CREATE TABLE T (a INTEGER PRIMARY KEY, b INTEGER NOT NULL CHECK (b IN (0, 1, 2)),"
     " c TEXT NOT NULL DEFAULT '', CONSTRAINT pair UNIQUE (b, c), CHECK (b < 2 OR c = ''))"
     " WITHOUT ROWID",
     "table T"},
};

class TableDefinitionTest : public ::testing::TestWithParam<DefinitionCase>
{};

TEST_P(TableDefinitionTest, NamesWhatIsDefinedOtherwise)
{
    // The found definition is measured against the expected one, and "T" is the table name used in
    // each departure's "of table T".
    const QStringList named =
        TableDefinition::of(QString::fromUtf8(GetParam().found))
            .departuresFrom(TableDefinition::of(QString::fromLatin1(Programs)),
                            QStringLiteral("T"));

    // Compared as std::string, so a failure prints both joined lists in full.
    EXPECT_EQ(named.join(QStringLiteral("; ")).toStdString(), GetParam().named);
}

// The case names become the test names.
INSTANTIATE_TEST_SUITE_P(Store, TableDefinitionTest, ::testing::ValuesIn(DefinitionCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
