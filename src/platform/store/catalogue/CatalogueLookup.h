#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <functional>
#include <optional>

// One catalogue row looked up by key, as the definition objects (AdjData, CtlData) use it: Find
// works with or without Open, the row's values need a successful Find, and nothing works after
// Close.
template <typename Row> class CatalogueLookup
{
public:
    using Reader = std::function<Row(const SqlQuery &query)>;

    // statement selects the row of :key; table names the table Open probes.
    CatalogueLookup(const Database &database, const QString &statement, const QString &table,
                    Reader reader)
        : m_find(database, statement),
          m_probe(database, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)),
          m_reader(std::move(reader))
    {}

    bool open()
    {
        m_closed = false;
        try {
            m_probe.exec();
            m_probe.finish();
            return true;
        } catch (const ComError &) {
            // Already logged; the caller only learns that the definitions cannot be read.
            return false;
        }
    }

    bool find(qint32 key)
    {
        requireOpen();
        m_row.reset();
        m_find.bind(QStringLiteral(":key"), key).exec();
        if (m_find.next())
            m_row = m_reader(m_find);
        m_find.finish();
        return m_row.has_value();
    }

    void close()
    {
        m_closed = true;
        m_row.reset();
    }

    const Row &row(const char *property) const
    {
        requireOpen();
        if (!m_row)
            StoreError::Raise(
                StoreError::NotOpen,
                QStringLiteral("%1: no definition has been found.").arg(QLatin1String(property)));
        return *m_row;
    }

private:
    void requireOpen() const
    {
        if (m_closed)
            StoreError::Raise(StoreError::NotOpen, QStringLiteral("The definition is closed."));
    }

    SqlQuery m_find;
    SqlQuery m_probe;
    Reader m_reader;
    std::optional<Row> m_row;
    bool m_closed = false;
};
