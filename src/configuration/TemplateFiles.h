#pragma once

#include <QString>
#include <QtGlobal>

// The files of the long patient report template in the folder of report templates. The folder
// setting is a text prefix of the file names (it ends in a separator); names keep their case,
// which this file system tells apart.
namespace TemplateFiles {
inline const QString TemplateName = QStringLiteral("PatientLong.RPX");

// "English" for 0 and any index outside 1 to 9.
QString LanguageName(qint32 nLanguage);
QString TemplatePath(const QString &sFolder);
QString FactoryCopyPath(const QString &sFolder, qint32 nLanguage);
// Replaces the template with the factory copy and makes it a plain file the operator may
// write; false when the copy failed (the template is then unchanged).
bool RestoreFactoryCopy(const QString &sFolder, qint32 nLanguage);
} // namespace TemplateFiles
