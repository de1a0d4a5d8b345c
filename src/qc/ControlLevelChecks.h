#pragma once

#include "qc/ControlCascadeSteps.h"

#include <QList>
#include <QtGlobal>

class QCDECollabFactory;

// What a save of the control entry screen reads from the store to judge the level entered, each
// through a record object of its own, so that the screen's record objects stay on the rows they
// show.

// The levels of a test link.
QList<ControlCascadeSteps::LevelRow> LevelsOfLink(QCDECollabFactory &factory, qint32 lLinkID);
// The automated-QC rule scheme of a test; 0 for a test without a rule record.
qint32 RuleSchemeOf(QCDECollabFactory &factory, qint32 lTestID);
