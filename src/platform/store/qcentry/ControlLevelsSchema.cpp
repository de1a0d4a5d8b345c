#include "platform/store/qcentry/ControlLevelsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.
//
// The worklist offers a control's levels from ControlLevels, which the entry of a level fills.
// A level leaves it once no test of the lot holds that level number any more. A link deleted
// with its levels is handled before its rows go: its levels' lot cannot be found afterwards.

namespace {

// The level number OLD held leaves the lot's choices once no test of the lot holds it.
const char *const WithdrawOldLevel =
    " DELETE FROM ControlLevels WHERE ControlLevels_Level = OLD.QCLevels_LevelNum"
    " AND ControlLevels_ControlsID = (SELECT TstCtl_ControlsID FROM TestsControls"
    "  WHERE TstCtl_ID = OLD.QCLevels_TstCtlID)"
    " AND NOT EXISTS (SELECT 1 FROM QCLevels JOIN TestsControls ON TstCtl_ID = QCLevels_TstCtlID"
    "  WHERE TstCtl_ControlsID = ControlLevels_ControlsID"
    "  AND QCLevels_LevelNum = OLD.QCLevels_LevelNum); END";

const char *const LevelTriggers[] = {
    "CREATE TRIGGER QCLevels_WithdrawDeleted AFTER DELETE ON QCLevels BEGIN",
    "CREATE TRIGGER QCLevels_WithdrawRenumbered AFTER UPDATE OF QCLevels_LevelNum ON QCLevels"
    " WHEN OLD.QCLevels_LevelNum <> NEW.QCLevels_LevelNum BEGIN",
};

const char *const LinkTrigger =
    "CREATE TRIGGER TestsControls_WithdrawLevels BEFORE DELETE ON TestsControls BEGIN"
    " DELETE FROM ControlLevels WHERE ControlLevels_ControlsID = OLD.TstCtl_ControlsID"
    " AND ControlLevels_Level IN (SELECT QCLevels_LevelNum FROM QCLevels"
    "  WHERE QCLevels_TstCtlID = OLD.TstCtl_ID)"
    " AND NOT EXISTS (SELECT 1 FROM QCLevels JOIN TestsControls ON TstCtl_ID = QCLevels_TstCtlID"
    "  WHERE TstCtl_ControlsID = OLD.TstCtl_ControlsID AND TstCtl_ID <> OLD.TstCtl_ID"
    "  AND QCLevels_LevelNum = ControlLevels_Level); END";

} // namespace

void WithdrawRemovedControlLevels(const Database &database)
{
    for (const char *trigger : LevelTriggers)
        SqlQuery(database, QString::fromLatin1(trigger) + QLatin1String(WithdrawOldLevel)).exec();
    SqlQuery(database, QString::fromLatin1(LinkTrigger)).exec();
}
