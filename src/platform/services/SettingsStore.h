#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <memory>

#include "platform/services/IniDocument.h"

// The settings file of one folder, shared by every registry object of the process. It follows
// changes made to the file from outside. A file that cannot be read is never written: the
// built-in first-start values serve from memory and LastError() says why.
class SettingsStore
{
public:
    static std::shared_ptr<SettingsStore> forFolder(const QString &folder);

    explicit SettingsStore(QString filePath);

    QString value(const QString &section, const QString &key);
    // Raises a ComError for a name or value that cannot be stored or a file that cannot be
    // written; the stored values are then unchanged.
    void setValue(const QString &section, const QString &key, const QString &value);
    QString lastError();
    const QString &filePath() const { return m_filePath; }
    // True while the file exists but cannot be read: the values come from the built-in ones.
    bool unreadable();

private:
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &) const = default;
    };

    FileStamp currentStamp() const;
    void refresh();
    void load();
    void useBuiltIn(const QString &problem);
    bool write(const IniDocument &document, QString *problem);

    const QString m_filePath;
    QMutex m_mutex;
    IniDocument m_document;
    FileStamp m_stamp;
    bool m_loaded = false;
    bool m_readOnly = false;
    QString m_error;
};
