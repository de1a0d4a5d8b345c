#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The records of the laboratory message format (ASTM E1394): one record is fields separated by
// "|", a field's repeats by "\", a repeat's components by "^"; the header declares the
// delimiters as "|\^&". Values are written escaped, so no value of ours can end a field or a
// record early. The line speaks ISO 8859-1 (Latin-1), the standard's own character set, one byte
// a character: a character outside it goes as "?", and a received byte that is a control
// character there (C0, DEL, C1) refuses its record.
class AstmRecord
{
public:
    // An empty record of type cType ('H', 'P', 'O', 'R', 'C', 'Q', 'L').
    explicit AstmRecord(char cType);

    char Type() const { return m_type; }
    // Field n counts as the standard does: field 1 is the type letter.
    QString Field(int n) const;
    // Component c (from 1) of the first repeat of field n, unescaped.
    QString Component(int n, int c) const;
    // Component c of every repeat of field n, unescaped, in order; an empty field gives one
    // empty text.
    QStringList RepeatedComponent(int n, int c) const;
    // Sets field n to the escaped components given.
    AstmRecord &Set(int n, const QStringList &components);
    AstmRecord &Set(int n, const QString &value) { return Set(n, QStringList{value}); }
    // Sets field n to the escaped values given, as repeats.
    AstmRecord &SetRepeated(int n, const QStringList &values);

    QByteArray Encode() const;
    // A received record; gives the reason when it cannot be one.
    static std::variant<AstmRecord, QString> Decode(const QByteArray &text);

    static QString Escape(const QString &value);
    static QString Unescape(const QString &value);

    static QString DateTimeText(const QDateTime &when);
    // YYYYMMDD, optionally followed by HH, HHMM or HHMMSS: the date part, or nothing when it is
    // no date (any other character or length).
    static std::optional<QDate> ParseDate(const QString &text);

private:
    void SetRaw(int n, const QString &field);

    char m_type;
    // Raw (escaped) fields from field 2 on.
    QStringList m_fields;
};

// The records the link writes.
namespace AstmRecords {

struct HeaderIDs
{
    QString sender;
    QString receiver;
    QString password;
};
AstmRecord Header(const HeaderIDs &ids, const QDateTime &when);
AstmRecord Terminator(char cCode = 'N');

} // namespace AstmRecords
