/*
 * Builds the paths of the files the service mode sends and writes. FilesMatching lists the sorted
 * matches of a pattern setting. MatchedFileIn joins the first match to a folder setting through
 * FileInFolder, which raises for any name that is not bare. TmpCopyPath and CopyOver make a file's
 * tmp copy. Each failure throws a ComError that carries a ServiceError code and Source.
 */
#include "service/ServiceFiles.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ServiceErrors.h"
#include "components/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Source = QStringLiteral("ServiceFiles");

bool IsBareName(const QString &sName)
{
    // A bare name is not empty, not "." or "..", and holds no separator of either kind and no NUL.
    return !sName.isEmpty() && sName != QLatin1String(".") && sName != QLatin1String("..") &&
           !sName.contains(QLatin1Char('/')) && !sName.contains(QLatin1Char('\\')) &&
           !sName.contains(QChar(u'\0'));
}

} // namespace

namespace ServiceFiles {

QStringList FilesMatching(const QString &sPattern)
{
    const QFileInfo pattern(sPattern);
    // An empty pattern, or one ending in a separator, lists nothing rather than the whole folder.
    if (sPattern.isEmpty() || pattern.fileName().isEmpty())
        return {};
    return QDir(pattern.path())
        .entryList({pattern.fileName()}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

QString ProgramName(const QString &sFileName)
{
    // "DIAG.V2.HEX" gives "DIAG".
    return sFileName.section(QLatin1Char('.'), 0, 0);
}

QString FileInFolder(const QString &sFolder, const QString &sName)
{
    if (!IsBareName(sName))
        throw ComError(
            ServiceError::NameLeavesFolder, Source,
            QStringLiteral("\"%1\" is not a file name in the folder \"%2\".").arg(sName, sFolder));
    // An empty folder yields the bare name alone, a path relative to the working directory.
    if (sFolder.isEmpty() || sFolder.endsWith(QLatin1Char('/')) ||
        sFolder.endsWith(QLatin1Char('\\')))
        return sFolder + sName;
    return sFolder + QLatin1Char('/') + sName;
}

QString MatchedFileIn(const RegistrySetting &folder, const RegistrySetting &pattern)
{
    const auto registry = New<Registry>();
    const QString patternValue = registry->Get(pattern);
    const QStringList matches = FilesMatching(patternValue);
    if (matches.isEmpty())
        throw ComError(ServiceError::NoMatchingFile, Source,
                       QStringLiteral("No file matches %1 \"%2\".")
                           .arg(QString::fromLatin1(pattern.key), patternValue));
    // The name is matched in the pattern's own folder but joined to the folder setting's value,
    // and FileInFolder checks it again as a bare name.
    return FileInFolder(registry->Get(folder), matches.first());
}

QString TmpCopyPath(const QString &sPath)
{
    const QFileInfo file(sPath);
    const QString name = file.fileName();
    // Only the file name's first dot counts: "a.b.cfg" becomes "a.tmp".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString copyName =
        dot < 0 ? name + QStringLiteral(".tmp") : name.left(dot + 1) + QStringLiteral("tmp");
    return sPath.left(sPath.size() - name.size()) + copyName;
}

void CopyOver(const QString &sSource, const QString &sDestination)
{
    QFile source(sSource);
    if (!source.open(QIODevice::ReadOnly))
        throw ComError(
            ServiceError::CopyFailed, Source,
            QStringLiteral("\"%1\" cannot be read: %2").arg(sSource, source.errorString()));
    // The source is read whole into memory and handed to WholeFile::Write in one call.
    if (const std::optional<WholeFile::Failure> failure =
            WholeFile::Write(sDestination, source.readAll()))
        throw ComError(
            ServiceError::CopyFailed, Source,
            QStringLiteral("\"%1\" cannot be written: %2").arg(sDestination, failure->reason));
}

} // namespace ServiceFiles
