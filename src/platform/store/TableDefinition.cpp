/*
 * Reads a CREATE TABLE text into its columns, its table constraints and the rest, each in
 * DefinitionText's normalised form, and compares two readings to name each part that differs. of()
 * splits the tokens after the first opening parenthesis at commas and the closing parenthesis only
 * at depth 0; departuresFrom matches columns by key and constraints by definition, counted as
 * often as they stand.
 */
#include "platform/store/TableDefinition.h"

#include "platform/store/DefinitionText.h"

#include <algorithm>

namespace {

using DefinitionText::Token;

// Whether a name was written in quotes.
bool IsQuoted(const QString &written)
{
    // Quoted means a first character of ", ` or [ on a name of two characters or more; Unquoted
    // then drops the first and last.
    return written.size() >= 2 && QStringLiteral("\"`[").contains(written.front());
}

// The words that open a constraint of the table rather than a column's definition; in quotes,
// such a word is a column's name.
bool OpensConstraint(const Token &first)
{
    static const QStringList Words = {QStringLiteral("constraint"), QStringLiteral("primary"),
                                      QStringLiteral("unique"), QStringLiteral("check"),
                                      QStringLiteral("foreign")};
    return !IsQuoted(first.written) && Words.contains(first.word);
}

// A name as written, without its quotes.
QString Unquoted(const QString &written)
{
    return IsQuoted(written) ? written.mid(1, written.size() - 2) : written;
}

// The elements of `elements` whose definition `others` lacks, counted as often as they stand.
template <typename Element>
QList<Element> Unmatched(const QList<Element> &elements, const QList<Element> &others)
{
    // Each definition of others pairs with one element at most, since removeOne removes one copy:
    // two equal UNIQUE constraints against one leave one unmatched.
    QStringList left;
    for (const Element &other : others)
        left.append(other.definition);
    QList<Element> unmatched;
    for (const Element &element : elements) {
        if (!left.removeOne(element.definition))
            unmatched.append(element);
    }
    return unmatched;
}

} // namespace

TableDefinition TableDefinition::of(const QString &sql)
{
    TableDefinition table;
    const QList<Token> tokens = DefinitionText::Tokens(sql);
    const auto open = std::find_if(tokens.cbegin(), tokens.cend(),
                                   [](const Token &token) { return token.word == u"("; });
    if (open == tokens.cend()) {
        // CREATE TABLE ... AS SELECT: no columns of its own to tell apart.
        table.m_rest = DefinitionText::Normalised(tokens);
        return table;
    }
    // The rest starts with every token up to and including the opening parenthesis, which holds
    // the table's name.
    QList<Token> rest(tokens.cbegin(), open + 1);
    int depth = 0;
    auto element = open + 1;
    auto at = open + 1;
    for (; at != tokens.cend(); ++at) {
        // Commas inside nested parentheses, as in CHECK (x IN (1, 4)), are at depth 1 or more and
        // do not end the element.
        const bool closes = depth == 0 && at->word == u")";
        if ((depth == 0 && at->word == u",") || closes) {
            const QList<Token> words(element, at);
            if (!words.isEmpty()) {
                const bool constraint = OpensConstraint(words.front());
                // A constraint is shown as the source text from its first to its last token,
                // whitespace collapsed by simplified().
                const QString written =
                    sql.mid(words.front().start, words.back().end - words.front().start);
                Element read{constraint ? QString() : words.front().word,
                             constraint ? written.simplified() : Unquoted(words.front().written),
                             DefinitionText::Normalised(words)};
                (constraint ? table.m_constraints : table.m_columns).append(read);
            }
            element = at + 1;
            if (closes)
                break;
        } else if (at->word == u"(") {
            ++depth;
        } else if (at->word == u")") {
            --depth;
        }
    }
    // Tokens from the closing parenthesis on, the options after the list, join the rest; with no
    // closing parenthesis, at is the end and nothing is added.
    rest.append(QList<Token>(at, tokens.cend()));
    table.m_rest = DefinitionText::Normalised(rest);
    return table;
}

QStringList TableDefinition::departuresFrom(const TableDefinition &expected,
                                            const QString &table) const
{
    QStringList departures;
    const QString ofTable = QStringLiteral(" of table %1").arg(table);
    for (const Element &column : m_columns) {
        const auto wanted =
            std::find_if(expected.m_columns.cbegin(), expected.m_columns.cend(),
                         [&column](const Element &other) { return other.key == column.key; });
        // Columns are looked up by key, so their order does not matter; a column missing from
        // expected or defined otherwise is named.
        if (wanted == expected.m_columns.cend() || wanted->definition != column.definition)
            departures.append(QStringLiteral("column ") + column.shown + ofTable);
    }
    for (const Element &constraint : Unmatched(expected.m_constraints, m_constraints) +
                                         Unmatched(m_constraints, expected.m_constraints))
        departures.append(QStringLiteral("constraint ") + constraint.shown + ofTable);
    // Prepended so that a difference of name or options is named before any column.
    if (m_rest != expected.m_rest)
        departures.prepend(QStringLiteral("table ") + table);
    return departures;
}
