#pragma once

#include "components/DiagnosticsMessageHandler.h"
#include "components/InstrumentLink.h"
#include "support/OffscreenWarnings.h"
#include "support/RecordingReportManager.h"
#include "support/StoreFixture.h"

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class frmDiagnostics;

// What the fake instrument link saw, in order ("MODE 0", "SETTINGB 0", "PREPARE 0",
// "FILE <name>", "SETTINGC 26", "CMD PRIME R"), and how it is to answer.
struct LinkScript
{
    QStringList calls;
    // File names whose transfer the instrument refuses.
    QSet<QString> refusedFiles;
    bool refuseCommands = false;
    // Called at each file transfer, while the screen waits for it.
    std::function<void()> duringTransfer;
};

// The program between sessions on the test's settings and database, with the instrument link,
// the service message handler replaced by fakes that write to a script and the report manager by
// one that records.
// The service settings point at a folder of the test's own with the lists, programs, message
// files and one configuration file.
class ServiceFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The folders and files of the service settings.
    QString ServiceDir() const { return tempPath(QStringLiteral("service")); }
    QString ConfigDir() const { return tempPath(QStringLiteral("conf.v2")); }
    void WriteFile(const QString &sPath, const QByteArray &content) const;
    // Diagnostics program files DIAG001.HEX, DIAG002.HEX, ... (beside DIAG1.HEX and
    // diag3.HEX, which are always there).
    void AddDiagnosticsPrograms(qint32 nCount) const;

    // The service screen loaded and shown.
    frmDiagnostics &OpenServiceMode();
    // Chooses the system-configuration group, answering the access prompt with the code (or
    // Cancel for an empty one).
    void ChooseSysConfig(frmDiagnostics &screen, const QString &sCode);
    static bool IsShown(const QString &sFormName);
    static bool IsLoaded(const QString &sFormName);
    static QString Text(qint32 lNumber);
    // The file transfers and the commands, in order.
    QStringList FileCalls() const;

    std::shared_ptr<LinkScript> m_link = std::make_shared<LinkScript>();
    std::shared_ptr<RecordingReportManager> m_reports = std::make_shared<RecordingReportManager>();

private:
    std::unique_ptr<QuietOffscreenWarnings> m_quiet;
};

// Answers the next access prompt while a handler waits for it: types the code and presses OK,
// or presses Cancel when the code is empty.
class PromptAnswerer
{
public:
    explicit PromptAnswerer(QString sCode);
    bool Answered() const { return m_answered; }

private:
    QString m_code;
    bool m_answered = false;
    QTimer m_poll;
};
