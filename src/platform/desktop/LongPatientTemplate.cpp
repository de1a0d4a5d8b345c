/*
 * Turns a line-based template into a ReportDocument. Apply walks the template line by line and
 * splits each line into a keyword and the rest. TITLE and TEXT go through Fill, which replaces
 * {Member} fields from the first row. TABLE goes through Table, which parses the column cells and
 * writes one line per row. Both resolve members through Value, so a given unknown callback decides
 * how absent members print. Any line that cannot be read ends the parse through Refuse, which
 * throws with the 1-based line number; ExampleRows supplies two rows for previews, written by the
 * caller's DisplayText.
 */
#include "platform/desktop/LongPatientTemplate.h"

#include "components/ComError.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace LongPatientTemplate {

namespace {

// Never returns: the throw unwinds out of Apply, so code after a Refuse call needs no else branch.
[[noreturn]] void Refuse(qint32 nLine, const QString &sWhy)
{
    throw ComError(ComError::InvalidValue, QStringLiteral("LongPatientTemplate"),
                   QStringLiteral("Line %1: %2").arg(nLine).arg(sWhy));
}

QString Value(const QVariantMap &fields, const QString &member, const UnknownMember &unknown)
{
    // Only a member absent from the map goes to the callback; a member present with an empty value
    // prints empty. Without a callback an absent member reads as an empty QVariant, whose text is
    // empty.
    if (unknown && !fields.contains(member))
        return unknown(member);
    return fields.value(member).toString();
}

QString Fill(const QString &sText, const QVariantMap &fields, const UnknownMember &unknown)
{
    // The alternation tries "{{" first, so "{{Name}" gives a literal "{" followed by the plain
    // text "Name}". A lone "{", or "{bad-name}" with a character outside the class, matches
    // nothing and is copied as written.
    static const QRegularExpression field(QStringLiteral("\\{\\{|\\{([A-Za-z0-9_]+)\\}"));
    QString filled;
    qsizetype from = 0;
    for (auto it = field.globalMatch(sText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous match and this one. from then moves past the match,
        // and the tail after the last match is added on return; e.g. "Dr {LastName}." with
        // LastName SAMPLE gives "Dr SAMPLE.".
        filled += sText.mid(from, match.capturedStart() - from);
        // Capture 1 is empty only for the "{{" branch, because the member branch needs at least
        // one character.
        filled += match.captured(1).isEmpty() ? QStringLiteral("{")
                                              : Value(fields, match.captured(1), unknown);
        from = match.capturedEnd();
    }
    return filled + sText.mid(from);
}

ReportTable Table(const QString &sColumns, qint32 nLine, const QVariantList &vRows,
                  const UnknownMember &unknown)
{
    ReportTable table;
    QStringList members;
    // Each cell is heading=member with an optional alignment after a colon; e.g.
    // "Result=Result:right" gives heading Result, member Result, right-aligned.
    for (const QString &cell : sColumns.split(QLatin1Char('|'))) {
        const qsizetype equals = cell.indexOf(QLatin1Char('='));
        // A leading "=" (index 0) and a missing "=" (index -1) are both refused.
        if (equals <= 0)
            Refuse(nLine, QStringLiteral("a table column is written <heading>=<member>."));
        QString member = cell.mid(equals + 1).trimmed();
        ReportColumn column{cell.left(equals).trimmed(), ReportColumn::Alignment::Left};
        // The colon is looked for in the member part only, so a colon inside the heading stays
        // part of the heading text.
        const qsizetype colon = member.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            const QString alignment = member.mid(colon + 1).trimmed().toLower();
            if (alignment == QLatin1String("right"))
                column.alignment = ReportColumn::Alignment::Right;
            else if (alignment == QLatin1String("centre"))
                column.alignment = ReportColumn::Alignment::Centre;
            else
                Refuse(nLine, QStringLiteral("a column aligns right or centre."));
            member = member.left(colon).trimmed();
        }
        if (member.isEmpty())
            Refuse(nLine, QStringLiteral("a table column names a member."));
        members << member;
        table.columns << column;
    }
    // Rows are not checked against the columns: a row lacking a member gets an empty cell, or the
    // callback's text. A row that is not a map converts to an empty map.
    for (const QVariant &row : vRows) {
        const QVariantMap values = row.toMap();
        QStringList cells;
        for (const QString &member : members)
            cells << Value(values, member, unknown);
        table.rows << cells;
    }
    return table;
}

} // namespace

ReportDocument Apply(const QString &sTemplate, const QVariantList &vRows,
                     const UnknownMember &unknown)
{
    // Fields in TITLE and TEXT come only from the first row; with no rows, every field is unknown.
    const QVariantMap first = vRows.isEmpty() ? QVariantMap() : vRows.first().toMap();
    ReportDocument document;
    bool bTitled = false;
    qint32 nLine = 0;
    // nLine counts every physical line, comments and blanks included, so the number in an error is
    // the line in the file.
    for (const QString &raw : sTemplate.split(QLatin1Char('\n'))) {
        ++nLine;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only a space ends the keyword, and keywords are compared case-sensitively.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString keyword = blank < 0 ? line : line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        if (keyword == QLatin1String("TITLE")) {
            if (bTitled)
                Refuse(nLine, QStringLiteral("the title is given twice."));
            document.title = Fill(rest, first, unknown);
            bTitled = true;
        } else if (keyword == QLatin1String("LANDSCAPE")) {
            document.orientation = ReportDocument::Orientation::Landscape;
        } else if (keyword == QLatin1String("TEXT")) {
            document.blocks << ReportText{Fill(rest, first, unknown)};
        } else if (keyword == QLatin1String("TABLE")) {
            // Each TABLE line receives all rows, not only the first.
            document.blocks << Table(rest, nLine, vRows, unknown);
        } else {
            Refuse(nLine,
                   QStringLiteral("\"%1\" is not TITLE, LANDSCAPE, TEXT or TABLE.").arg(keyword));
        }
    }
    // This check comes after the loop, so nLine here is the number of lines in the template.
    if (!bTitled)
        Refuse(nLine, QStringLiteral("the template has no TITLE line."));
    return document;
}

QVariantList ExampleRows(const DisplayText &shown)
{
    // Dates and numbers as the printed report writes them, in the chosen display formats.
    const auto number = [&](double value) {
        // Every example number is written with two decimals.
        return shown.Number(value, 2);
    };
    const auto range = [&](double low, double high) {
        return number(low) + QStringLiteral(" - ") + number(high);
    };
    const auto row = [&](const char *test, double result, const char *units, const QString &limits,
                         const char *flag) {
        return QVariantMap{
            {QStringLiteral("AccNum"), QStringLiteral("A240117")},
            {QStringLiteral("LastName"), QStringLiteral("SAMPLE")},
            {QStringLiteral("FirstName"), QStringLiteral("PAT")},
            {QStringLiteral("Identifier"), QStringLiteral("P-0042")},
            {QStringLiteral("Sex"), QStringLiteral("F")},
            {QStringLiteral("Birthdate"), shown.Date(QDate(1970, 3, 14))},
            {QStringLiteral("PhysicianName"), QStringLiteral("DR WARD")},
            {QStringLiteral("Comments"), QStringLiteral("Fasting")},
            {QStringLiteral("SampleCupNum"), 12},
            {QStringLiteral("TimeRead"),
             shown.DateTime(QDateTime(QDate(2026, 1, 17), QTime(9, 41)))},
            {QStringLiteral("TestName"), QString::fromLatin1(test)},
            {QStringLiteral("Result"), number(result)},
            {QStringLiteral("Units"), QString::fromLatin1(units)},
            {QStringLiteral("Range"), limits},
            {QStringLiteral("Flag"), QString::fromLatin1(flag)},
        };
    };
    // The first result lies above its range and carries an H flag, while the second lies within
    // its range, so a preview shows both a flagged and an unflagged line.
    return {row("TSH", 5.12, "uIU/mL", range(0.4, 4), "H"),
            row("FT4", 1.1, "ng/dL", range(0.8, 1.8), "")};
}

} // namespace LongPatientTemplate
