/*
 * Turns the operator's typed text into a file name for a worklist file, or marks it Blank or
 * Refused. The extension is appended when missing. The name is then checked for "..", its byte
 * length, an empty stem and refused characters, and it is accepted only when every check passes.
 * pathIn joins an accepted name to the chosen folder.
 */
#include "worklist/WorklistFileName.h"

#include "rules/ControlCharacters.h"
#include "worklist/WorklistFileLayout.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

constexpr qsizetype LongestName = 255;

bool IsRefusedCharacter(QChar c)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    return ControlCharacters::IsControl(c.unicode()) || refused.contains(c);
}

bool IsUsable(const QString &name)
{
    // The length is counted in the bytes of the local file name encoding, not in characters.
    if (name.contains(QLatin1String("..")) || QFile::encodeName(name).size() > LongestName)
        return false;
    // A name that is exactly the extension, such as a typed ".TXT", has nothing in front of it.
    if (name.size() == WorklistFileLayout::Extension.size())
        return false;
    return std::none_of(name.cbegin(), name.cend(), IsRefusedCharacter);
}

} // namespace

WorklistFileName::WorklistFileName(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    // Blank text leaves the status at Blank, with no name.
    if (trimmed.isEmpty())
        return;
    // "List" becomes "List.txt", while "List.TXT" is kept as typed.
    const QString name = trimmed.endsWith(WorklistFileLayout::Extension, Qt::CaseInsensitive)
                             ? trimmed
                             : trimmed + WorklistFileLayout::Extension;
    if (!IsUsable(name)) {
        m_status = Status::Refused;
        return;
    }
    m_status = Status::Accepted;
    m_fileName = name;
}

QString WorklistFileName::pathIn(const QString &folder) const
{
    return m_fileName.isEmpty() ? QString() : QDir(folder).filePath(m_fileName);
}
