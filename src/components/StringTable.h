#pragma once

#include <QString>
#include <QtGlobal>

// Texts by text number. The English table is resources/strings/en.tsv: one
// `number<TAB>text` a line, lines starting with "#" and empty lines ignored. In a text, "\n"
// stands for a line break, "\t" for a tab and "\\" for a backslash; any other backslash is kept
// as it is. Another language reads resources/strings/<code>.tsv (fr, de, it, pt, es, pl, tr, zh,
// ru) where it exists and takes every text missing there from English.
class StringTable
{
public:
    virtual ~StringTable() = default;
    // A number missing from the table gives a visible placeholder, "[text 1344]".
    virtual QString GetString(qint32 lNumber) const = 0;
    // The language index (0 English, 1 French, ... 9 Russian); English until set.
    virtual void SetLanguage(qint32 nLanguage) = 0;
};
