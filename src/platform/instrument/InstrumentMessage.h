#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "components/InstrumentSystem.h"
#include "platform/instrument/TubeArea.h"

// One message line from the instrument, checked whole against the message grammar
// (resources/simulator/FORMAT.md) before any of it is used: no control character, a keyword,
// its positional values, then NAME=value fields in any order, each value of its form, in its
// range and no longer than its field takes. The typed reads below take values the parse has
// already checked.
class InstrumentMessage
{
public:
    // Status messages feed the system object; service messages the service mode.
    enum class Route { Status, Service };

    // Raises InstrumentLinkError::MessageNotUnderstood with the reason.
    static InstrumentMessage Parse(const QString &sLine);
    // The route of a keyword; nothing for a keyword no message has.
    static std::optional<Route> RouteOf(const QString &sKeyword);
    // The first word of a line.
    static QString KeywordOf(const QString &sLine);
    // Why a line cannot be a message whatever its words: it holds a control character (line
    // noise, or a NUL that would cut a value short). Nothing when it holds none.
    static std::optional<QString> CharacterProblem(const QString &sLine);

    const QString &Line() const { return m_line; }
    const QString &Keyword() const { return m_keyword; }
    Route MessageRoute() const { return m_route; }

    QString Arg(int nIndex) const { return m_args.value(nIndex); }
    qint32 IntArg(int nIndex) const;
    TubeArea AreaArg(int nIndex) const;

    // The most items a message with numbered fields holds (results of one sample).
    static constexpr qint32 MaxItems = 20;
    // The name of field sName of item nItem: ItemField("T", 3) is "T3".
    static QString ItemField(const char *sName, qint32 nItem);

    bool Has(const QString &sName) const { return m_fields.contains(sName); }
    // Absent fields read as the empty text, the default, an empty list, a null date or an
    // empty lot.
    QString Text(const QString &sName) const;
    qint32 Int(const QString &sName, qint32 nDefault) const;
    double Decimal(const QString &sName, double dDefault = 0.0) const;
    QList<double> Numbers(const QString &sName) const;
    QDateTime Date(const QString &sName) const;
    ReagentLotItem Lot(const QString &sName) const;

private:
    QString m_line;
    QString m_keyword;
    Route m_route = Route::Status;
    QStringList m_args;
    QHash<QString, QString> m_fields;

    friend class MessageParser;
};
