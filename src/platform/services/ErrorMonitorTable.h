#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// How the error monitor treats one error or event number.
struct ErrorMonitorEntry
{
    // 0 kept only (a session event), 1 the level-1 list, 2 the alarm.
    qint32 level = 0;
    // 0 at level 0, 1..3 at level 1, 11..13 at level 2.
    qint32 severity = 0;
    // An alarm whose close ends the program ("2F").
    bool fatal = false;
    QString message;
};

// The monitor's table of numbers (resources/errors/errors.tsv), one number a line:
//   number<TAB>level<TAB>severity<TAB>message
// The number is hexadecimal with "0x" (0x80047765) or signed decimal (13); the level is 0, 1, 2
// or 2F; the severity fits the level. Empty lines and lines starting with "#" are skipped.
//
// The translations (resources/errors/language.tsv) hold one line per number and language:
//   number<TAB>language name<TAB>message
// with the language names the monitor is given ("French"); English is the table's own text.
class ErrorMonitorTable
{
public:
    // Reads both files; a missing or damaged file, or a line that cannot be read, is described
    // in *problems and left out. An empty path reads nothing and is no problem.
    static ErrorMonitorTable Load(const QString &errorsPath, const QString &languagePath,
                                  QStringList *problems);
    static ErrorMonitorTable Parse(const QByteArray &errors, const QByteArray &translations,
                                   QStringList *problems);

    std::optional<ErrorMonitorEntry> find(qint32 number) const;
    // The message in the language; the table's own text when there is no translation.
    QString message(qint32 number, const QString &language) const;
    qsizetype size() const { return m_entries.size(); }

private:
    void parseErrors(const QByteArray &bytes, QStringList *problems);
    void parseTranslations(const QByteArray &bytes, QStringList *problems);

    QHash<qint32, ErrorMonitorEntry> m_entries;
    // Keyed by number, then by the language name in lower case.
    QHash<qint32, QHash<QString, QString>> m_translations;
};

// Reads an error number as the table writes it; nothing when it is not one.
std::optional<qint32> ParseErrorNumber(QStringView text);
