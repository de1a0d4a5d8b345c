#include "platform/instrument/InstrumentMessage.h"

#include <QList>
#include <utility>

#include "components/InstrumentLink.h"
#include "platform/instrument/MessageValue.h"

namespace {

enum class Kind { Int, Short, Flag, Decimal, Numbers, Text, Area, Lot, Date, Rest };

struct FieldRule
{
    const char *name;
    Kind kind;
    bool required;
    // Written once per item with the item's number after the name (T1=, T2=, ...); required
    // means required of every item.
    bool indexed = false;
};

struct MessageRule
{
    const char *keyword;
    InstrumentMessage::Route route;
    QList<Kind> args;
    QList<FieldRule> fields;
    // The field that counts the items of indexed fields. It must be the last field, so a line
    // cut short anywhere lacks it or, cut inside its digits, names items beyond its count.
    const char *countField = nullptr;
};

using Route = InstrumentMessage::Route;
constexpr bool Required = true;
constexpr bool Optional = false;
constexpr bool Indexed = true;

const QList<MessageRule> &Grammar()
{
    static const QList<MessageRule> rules = {
        {"STATE", Route::Status, {Kind::Rest}, {}},
        {"CYCLE", Route::Status, {Kind::Short}, {}},
        {"TEMP",
         Route::Status,
         {},
         {{"REAGENT", Kind::Decimal, Required},
          {"MAIN", Kind::Decimal, Required},
          {"LUM", Kind::Decimal, Required},
          {"AMBSYS", Kind::Decimal, Required},
          {"AMBELEC", Kind::Decimal, Required}}},
        {"PMT",
         Route::Status,
         {},
         {{"AVG", Kind::Int, Required},
          {"DEC", Kind::Int, Required},
          {"DARK", Kind::Int, Required}}},
        {"REAGENT",
         Route::Status,
         {Kind::Int},
         {{"TEST", Kind::Int, Required},
          {"NAME", Kind::Text, Required},
          {"COLOR", Kind::Int, Required},
          {"LOT1", Kind::Lot, Required},
          {"LOT2", Kind::Lot, Optional},
          {"PART", Kind::Short, Optional},
          {"TESTS", Kind::Int, Optional},
          {"SEV", Kind::Int, Optional}}},
        {"UNLOAD", Route::Status, {Kind::Int}, {}},
        {"KIT",
         Route::Status,
         {Kind::Int},
         {{"MODE", Kind::Int, Required},
          {"EXP", Kind::Date, Optional},
          {"LASTADJ", Kind::Date, Optional},
          {"DUE", Kind::Date, Optional}}},
        {"SAMPLE",
         Route::Status,
         {Kind::Int},
         {{"CUP", Kind::Short, Required},
          {"STATUS", Kind::Int, Required},
          {"ACC", Kind::Text, Optional},
          {"LAST", Kind::Text, Optional},
          {"FIRST", Kind::Text, Optional}}},
        {"TUBE",
         Route::Status,
         {Kind::Text},
         {{"SAMPLE", Kind::Int, Optional},
          {"CUP", Kind::Short, Optional},
          {"TEST", Kind::Text, Optional},
          {"COLOR", Kind::Int, Optional},
          {"CYCLES", Kind::Int, Optional},
          {"ISCUP", Kind::Flag, Optional},
          {"KIT", Kind::Int, Optional},
          {"UNIT", Kind::Int, Optional},
          {"RLOT", Kind::Int, Optional}}},
        {"PLACE", Route::Status, {Kind::Area, Kind::Int, Kind::Text}, {}},
        {"REMOVE", Route::Status, {Kind::Area, Kind::Int}, {}},
        {"ADVANCE", Route::Status, {Kind::Area}, {}},
        {"RESULT",
         Route::Status,
         {},
         {{"CUP", Kind::Text, Required},
          {"ACC", Kind::Text, Required},
          {"TEST", Kind::Text, Required},
          {"RESULT", Kind::Text, Required},
          {"SAMPLE", Kind::Int, Optional}}},
        {"REFRESH", Route::Status, {}, {}},
        {"TESTSTATUS",
         Route::Status,
         {Kind::Int},
         {{"TEST", Kind::Text, Required},
          {"KIT", Kind::Int, Required},
          {"STATUS", Kind::Int, Required}}},
        {"FINISHED",
         Route::Status,
         {Kind::Int},
         {{"KIND", Kind::Int, Required},
          {"ENTRY", Kind::Int, Required},
          {"CUP", Kind::Short, Required},
          {"READ", Kind::Date, Required},
          {"ACC", Kind::Text, Optional},
          {"LAST", Kind::Text, Optional},
          {"FIRST", Kind::Text, Optional},
          {"CONTROL", Kind::Int, Optional},
          {"LEVEL", Kind::Int, Optional},
          {"RUN", Kind::Int, Optional},
          {"ADJUSTOR", Kind::Int, Optional},
          {"VLOT", Kind::Text, Optional},
          {"VLEVEL", Kind::Int, Optional},
          {"VLOW", Kind::Decimal, Optional},
          {"VHIGH", Kind::Decimal, Optional},
          {"T", Kind::Text, Required, Indexed},
          {"S", Kind::Int, Required, Indexed},
          {"V", Kind::Decimal, Optional, Indexed},
          {"CPS", Kind::Decimal, Required, Indexed},
          {"KIT", Kind::Int, Required, Indexed},
          {"DIL", Kind::Int, Optional, Indexed},
          {"AT", Kind::Date, Required, Indexed},
          {"DEC", Kind::Short, Optional, Indexed},
          {"RF", Kind::Decimal, Optional, Indexed},
          {"X", Kind::Text, Optional, Indexed},
          {"REP", Kind::Numbers, Optional, Indexed},
          {"RESULTS", Kind::Int, Required}},
         "RESULTS"},
        {"MSG", Route::Service, {Kind::Rest}, {}},
        {"STARTED", Route::Service, {Kind::Text}, {}},
        {"STOPPED", Route::Service, {Kind::Text}, {}},
        {"DONE", Route::Service, {Kind::Text}, {}},
        {"ERROR", Route::Service, {Kind::Int, Kind::Rest}, {}},
    };
    return rules;
}

const MessageRule *RuleFor(const QString &sKeyword)
{
    for (const MessageRule &rule : Grammar()) {
        if (sKeyword == QLatin1String(rule.keyword))
            return &rule;
    }
    return nullptr;
}

bool IsValid(Kind kind, const QString &sValue)
{
    switch (kind) {
    case Kind::Int:
        return ParseWholeNumber(sValue).has_value();
    case Kind::Short:
        return ParseShortNumber(sValue).has_value();
    case Kind::Flag:
        return ParseFlag(sValue).has_value();
    case Kind::Decimal:
        return ParseDecimal(sValue).has_value();
    case Kind::Numbers:
        return ParseNumberList(sValue).has_value();
    case Kind::Area:
        return TubeAreaFromName(sValue).has_value();
    case Kind::Lot:
        return ParseLot(sValue).has_value();
    case Kind::Date:
        return IsDateTime(sValue);
    case Kind::Text:
    case Kind::Rest:
        return !sValue.isEmpty();
    }
    return false;
}

QString Describe(Kind kind)
{
    switch (kind) {
    case Kind::Int:
        return QStringLiteral("a whole number");
    case Kind::Short:
        return QStringLiteral("a whole number from -32768 to 32767");
    case Kind::Flag:
        return QStringLiteral("0 or 1");
    case Kind::Decimal:
        return QStringLiteral("a number");
    case Kind::Numbers:
        return QStringLiteral("numbers separated by commas");
    case Kind::Area:
        return QStringLiteral("LOADCHAIN, CAROUSEL or LUM");
    case Kind::Lot:
        return QStringLiteral("kit/reagent lot/assay lot/kit lot");
    case Kind::Date:
        return QStringLiteral("a date yyyy-MM-dd, optionally with Thh:mm[:ss]");
    case Kind::Text:
    case Kind::Rest:
        return QStringLiteral("a text");
    }
    return QString();
}

} // namespace

// Walks one line from left to right.
class MessageParser
{
public:
    explicit MessageParser(const QString &sLine) : m_text(sLine) {}

    InstrumentMessage Parse()
    {
        InstrumentMessage message;
        message.m_line = m_text;
        message.m_keyword = NextToken();
        if (message.m_keyword.isEmpty())
            Fail(QStringLiteral("The message is empty."));
        const MessageRule *rule = RuleFor(message.m_keyword);
        if (!rule)
            Fail(QStringLiteral("There is no message %1.").arg(Quoted(message.m_keyword)));
        message.m_route = rule->route;
        ReadArgs(*rule, message);
        ReadFields(*rule, message);
        return message;
    }

    [[noreturn]] static void Fail(const QString &sReason)
    {
        throw ComError(InstrumentLinkError::MessageNotUnderstood,
                       QStringLiteral("InstrumentMessage"), sReason);
    }

private:
    static QString Quoted(const QString &sText) { return QLatin1Char('"') + sText + '"'; }

    void ReadArgs(const MessageRule &rule, InstrumentMessage &message)
    {
        for (int i = 0; i < rule.args.size(); ++i) {
            const Kind kind = rule.args[i];
            const QString value = kind == Kind::Rest ? Rest() : NextToken();
            if (value.isEmpty())
                Fail(QStringLiteral("%1 is missing value %2.").arg(rule.keyword).arg(i + 1));
            if (kind != Kind::Rest && value.contains(QLatin1Char('"')))
                Fail(QStringLiteral("Value %1 of %2 may not hold quotes.")
                         .arg(i + 1)
                         .arg(rule.keyword));
            if (!IsValid(kind, value))
                Fail(QStringLiteral("Value %1 of %2 must be %3, not %4.")
                         .arg(i + 1)
                         .arg(rule.keyword, Describe(kind), Quoted(value)));
            message.m_args.append(value);
        }
    }

    void ReadFields(const MessageRule &rule, InstrumentMessage &message)
    {
        QString lastName;
        for (QString token = NextToken(); !token.isEmpty(); token = NextToken()) {
            const qsizetype equals = token.indexOf(QLatin1Char('='));
            if (equals <= 0)
                Fail(QStringLiteral("%1 has no place for %2; fields are written NAME=value.")
                         .arg(rule.keyword, Quoted(token)));
            const QString name = token.left(equals);
            const QString value = Unquoted(token.mid(equals + 1));
            const FieldRule *field = FieldFor(rule, name);
            if (!field)
                Fail(QStringLiteral("%1 has no field %2.").arg(rule.keyword, name));
            if (message.m_fields.contains(name))
                Fail(QStringLiteral("Field %1 is given twice.").arg(name));
            if (!IsValid(field->kind, value))
                Fail(QStringLiteral("Field %1 must be %2, not %3.")
                         .arg(name, Describe(field->kind), Quoted(value)));
            message.m_fields.insert(name, value);
            lastName = name;
        }
        if (rule.countField)
            CheckItems(rule, message, lastName);
        for (const FieldRule &field : rule.fields) {
            if (field.required && !field.indexed &&
                !message.m_fields.contains(QLatin1String(field.name)))
                Fail(QStringLiteral("%1 needs the field %2.").arg(rule.keyword, field.name));
        }
    }

    static void CheckItems(const MessageRule &rule, InstrumentMessage &message,
                           const QString &sLastName)
    {
        const QLatin1String countField(rule.countField);
        if (sLastName != countField)
            Fail(QStringLiteral("%1 must be the last field of %2; the line may be cut short.")
                     .arg(countField, rule.keyword));
        const qint32 count = message.Int(countField, 0);
        if (count < 1 || count > InstrumentMessage::MaxItems)
            Fail(QStringLiteral("%1 must be from 1 to %2, not %3.")
                     .arg(countField)
                     .arg(InstrumentMessage::MaxItems)
                     .arg(count));
        for (auto it = message.m_fields.cbegin(); it != message.m_fields.cend(); ++it) {
            const std::optional<qint32> item = SplitIndexed(it.key()).second;
            if (item && *item > count)
                Fail(QStringLiteral("%1 belongs to item %2, but %3=%4.")
                         .arg(it.key())
                         .arg(*item)
                         .arg(countField)
                         .arg(count));
        }
        for (const FieldRule &field : rule.fields) {
            for (qint32 item = 1; field.indexed && field.required && item <= count; ++item) {
                const QString name = InstrumentMessage::ItemField(field.name, item);
                if (!message.m_fields.contains(name))
                    Fail(QStringLiteral("%1 needs the field %2.").arg(rule.keyword, name));
            }
        }
    }

    // "CPS12" is the field CPS of item 12; a name without a canonical item number has none.
    static std::pair<QString, std::optional<qint32>> SplitIndexed(const QString &sName)
    {
        qsizetype digits = sName.size();
        while (digits > 0 && sName[digits - 1].isDigit())
            --digits;
        const QString number = sName.mid(digits);
        const qint32 item = number.toInt();
        if (digits == 0 || item < 1 || number != QString::number(item))
            return {sName, std::nullopt};
        return {sName.left(digits), item};
    }

    static const FieldRule *FieldFor(const MessageRule &rule, const QString &sName)
    {
        for (const FieldRule &field : rule.fields) {
            if (!field.indexed && sName == QLatin1String(field.name))
                return &field;
        }
        const auto [base, item] = SplitIndexed(sName);
        for (const FieldRule &field : rule.fields) {
            if (field.indexed && item && base == QLatin1String(field.name))
                return &field;
        }
        return nullptr;
    }

    // A value in double quotes may hold blanks; quotes anywhere else are refused.
    static QString Unquoted(const QString &sValue)
    {
        if (sValue.size() >= 2 && sValue.startsWith(QLatin1Char('"')) &&
            sValue.endsWith(QLatin1Char('"')) && sValue.count(QLatin1Char('"')) == 2)
            return sValue.mid(1, sValue.size() - 2);
        if (sValue.contains(QLatin1Char('"')))
            Fail(QStringLiteral("The value %1 has a misplaced quote.").arg(sValue));
        return sValue;
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // The next blank-separated token; blanks inside double quotes belong to it.
    QString NextToken()
    {
        SkipBlanks();
        const qsizetype start = m_pos;
        bool quoted = false;
        while (m_pos < m_text.size() && (quoted || !m_text[m_pos].isSpace())) {
            if (m_text[m_pos] == QLatin1Char('"'))
                quoted = !quoted;
            ++m_pos;
        }
        if (quoted)
            Fail(QStringLiteral("A quote is not closed."));
        return m_text.mid(start, m_pos - start);
    }

    QString Rest()
    {
        const QString rest = m_text.mid(m_pos).trimmed();
        m_pos = m_text.size();
        return rest;
    }

    QString m_text;
    qsizetype m_pos = 0;
};

InstrumentMessage InstrumentMessage::Parse(const QString &sLine)
{
    return MessageParser(sLine).Parse();
}

std::optional<InstrumentMessage::Route> InstrumentMessage::RouteOf(const QString &sKeyword)
{
    const MessageRule *rule = RuleFor(sKeyword);
    if (!rule)
        return std::nullopt;
    return rule->route;
}

QString InstrumentMessage::KeywordOf(const QString &sLine)
{
    const QString line = sLine.trimmed();
    qsizetype end = 0;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    return line.left(end);
}

qint32 InstrumentMessage::IntArg(int nIndex) const
{
    return ParseWholeNumber(Arg(nIndex)).value_or(0);
}

TubeArea InstrumentMessage::AreaArg(int nIndex) const
{
    return TubeAreaFromName(Arg(nIndex)).value_or(TubeArea::LoadChain);
}

QString InstrumentMessage::ItemField(const char *sName, qint32 nItem)
{
    return QLatin1String(sName) + QString::number(nItem);
}

QString InstrumentMessage::Text(const QString &sName) const
{
    return m_fields.value(sName);
}

qint32 InstrumentMessage::Int(const QString &sName, qint32 nDefault) const
{
    if (!Has(sName))
        return nDefault;
    return ParseWholeNumber(Text(sName)).value_or(nDefault);
}

double InstrumentMessage::Decimal(const QString &sName, double dDefault) const
{
    if (!Has(sName))
        return dDefault;
    return ParseDecimal(Text(sName)).value_or(dDefault);
}

QList<double> InstrumentMessage::Numbers(const QString &sName) const
{
    return ParseNumberList(Text(sName)).value_or(QList<double>());
}

QDateTime InstrumentMessage::Date(const QString &sName) const
{
    return ParseDateTime(Text(sName)).value_or(QDateTime());
}

ReagentLotItem InstrumentMessage::Lot(const QString &sName) const
{
    return ParseLot(Text(sName)).value_or(ReagentLotItem());
}
