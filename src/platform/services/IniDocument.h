#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The text of an INI file whose section and key names compare case-insensitively. Entries
// before the first section header belong to the unnamed section "" (the application's own key).
// Comments (";" or "#") and blank lines survive a rewrite. A value with blanks at either end,
// or one that starts and ends with a double quote, is written between double quotes.
class IniDocument
{
public:
    // Null with *error set when the bytes are not UTF-8 text made of sections, key=value
    // lines, comments and blank lines.
    static std::optional<IniDocument> parse(const QByteArray &bytes, QString *error);

    QByteArray serialize() const;

    // Empty when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    // Keeps the spelling of an existing section or key; new ones are added at the end.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Why a name or value cannot be stored, or an empty text when it can.
    static QString sectionProblem(const QString &section);
    static QString keyProblem(const QString &key);
    static QString valueProblem(const QString &value);

private:
    struct Line
    {
        QString key; // empty for a comment or blank line, kept in `text`
        QString text;
        bool isBlank() const { return key.isEmpty() && text.trimmed().isEmpty(); }
    };
    struct Section
    {
        QString name;
        QList<Line> lines;
    };

    // A section added by setValue gets a blank line before its header; parsing keeps the
    // file's own layout.
    Section &sectionNamed(const QString &name, bool separated);
    const Section *findSection(const QString &name) const;
    bool parseLine(const QString &line, Section *&current, QString *error);

    QList<Section> m_sections{Section{}};
};
