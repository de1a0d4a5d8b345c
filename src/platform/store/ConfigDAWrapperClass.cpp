/*
 * Opens configuration recordsets by number into one shared RecordsetCollection, which Recordsets
 * hands to record objects such as ConfigSettingsClass to attach to. Open either re-reads a
 * recordset that is already open or creates it from RecordsetKinds. Requery and Update act only on
 * an open recordset. Close closes them all.
 */
#include "platform/store/ConfigDAWrapperClass.h"

#include "platform/store/ConfigRecordset.h"
#include "platform/store/RecordsetCollection.h"
#include "platform/store/StoreError.h"

namespace {

template <typename T> std::shared_ptr<Recordset> Make(const std::shared_ptr<Database> &database)
{
    return std::make_shared<T>(database);
}

// The recordsets this wrapper can open; a new recordset is one more line.
struct RecordsetKind
{
    qint32 number;
    // Builds a new recordset over the database; Make<T> supplies one of these for each recordset
    // type.
    std::shared_ptr<Recordset> (*open)(const std::shared_ptr<Database> &database);
};

const RecordsetKind RecordsetKinds[] = {
    {ConfigRecordsetNumber, &Make<ConfigRecordset>},
};

} // namespace

ConfigDAWrapperClass::ConfigDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_recordsets(std::make_shared<RecordsetCollection>())
{}

void ConfigDAWrapperClass::Open(qint32 lRecordset)
{
    // Opening an open recordset reads it again, so the record objects bound to it stay bound.
    if (Recordset *open = m_recordsets->find(lRecordset)) {
        open->requery();
        return;
    }
    for (const RecordsetKind &kind : RecordsetKinds) {
        if (kind.number == lRecordset) {
            m_recordsets->add(lRecordset, kind.open(m_database));
            return;
        }
    }
    StoreError::Raise(
        StoreError::UnknownRecordset,
        QStringLiteral("The configuration data has no recordset %1.").arg(lRecordset));
}

std::shared_ptr<ConfigRecordsets> ConfigDAWrapperClass::Recordsets()
{
    return m_recordsets;
}

void ConfigDAWrapperClass::Requery(qint32 lRecordset)
{
    openRecordset(lRecordset).requery();
}

void ConfigDAWrapperClass::Update(qint32 lRecordset)
{
    openRecordset(lRecordset).update();
}

void ConfigDAWrapperClass::Close()
{
    m_recordsets->closeAll();
}

// Shared by Requery and Update, so both raise NotOpen the same way when Open was not called first.
Recordset &ConfigDAWrapperClass::openRecordset(qint32 lRecordset) const
{
    Recordset *recordset = m_recordsets->find(lRecordset);
    if (!recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("Recordset %1 is not open.").arg(lRecordset));
    return *recordset;
}
