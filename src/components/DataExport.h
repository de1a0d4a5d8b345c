/*
 * Declares the export program as the toolbar sees it. The toolbar asks for its process id, shows
 * it with a top position, back colour, formatter, string table and first-show flag, and closes it.
 * Its close, enabling, fatal-error and help requests come back as Qt signals.
 */
#pragma once

#include <QObject>
#include <QtGlobal>
#include <memory>

class Formatter;
class StringTable;

// The export program, a separate program of ours driven from the toolbar.
class DataExportServer : public QObject
{
    Q_OBJECT
public:
    virtual qint32 ProcessID() const = 0;
    virtual void ShowExport(qint32 lTop, qint32 lBackColor, std::shared_ptr<Formatter> objFormatter,
                            std::shared_ptr<StringTable> objStringTable, bool bFirstShow) = 0;
    virtual void CloseExport() = 0;

signals:
    void CloseButtonClicked();
    void ExportFormEnabled(bool bValue);
    void FatalError(qint32 lNum, const QString &sSrc, const QString &sAdd);
    void DisplayHelpMenu(qint32 lHelpID);
};
