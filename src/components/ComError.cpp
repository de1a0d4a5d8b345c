/*
 * Holds an error's number, trail of places and description, and derives new errors from an
 * existing one that differ only in trail or description. The original is never changed: each with*
 * call builds a fresh ComError, so its text for what() is built again too.
 */
#include "components/ComError.h"

ComError::ComError(qint32 number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(QStringLiteral("%1 %2: %3").arg(m_number).arg(m_source, m_description).toUtf8())
{}

ComError ComError::withTrail(const QString &typeName, const QString &procedure,
                             const QString &separator) const
{
    // The new place goes after the old trail: source "A" with type "B" and procedure "C" gives
    // "A|B::C".
    return withSource(ScreenTrail(m_source, typeName, procedure, separator));
}

ComError ComError::withMainTrail(const QString &procedure) const
{
    return withSource(MainTrail(procedure, m_source));
}

ComError ComError::withSource(QString source) const
{
    return ComError(m_number, std::move(source), m_description);
}

ComError ComError::withDescription(QString description) const
{
    return ComError(m_number, m_source, std::move(description));
}

QString MainTrail(const QString &procedure, const QString &oldSource)
{
    return QStringLiteral(" Main | ") + procedure + QStringLiteral(" | ") + oldSource;
}

QString ScreenTrail(const QString &oldSource, const QString &typeName, const QString &procedure,
                    const QString &separator)
{
    return oldSource + separator + typeName + QStringLiteral("::") + procedure;
}
