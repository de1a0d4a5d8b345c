#pragma once

#include <QList>
#include <QString>

// How the definitions that SQLite keeps of a schema's parts are read. SQLite keeps each statement
// as it was written, with what ALTER TABLE added to it; its spacing, case, quotes and comments
// change nothing of what it made.
namespace DefinitionText {

// A word of a definition: a name, a keyword, a text in single quotes or one other character,
// with where it stands in the statement.
struct Token
{
    // As two are compared: words and names in lower case, names without their quotes; a text in
    // single quotes as it stands.
    QString word;
    // As written, quotes and all.
    QString written;
    qsizetype start = 0;
    qsizetype end = 0; // just past its last character
};

// The words of a definition, comments and the spaces between words dropped.
QList<Token> Tokens(const QString &sql);
// The definition as two are compared: its words, one space between.
QString Normalised(const QString &sql);
QString Normalised(const QList<Token> &tokens);

} // namespace DefinitionText
