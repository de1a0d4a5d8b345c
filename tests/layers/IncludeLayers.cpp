#include "IncludeLayers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <optional>

namespace {

// Bottom to top; a file may include its own layer and the ones below it, with the exceptions
// in BrokenIncludeRule.
enum class Layer { Components, Platform, Session, Dialogs, Screens, Shell };

struct FolderLayer
{
    const char *sFolder;
    Layer layer;
};

const FolderLayer FolderLayers[] = {
    {"components", Layer::Components},
    {"platform", Layer::Platform},
    {"session", Layer::Session},
    {"dialogs", Layer::Dialogs},
    {"worklist", Layer::Screens},
    {"results", Layer::Screens},
    {"status", Layer::Screens},
    {"qc", Layer::Screens},
    {"kits", Layer::Screens},
    {"lis", Layer::Screens},
    {"configuration", Layer::Screens},
    {"service", Layer::Screens},
    {"core", Layer::Shell},
};

QString TopFolder(const QString &sPath)
{
    return sPath.section(QLatin1Char('/'), 0, 0);
}

std::optional<Layer> LayerOf(const QString &sFolder)
{
    for (const FolderLayer &row : FolderLayers)
        if (sFolder == QLatin1String(row.sFolder))
            return row.layer;
    return std::nullopt;
}

} // namespace

QString BrokenIncludeRule(const QString &sFromPath, const QString &sInclude)
{
    const QString fromFolder = TopFolder(sFromPath);
    const std::optional<Layer> from = LayerOf(fromFolder);
    if (!from)
        return QStringLiteral("src/%1 has no layer: give it one in docs/layers.md and in the "
                              "include check")
            .arg(fromFolder);
    // A bare name is a header beside the file.
    if (!sInclude.contains(QLatin1Char('/')))
        return {};
    const QString toFolder = TopFolder(sInclude);
    const std::optional<Layer> to = LayerOf(toFolder);
    if (!to)
        return QStringLiteral("src/%1 has no layer").arg(toFolder);
    if (*to > *from)
        return QStringLiteral("%1 is above %2").arg(toFolder, fromFolder);
    // The platform implements the components; nothing above it reaches past its controls.
    if (*to == Layer::Platform && *from > Layer::Platform &&
        !sInclude.startsWith(QLatin1String("platform/controls/")))
        return QStringLiteral("%1 reaches the platform only through components/ and "
                              "platform/controls/")
            .arg(fromFolder);
    return {};
}

QList<IncludeViolation> FindIncludeViolations(const QString &sSourceDir)
{
    static const QRegularExpression includeLine(
        QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir root(sSourceDir);
    QList<IncludeViolation> violations;
    QDirIterator files(sSourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            violations.append({relative, 0, QString(), QStringLiteral("cannot be read")});
            continue;
        }
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            const QRegularExpressionMatch match = includeLine.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString include = match.captured(1);
            const QString reason = BrokenIncludeRule(relative, include);
            if (!reason.isEmpty())
                violations.append({relative, line, include, reason});
        }
    }
    return violations;
}
