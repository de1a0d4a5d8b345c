/*
 * Tests DirListBox and FileListBox on a folder tree built inside the fake "disk" volume.
 * FolderListTest adds visible folders with mixed letter case, a hidden folder and a file under
 * disk/data. FileListTest adds files of several extensions, a hidden file, a file without an
 * extension and a folder named like a text file. The tests drive the controls both through their
 * properties and through real mouse and key events on the shown panel. They check Change and Click
 * through the fixture's events log.
 */
#include "DrivesFixture.h"
#include "components/ComError.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/VbError.h"
#include "support/ErrorNumber.h"

#include <QAbstractItemView>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace {

class FolderListTest : public DrivesFixture
{
protected:
    void SetUp() override
    {
        DrivesFixture::SetUp();
        // The hidden folder and file.txt must stay out of the list, as the count of 3 below relies
        // on.
        for (const char *name :
             {"disk/data/beta", "disk/data/Alpha", "disk/data/gamma", "disk/data/.hidden"})
            folder(QString::fromLatin1(name));
        touch(QStringLiteral("disk/data/file.txt"));
    }
};

TEST_F(FolderListTest, StartsOnTheCurrentDirectory)
{
    EXPECT_EQ(panel().DirList.Path(), folder(QStringLiteral("disk/program")));
    EXPECT_EQ(panel().FilList.Path(), folder(QStringLiteral("disk/program")));
}

TEST_F(FolderListTest, ListsTheFoldersInNameOrderAndTheWayUpToTheVolumeRoot)
{
    DirListBox &dirs = panel().DirList;
    dirs.setPath(folder(QStringLiteral("disk/data")));
    ASSERT_EQ(dirs.ListCount(), 3);
    // Alpha comes before beta, so sorting ignores letter case.
    EXPECT_EQ(dirs.List(0), folder(QStringLiteral("disk/data/Alpha")));
    EXPECT_EQ(dirs.List(1), folder(QStringLiteral("disk/data/beta")));
    EXPECT_EQ(dirs.List(2), folder(QStringLiteral("disk/data/gamma")));
    // Negative indexes walk up the path: -1 is the open folder and -2 its parent. -3 would lie
    // above the volume root "disk", so it reads empty.
    EXPECT_EQ(dirs.List(-1), folder(QStringLiteral("disk/data")));
    EXPECT_EQ(dirs.List(-2), folder(QStringLiteral("disk")));
    EXPECT_EQ(dirs.List(-3), QString()) << "the list starts at the volume's root";
    EXPECT_EQ(dirs.List(3), QString());
    // Only setPath raised Change, and once.
    EXPECT_EQ(panel().events,
              QStringList{QStringLiteral("dir ") + folder(QStringLiteral("disk/data"))});
}

TEST_F(FolderListTest, RefusedPathsChangeNothing)
{
    // A removable volume that is not ready.
    m_volumes->mounted.append(stick(QStringLiteral("EMPTY"), false));
    DirListBox &dirs = panel().DirList;
    const QString before = dirs.Path();
    EXPECT_EQ(ErrorNumberOf([&] { dirs.setPath(tempPath(QStringLiteral("disk/none"))); }),
              VbError::PathNotFound);
    // A file is refused in the same way as a missing folder.
    EXPECT_EQ(ErrorNumberOf([&] { dirs.setPath(tempPath(QStringLiteral("disk/data/file.txt"))); }),
              VbError::PathNotFound);
    // The folder exists on disk, but its volume is not ready.
    EXPECT_EQ(ErrorNumberOf([&] { dirs.setPath(folder(QStringLiteral("media/EMPTY"))); }),
              VbError::DeviceUnavailable);
    EXPECT_EQ(dirs.Path(), before);
    EXPECT_TRUE(panel().events.isEmpty());
}

TEST_F(FolderListTest, DoubleClickOrEnterOpensAFolder)
{
    DirListBox &dirs = panel().DirList;
    dirs.setPath(folder(QStringLiteral("disk/data")));
    showActive();
    auto *view = qobject_cast<QListWidget *>(WidgetOf(dirs));
    ASSERT_NE(view, nullptr);
    QListWidgetItem *beta = view->findItems(QStringLiteral("beta"), Qt::MatchEndsWith).value(0);
    ASSERT_NE(beta, nullptr);
    const QPoint where = view->visualItemRect(beta).center();
    // A desktop sends a click and then the double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QCoreApplication::processEvents();
    EXPECT_EQ(dirs.Path(), folder(QStringLiteral("disk/data/beta")));

    // With beta open, the "data" entry is the folder above it, so pressing Return goes back up.
    QListWidgetItem *up = view->findItems(QStringLiteral("data"), Qt::MatchEndsWith).value(0);
    ASSERT_NE(up, nullptr);
    view->setCurrentItem(up);
    QTest::keyClick(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dirs.Path(), folder(QStringLiteral("disk/data")));
    // Three Changes: setPath, the double click and Return.
    EXPECT_EQ(panel().events.size(), 3);
}

TEST_F(FolderListTest, RefreshFindsNewFoldersAndLeavesAFolderThatWentAway)
{
    DirListBox &dirs = panel().DirList;
    // folder() creates inner, so setPath finds it.
    dirs.setPath(folder(QStringLiteral("disk/data/beta/inner")));
    folder(QStringLiteral("disk/data/beta/inner/new"));
    dirs.Refresh();
    EXPECT_EQ(dirs.ListCount(), 1);
    // Deleting beta removes the open folder. Refresh then moves to disk/data, the closest folder
    // above that still exists, and raises Change.
    QDir(tempPath(QStringLiteral("disk/data/beta"))).removeRecursively();
    dirs.Refresh();
    EXPECT_EQ(dirs.Path(), folder(QStringLiteral("disk/data")));
    EXPECT_EQ(panel().events.last(), QStringLiteral("dir ") + folder(QStringLiteral("disk/data")));
}

class FileListTest : public DrivesFixture
{
protected:
    void SetUp() override
    {
        DrivesFixture::SetUp();
        // .hidden.txt is hidden, notes has no dot, and folder.txt is a folder. The counts below
        // rely on all three.
        for (const char *name : {"disk/data/b.txt", "disk/data/A.TXT", "disk/data/c.csv",
                                 "disk/data/.hidden.txt", "disk/data/notes"})
            touch(QString::fromLatin1(name));
        folder(QStringLiteral("disk/data/folder.txt"));
    }

    FileListBox &files()
    {
        FileListBox &list = panel().FilList;
        // Each call sets the path again, so every test starts on disk/data.
        list.setPath(folder(QStringLiteral("disk/data")));
        return list;
    }
};

TEST_F(FileListTest, ShowsTheMatchingFilesWhateverTheirLetterCase)
{
    FileListBox &list = files();
    list.setPattern(QStringLiteral("*.txt"));
    // *.txt also matches A.TXT, which sorts before b.txt.
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.List(0), QStringLiteral("A.TXT"));
    EXPECT_EQ(list.List(1), QStringLiteral("b.txt"));
    list.setPattern(QStringLiteral("*.*"));
    // *.* gives 4: b.txt, A.TXT, c.csv and notes. The hidden file and the folder are left out.
    EXPECT_EQ(list.ListCount(), 4) << "every file, the one without a dot included";
    list.setPattern(QStringLiteral("*.csv;*.TXT"));
    // Patterns separated by semicolons add up: 2 text files and 1 csv.
    EXPECT_EQ(list.ListCount(), 3);
}

TEST_F(FileListTest, ChoosingAndClearingTheFileName)
{
    FileListBox &list = files();
    list.setPattern(QStringLiteral("*.txt"));
    EXPECT_EQ(list.FileName(), QString());
    list.setListIndex(1);
    EXPECT_EQ(list.FileName(), QStringLiteral("b.txt"));
    list.setFileName(QString());
    EXPECT_EQ(list.FileName(), QString());
    // An empty FileName clears the selection to -1.
    EXPECT_EQ(list.ListIndex(), -1);
    list.setFileName(QStringLiteral("A.TXT"));
    EXPECT_EQ(list.ListIndex(), 0);
    // setListIndex raised Click, while neither setFileName call did.
    EXPECT_EQ(panel().events, QStringList{QStringLiteral("file b.txt")})
        << "only the operator's choice and ListIndex raise Click";
}

TEST_F(FileListTest, OperatorClickRaisesClick)
{
    FileListBox &list = files();
    list.setPattern(QStringLiteral("*.txt"));
    showActive();
    auto *view = qobject_cast<QAbstractItemView *>(WidgetOf(list));
    ASSERT_NE(view, nullptr);
    // The centre of the second row, b.txt.
    const QPoint where = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    EXPECT_EQ(panel().events, QStringList{QStringLiteral("file b.txt")});
}

TEST_F(FileListTest, RefreshKeepsTheChoiceAndShowsNewFiles)
{
    FileListBox &list = files();
    list.setPattern(QStringLiteral("*.txt"));
    list.setFileName(QStringLiteral("b.txt"));
    // 0first.txt sorts ahead of b.txt, so b.txt's index shifts, yet FileName still names it.
    touch(QStringLiteral("disk/data/0first.txt"));
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.FileName(), QStringLiteral("b.txt"));
    QFile::remove(tempPath(QStringLiteral("disk/data/b.txt")));
    list.Refresh();
    // Once the chosen file is gone, Refresh clears the choice.
    EXPECT_EQ(list.FileName(), QString());
}

TEST_F(FileListTest, FolderThatDoesNotExistIsRefused)
{
    FileListBox &list = files();
    EXPECT_EQ(ErrorNumberOf([&] { list.setPath(tempPath(QStringLiteral("disk/none"))); }),
              VbError::PathNotFound);
    // The refused path leaves Path on disk/data.
    EXPECT_EQ(list.Path(), folder(QStringLiteral("disk/data")));
}

} // namespace
