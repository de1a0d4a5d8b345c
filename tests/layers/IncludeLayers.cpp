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
enum class Layer { Rules, Components, Platform, Session, Dialogs, Screens, Shell };

struct FolderLayer
{
    const char *sFolder;
    Layer layer;
};

const FolderLayer FolderLayers[] = {
    {"rules", Layer::Rules},       {"components", Layer::Components},
    {"platform", Layer::Platform}, {"session", Layer::Session},
    {"dialogs", Layer::Dialogs},   {"worklist", Layer::Screens},
    {"results", Layer::Screens},   {"status", Layer::Screens},
    {"qc", Layer::Screens},        {"kits", Layer::Screens},
    {"lis", Layer::Screens},       {"configuration", Layer::Screens},
    {"service", Layer::Screens},   {"core", Layer::Shell},
};

// The store's sub-folders reach one another only along these arrows, each one way: where one
// transaction writes the tables of both, or one statement joins them.
struct StoreArrow
{
    const char *sFrom;
    const char *sTo;
};

const StoreArrow StoreArrows[] = {
    // Every row of the other subsystems names a test, a kit lot or a control lot.
    {"worklist", "catalogue"},
    {"run", "catalogue"},
    {"review", "catalogue"},
    {"qcentry", "catalogue"},
    {"qclog", "catalogue"},
    {"kits", "catalogue"},
    {"lis", "catalogue"},
    {"configuration", "catalogue"},
    // A finished sample takes its entry off the worklist in the transaction that stores it.
    {"run", "worklist"},
    // QC entry edits the targets and rules the run judges by; the QC log and the kits read the
    // QC runs and adjustments the run wrote.
    {"qcentry", "run"},
    {"qclog", "run"},
    {"kits", "run"},
    // Review reads what the run stored, found with the worklist's search.
    {"review", "run"},
    {"review", "worklist"},
    // The LIS link sends results as review shows them and turns the host's orders into pending
    // orders of the worklist; its screen shows the link's settings.
    {"lis", "run"},
    {"lis", "review"},
    {"lis", "worklist"},
    {"lis", "configuration"},
};

// The store's own files that know every sub-folder: the one list of migrations and the
// registration of the record objects.
const char *const StoreWiring[] = {
    "platform/store/StoreSchema.cpp",
    "platform/store/RegisterStore.cpp",
    "platform/store/CollabFactoryClass.cpp",
};

const QLatin1String StoreFolder("platform/store/");

// The sub-folder of the store a path lies in; empty for its core and for paths outside it.
QString StoreSubFolder(const QString &sPath)
{
    if (!sPath.startsWith(StoreFolder))
        return {};
    const QString rest = sPath.mid(StoreFolder.size());
    return rest.contains(QLatin1Char('/')) ? rest.section(QLatin1Char('/'), 0, 0) : QString();
}

// Why a file of the store may not include another of the store's headers; empty when it may.
QString BrokenStoreRule(const QString &sFromPath, const QString &sInclude)
{
    const QString to = StoreSubFolder(sInclude);
    if (to.isEmpty())
        return {};
    const QString from = StoreSubFolder(sFromPath);
    if (from == to)
        return {};
    if (from.isEmpty()) {
        for (const char *wiring : StoreWiring)
            if (sFromPath == QLatin1String(wiring))
                return {};
        return QStringLiteral("the store's core reaches its sub-folders only from the "
                              "migration list and the registration");
    }
    for (const StoreArrow &arrow : StoreArrows)
        if (from == QLatin1String(arrow.sFrom) && to == QLatin1String(arrow.sTo))
            return {};
    return QStringLiteral("the store's %1 does not reach its %2: name the arrow in the include "
                          "check and docs/layers.md")
        .arg(from, to);
}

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
    if (sFromPath.startsWith(StoreFolder))
        return BrokenStoreRule(sFromPath, sInclude);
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
