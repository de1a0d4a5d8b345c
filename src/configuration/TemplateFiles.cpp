#include "configuration/TemplateFiles.h"

#include "components/WholeFile.h"

#include <QFile>

namespace TemplateFiles {

QString LanguageName(qint32 nLanguage)
{
    static const char *const Names[] = {
        "English", "French", "German",  "Italian",           "Portuguese",
        "Spanish", "Polish", "Turkish", "SimplifiedChinese", "Russian",
    };
    if (nLanguage < 1 || nLanguage > 9)
        return QString::fromLatin1(Names[0]);
    return QString::fromLatin1(Names[nLanguage]);
}

QString TemplatePath(const QString &sFolder)
{
    return sFolder + TemplateName;
}

QString FactoryCopyPath(const QString &sFolder, qint32 nLanguage)
{
    return sFolder + QStringLiteral("PatientLong_") + LanguageName(nLanguage) +
           QStringLiteral(".rpx");
}

bool RestoreFactoryCopy(const QString &sFolder, qint32 nLanguage)
{
    QFile factory(FactoryCopyPath(sFolder, nLanguage));
    if (!factory.open(QIODevice::ReadOnly))
        return false;
    // Written beside the template and renamed over it, so a failed copy leaves it whole; the
    // copy is the owner's to read and write, whatever the factory copy's mode.
    return !WholeFile::Write(TemplatePath(sFolder), factory.readAll());
}

} // namespace TemplateFiles
