#include "components/WholeFile.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class WholeFileTest : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QStringList names() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::System); }

private:
    QTemporaryDir m_dir;
};

// The new content takes the file's place whole, for its owner alone whatever the umask and
// whatever the mode of the file it replaces, and nothing is left beside it.
TEST_F(WholeFileTest, AWriteReplacesTheFileWholeForItsOwnerAlone)
{
    write(QStringLiteral("settings.ini"), "old");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("settings.ini")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const mode_t umaskBefore = umask(0);

    const std::optional<WholeFile::Failure> replaced =
        WholeFile::Write(path(QStringLiteral("settings.ini")), "new content");
    const std::optional<WholeFile::Failure> made =
        WholeFile::Write(path(QStringLiteral("new.txt")), "made");

    umask(umaskBefore);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(made);
    EXPECT_EQ(bytes(QStringLiteral("settings.ini")), QByteArray("new content"));
    EXPECT_EQ(bytes(QStringLiteral("new.txt")), QByteArray("made"));
    for (const QString &name : {QStringLiteral("settings.ini"), QStringLiteral("new.txt")})
        EXPECT_EQ(QFileInfo(path(name)).permissions() & AllPermissions, OwnerFilePermissions)
            << name.toStdString();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("new.txt"), QStringLiteral("settings.ini")}));
}

// A write that fails leaves the file that was there as it was, and no temporary file: a file
// that is not to be replaced, a name taken by a folder, a folder that is not there.
TEST_F(WholeFileTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile)
{
    write(QStringLiteral("template.rpx"), "the user's");
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder")));

    const std::optional<WholeFile::Failure> kept =
        WholeFile::Write(path(QStringLiteral("template.rpx")), "shipped", WholeFile::Mode::NewOnly);
    const std::optional<WholeFile::Failure> overFolder =
        WholeFile::Write(path(QStringLiteral("folder")), "text");
    const std::optional<WholeFile::Failure> nowhere =
        WholeFile::Write(path(QStringLiteral("missing/file.txt")), "text");

    for (const std::optional<WholeFile::Failure> &failure : {kept, overFolder, nowhere}) {
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->reason.isEmpty());
        EXPECT_FALSE(failure->diskFull);
    }
    EXPECT_EQ(bytes(QStringLiteral("template.rpx")), QByteArray("the user's"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder"))).isDir());
    EXPECT_EQ(names(), QStringList{QStringLiteral("template.rpx")});
}

// The leftovers of killed writes are known by their names alone: a file's own name, the mark,
// six letters or digits, and for a database one of SQLite's journals. Asked for one file's, only
// that file's go.
TEST_F(WholeFileTest, LeftoversAreKnownByTheirNames)
{
    const QStringList leftovers = {
        QStringLiteral("worklist.txt.tessaryn-tmp-Ab12Cd"),
        QStringLiteral("tessaryn.db.tessaryn-tmp-XyZ789-wal"),
        QStringLiteral("tessaryn.db.tessaryn-tmp-XyZ789-journal"),
    };
    const QStringList others = {
        QStringLiteral("worklist.txt"),
        QStringLiteral("worklist.txt.Ab12Cd"),
        QStringLiteral("worklist.txt.tessaryn-tmp-Ab12C"),
        QStringLiteral("worklist.txt.tessaryn-tmp-Ab12Cd.bak"),
        QStringLiteral("tessaryn.db.tessaryn-tmp-XyZ789-old"),
    };
    for (const QString &name : leftovers + others)
        write(name, "x");
    write(QStringLiteral("monday.txt.tessaryn-tmp-Mo0000"), "x");

    EXPECT_EQ(WholeFile::RemoveLeftovers(folder(), QStringLiteral("monday.txt")),
              QStringList{QStringLiteral("monday.txt.tessaryn-tmp-Mo0000")});
    QStringList removed = WholeFile::RemoveLeftovers(folder());

    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = others;
    left.sort();
    EXPECT_EQ(names(), left);
}

} // namespace
