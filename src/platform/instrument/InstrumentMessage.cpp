/*
 * Checks one instrument line against a fixed grammar and hands it back as an InstrumentMessage
 * only if every part passes. The grammar table gives each keyword a route, its positional values
 * and its NAME=value fields, each with a kind, a limit, whether it is required and whether it is
 * numbered per item. MessageParser walks the line once from left to right: control characters,
 * keyword, positional values, fields, then the item count and the required fields. Any failure
 * throws a ComError through Fail, so a caller never gets a half-read message. The typed reads
 * parse the stored text again and fall back to defaults for absent fields.
 */
#include "platform/instrument/InstrumentMessage.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "components/InstrumentLink.h"
#include "components/WorklistData.h"
#include "platform/instrument/InstrumentModel.h"
#include "platform/instrument/MessageQuote.h"
#include "platform/instrument/MessageValue.h"
#include "rules/ControlCharacters.h"
#include "rules/FieldLimits.h"

namespace {

// The forms a value may take. Text and Rest pass any non-empty text. Rest alone takes the whole
// remainder of the line, blanks included, so it stands last among a rule's values.
enum class Kind { Int, Short, Flag, Decimal, Numbers, Text, Area, Lot, Date, Rest };

// What a value may hold besides its form: the range of a number (of each of a list's numbers),
// the length of a text. These are what the store and the screens can take (FORMAT.md).
struct Limit
{
    // Infinite bounds mean no bound on that side; when both stay infinite, RangeText adds nothing
    // to the description.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    qsizetype length = 0; // 0: none
};

constexpr Limit Between(double low, double high)
{
    return {low, high, 0};
}

// A length limit only; the range stays open, and the text kinds yield no numbers to check anyway.
constexpr Limit AtMost(qsizetype characters)
{
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            characters};
}

// The qint32 maximum, 2147483647, is exact as a double, so comparing whole numbers against it
// loses nothing.
constexpr double IntMax = std::numeric_limits<qint32>::max();

// Form only: neither range nor length is checked, as for the CYCLE value or the KIT id.
constexpr Limit AnyValue{};
// Ids and keys the instrument or the worklist gives out.
constexpr Limit Key = Between(1, IntMax);
constexpr Limit Count = Between(0, IntMax);
constexpr Limit Cup = Between(0, LastSampleCup);
constexpr Limit ReagentPosition = Between(1, InstrumentModel::ReagentPositions);
// A reagent part is shown as a letter, A for 0.
constexpr Limit ReagentPart = Between(0, 25);
// The largest value that fits in 24 bits; a COLOR above it is refused.
constexpr Limit Colour = Between(0, 0xFFFFFF);
constexpr Limit Temperature = Between(-50, 150);
constexpr Limit StatusCode = Between(0, 255);
constexpr Limit SampleKind = Between(WorklistKind::Patient, WorklistKind::Verifier);
constexpr Limit Level = Between(0, 255);
// At most nine digits before the decimal point, as the result lists show them.
constexpr Limit ResultValue = Between(-999999999, 999999999);
// Nine digits and never negative; REP holds each of its listed numbers to this as well.
constexpr Limit CountsPerSecond = Between(0, 999999999);
constexpr Limit Dilution = Between(1, 999);
constexpr Limit Decimals = Between(0, 6);
constexpr Limit RangeFactor = Between(0, 999);
// The verifier range as the entry screen takes it: seven digits.
constexpr Limit VerifierRange = Between(0, 9999999);
// With MaxItems at 20, RESULTS=0 or RESULTS=21 is refused by Fits, before CheckItems reads the
// count.
constexpr Limit ResultCount = Between(1, InstrumentMessage::MaxItems);
// Texts as long as the entry screen and the worklist file take them.
constexpr Limit Accession = AtMost(FieldLimits::Accession);
constexpr Limit PersonName = AtMost(FieldLimits::Name);
constexpr Limit VerifierLot = AtMost(FieldLimits::VerifierLot);
// Texts the entry screen does not take: a test code as the LIS link carries it, the
// instrument's own names and what it says.
constexpr Limit TestCode = AtMost(FieldLimits::TestCode);
constexpr Limit TubeID = AtMost(16);
constexpr Limit CupText = AtMost(3);
constexpr Limit ShortText = AtMost(40);
constexpr Limit LongText = AtMost(255);

// A kind with its limit: what each positional value is checked against, and what FieldRule::value
// gives so that fields share Fits and Describe.
struct ValueRule
{
    Kind kind;
    Limit limit = AnyValue;
};

struct FieldRule
{
    // The field's name as written; for an indexed field it is the name without its item number, so
    // "CPS" covers CPS1, CPS2 and so on.
    const char *name;
    Kind kind;
    // For a plain field, ReadFields checks this after the last token; for an indexed one,
    // CheckItems checks it for each item up to the count.
    bool required;
    Limit limit = AnyValue;
    // Written once per item with the item's number after the name (T1=, T2=, ...); required
    // means required of every item.
    bool indexed = false;

    ValueRule value() const { return {kind, limit}; }
};

struct MessageRule
{
    // Matched whole and case-sensitively against the line's first token.
    const char *keyword;
    InstrumentMessage::Route route;
    // Read in this order before any field; fields may come in any order.
    QList<ValueRule> args;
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
    // Built once, on the first call, and kept for the program's life, so RuleFor may hand out
    // pointers into it. A rule whose last value is Rest has no fields, because Rest leaves nothing
    // of the line for ReadFields.
    static const QList<MessageRule> rules = {
        {"STATE", Route::Status, {{Kind::Rest, ShortText}}, {}},
        {"CYCLE", Route::Status, {{Kind::Short}}, {}},
        {"TEMP",
         Route::Status,
         {},
         {{"REAGENT", Kind::Decimal, Required, Temperature},
          {"MAIN", Kind::Decimal, Required, Temperature},
          {"LUM", Kind::Decimal, Required, Temperature},
          {"AMBSYS", Kind::Decimal, Required, Temperature},
          {"AMBELEC", Kind::Decimal, Required, Temperature}}},
        {"PMT",
         Route::Status,
         {},
         {{"AVG", Kind::Int, Required, Count},
          {"DEC", Kind::Int, Required, Count},
          {"DARK", Kind::Int, Required, Count}}},
        {"REAGENT",
         Route::Status,
         {{Kind::Int, ReagentPosition}},
         {{"TEST", Kind::Int, Required, Key},
          {"NAME", Kind::Text, Required, TestCode},
          {"COLOR", Kind::Int, Required, Colour},
          {"LOT1", Kind::Lot, Required},
          {"LOT2", Kind::Lot, Optional},
          {"PART", Kind::Short, Optional, ReagentPart},
          {"TESTS", Kind::Int, Optional, Between(-1, IntMax)},
          {"SEV", Kind::Int, Optional}}},
        {"UNLOAD", Route::Status, {{Kind::Int, ReagentPosition}}, {}},
        {"KIT",
         Route::Status,
         {{Kind::Int}},
         {{"MODE", Kind::Int, Required},
          {"EXP", Kind::Date, Optional},
          {"LASTADJ", Kind::Date, Optional},
          {"DUE", Kind::Date, Optional}}},
        {"SAMPLE",
         Route::Status,
         {{Kind::Int, Key}},
         {{"CUP", Kind::Short, Required, Cup},
          {"STATUS", Kind::Int, Required, StatusCode},
          {"ACC", Kind::Text, Optional, Accession},
          {"LAST", Kind::Text, Optional, PersonName},
          {"FIRST", Kind::Text, Optional, PersonName}}},
        {"TUBE",
         Route::Status,
         {{Kind::Text, TubeID}},
         {{"SAMPLE", Kind::Int, Optional, Key},
          {"CUP", Kind::Short, Optional, Cup},
          {"TEST", Kind::Text, Optional, TestCode},
          {"COLOR", Kind::Int, Optional, Colour},
          {"CYCLES", Kind::Int, Optional, Count},
          {"ISCUP", Kind::Flag, Optional},
          {"KIT", Kind::Int, Optional, Count},
          {"UNIT", Kind::Int, Optional, Count},
          {"RLOT", Kind::Int, Optional, Count}}},
        {"PLACE", Route::Status, {{Kind::Area}, {Kind::Int}, {Kind::Text, TubeID}}, {}},
        {"REMOVE", Route::Status, {{Kind::Area}, {Kind::Int}}, {}},
        {"ADVANCE", Route::Status, {{Kind::Area}}, {}},
        {"RESULT",
         Route::Status,
         {},
         {{"CUP", Kind::Text, Required, CupText},
          {"ACC", Kind::Text, Required, Accession},
          {"TEST", Kind::Text, Required, TestCode},
          {"RESULT", Kind::Text, Required, ShortText},
          {"SAMPLE", Kind::Int, Optional, Key}}},
        {"REFRESH", Route::Status, {}, {}},
        {"TESTSTATUS",
         Route::Status,
         {{Kind::Int, Key}},
         {{"TEST", Kind::Text, Required, TestCode},
          {"KIT", Kind::Int, Required, Count},
          {"STATUS", Kind::Int, Required, StatusCode}}},
        {"FINISHED",
         Route::Status,
         {{Kind::Int, Key}},
         {{"KIND", Kind::Int, Required, SampleKind},
          {"ENTRY", Kind::Int, Required, Key},
          {"CUP", Kind::Short, Required, Cup},
          {"READ", Kind::Date, Required},
          {"ACC", Kind::Text, Optional, Accession},
          {"LAST", Kind::Text, Optional, PersonName},
          {"FIRST", Kind::Text, Optional, PersonName},
          {"CONTROL", Kind::Int, Optional, Key},
          {"LEVEL", Kind::Int, Optional, Level},
          {"RUN", Kind::Int, Optional, Key},
          {"ADJUSTOR", Kind::Int, Optional, Key},
          {"VLOT", Kind::Text, Optional, VerifierLot},
          {"VLEVEL", Kind::Int, Optional, Level},
          {"VLOW", Kind::Decimal, Optional, VerifierRange},
          {"VHIGH", Kind::Decimal, Optional, VerifierRange},
          {"T", Kind::Text, Required, TestCode, Indexed},
          {"S", Kind::Int, Required, StatusCode, Indexed},
          {"V", Kind::Decimal, Optional, ResultValue, Indexed},
          {"CPS", Kind::Decimal, Required, CountsPerSecond, Indexed},
          {"KIT", Kind::Int, Required, Count, Indexed},
          {"DIL", Kind::Int, Optional, Dilution, Indexed},
          {"AT", Kind::Date, Required, AnyValue, Indexed},
          {"DEC", Kind::Short, Optional, Decimals, Indexed},
          {"RF", Kind::Decimal, Optional, RangeFactor, Indexed},
          {"X", Kind::Text, Optional, LongText, Indexed},
          {"REP", Kind::Numbers, Optional, CountsPerSecond, Indexed},
          {"RESULTS", Kind::Int, Required, ResultCount}},
         "RESULTS"},
        {"MSG", Route::Service, {{Kind::Rest, LongText}}, {}},
        {"STARTED", Route::Service, {{Kind::Text, ShortText}}, {}},
        {"STOPPED", Route::Service, {{Kind::Text, ShortText}}, {}},
        {"DONE", Route::Service, {{Kind::Text, ShortText}}, {}},
        {"ERROR", Route::Service, {{Kind::Int}, {Kind::Rest, LongText}}, {}},
    };
    return rules;
}

// A linear search over the table; it gives nullptr for an unknown keyword, which Parse turns into
// a failure and RouteOf into nothing.
const MessageRule *RuleFor(const QString &sKeyword)
{
    for (const MessageRule &rule : Grammar()) {
        if (sKeyword == QLatin1String(rule.keyword))
            return &rule;
    }
    return nullptr;
}

// Form only, through the shared parse helpers; limits are left to Fits.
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
    // Reached only for a value outside the enum, which fails.
    return false;
}

// The numbers a value of a numeric kind holds; none for the other kinds.
QList<double> NumbersOf(Kind kind, const QString &sValue)
{
    // Called only after IsValid has passed, so the zero fallbacks are not read there. Int and
    // Short both read through ParseWholeNumber; ParseShortNumber has already held a Short to its
    // narrower form.
    switch (kind) {
    case Kind::Int:
    case Kind::Short:
        return {static_cast<double>(ParseWholeNumber(sValue).value_or(0))};
    case Kind::Decimal:
        return {ParseDecimal(sValue).value_or(0)};
    case Kind::Numbers:
        return ParseNumberList(sValue).value_or(QList<double>());
    default:
        return {};
    }
}

// Form first, then length in UTF-16 code units, then every number against the range. For a
// non-numeric kind NumbersOf is empty and all_of is true. Example: TEMP MAIN=200 is a number, but
// 200 is above 150, so it fails.
bool Fits(const ValueRule &rule, const QString &sValue)
{
    if (!IsValid(rule.kind, sValue))
        return false;
    if (rule.limit.length > 0 && sValue.size() > rule.limit.length)
        return false;
    const QList<double> numbers = NumbersOf(rule.kind, sValue);
    return std::all_of(numbers.cbegin(), numbers.cend(), [&rule](double number) {
        return number >= rule.limit.low && number <= rule.limit.high;
    });
}

// Fixed notation with no decimals, so 999999999 reads as written rather than in the exponent form
// that QString::number gives by default.
QString Bound(double dValue)
{
    return QString::number(dValue, 'f', 0);
}

// " from <low> to <high>" of a limited number; a short number is limited by its form.
QString RangeText(const ValueRule &rule)
{
    // A Short with an open range is described by its form: the CYCLE value gives " from -32768 to
    // 32767". An Int with AnyValue, such as the KIT id, gives nothing.
    Limit limit = rule.limit;
    if (rule.kind == Kind::Short) {
        limit.low = std::max<double>(limit.low, std::numeric_limits<qint16>::min());
        limit.high = std::min<double>(limit.high, std::numeric_limits<qint16>::max());
    }
    if (!std::isfinite(limit.low) && !std::isfinite(limit.high))
        return QString();
    return QStringLiteral(" from %1 to %2").arg(Bound(limit.low), Bound(limit.high));
}

// The wording of the failure messages: TEMP MAIN=200 fails with "Field MAIN must be a number from
// -50 to 150, not" followed by the quoted value.
QString Describe(const ValueRule &rule)
{
    switch (rule.kind) {
    case Kind::Int:
    case Kind::Short:
        return QStringLiteral("a whole number") + RangeText(rule);
    case Kind::Flag:
        return QStringLiteral("0 or 1");
    case Kind::Decimal:
        return QStringLiteral("a number") + RangeText(rule);
    case Kind::Numbers:
        return QStringLiteral("numbers") + RangeText(rule) + QStringLiteral(" separated by commas");
    case Kind::Area:
        return QStringLiteral("LOADCHAIN, CAROUSEL or LUM");
    case Kind::Lot:
        return QStringLiteral("kit/reagent lot/assay lot/kit lot");
    case Kind::Date:
        return QStringLiteral("a date yyyy-MM-dd, optionally with Thh:mm[:ss]");
    case Kind::Text:
    case Kind::Rest:
        if (rule.limit.length > 0)
            return QStringLiteral("a text of at most %1 characters").arg(rule.limit.length);
        return QStringLiteral("a text");
    }
    return QString();
}

} // namespace

// Walks one line from left to right.
class MessageParser
{
public:
    // m_pos starts at the beginning of the line; each read moves it forward, never back.
    explicit MessageParser(const QString &sLine) : m_text(sLine) {}

    // Characters are checked before any token is read, so no control character reaches a value.
    // Every failure throws, so the message returned is complete.
    InstrumentMessage Parse()
    {
        InstrumentMessage message;
        message.m_line = m_text;
        if (const std::optional<QString> problem = InstrumentMessage::CharacterProblem(m_text))
            Fail(*problem);
        message.m_keyword = NextToken();
        if (message.m_keyword.isEmpty())
            Fail(QStringLiteral("The message is empty."));
        const MessageRule *rule = RuleFor(message.m_keyword);
        if (!rule)
            Fail(QStringLiteral("There is no message %1.")
                     .arg(MessageQuote::Value(message.m_keyword)));
        message.m_route = rule->route;
        ReadArgs(*rule, message);
        ReadFields(*rule, message);
        return message;
    }

    // Every check of the parser ends here; the ComError carries the reason to the caller of
    // InstrumentMessage::Parse.
    [[noreturn]] static void Fail(const QString &sReason)
    {
        throw ComError(InstrumentLinkError::MessageNotUnderstood,
                       QStringLiteral("InstrumentMessage"), sReason);
    }

private:
    void ReadArgs(const MessageRule &rule, InstrumentMessage &message)
    {
        for (int i = 0; i < rule.args.size(); ++i) {
            const ValueRule &arg = rule.args[i];
            const Kind kind = arg.kind;
            // An empty result means the line ended before this value.
            const QString value = kind == Kind::Rest ? Rest() : NextToken();
            if (value.isEmpty())
                Fail(QStringLiteral("%1 is missing value %2.").arg(rule.keyword).arg(i + 1));
            // NextToken keeps quotes in the token, and positional values are not unquoted. A
            // quoted positional value, such as a tube id with a blank, is therefore refused. Rest
            // has removed its own enclosing quotes and may keep inner ones.
            if (kind != Kind::Rest && value.contains(QLatin1Char('"')))
                Fail(QStringLiteral("Value %1 of %2 may not hold quotes.")
                         .arg(i + 1)
                         .arg(rule.keyword));
            if (!Fits(arg, value))
                Fail(QStringLiteral("Value %1 of %2 must be %3, not %4.")
                         .arg(i + 1)
                         .arg(rule.keyword, Describe(arg), MessageQuote::Value(value)));
            message.m_args.append(value);
        }
    }

    // Reads tokens until the line ends; lastName remembers the order for CheckItems.
    void ReadFields(const MessageRule &rule, InstrumentMessage &message)
    {
        QString lastName;
        for (QString token = NextToken(); !token.isEmpty(); token = NextToken()) {
            const qsizetype equals = token.indexOf(QLatin1Char('='));
            // -1 means there is no '=' and 0 means an empty name; both fail. Only the first '='
            // splits the token, so a value may hold more of them.
            if (equals <= 0)
                Fail(QStringLiteral("%1 has no place for %2; fields are written NAME=value.")
                         .arg(rule.keyword, MessageQuote::Value(token)));
            const QString name = token.left(equals);
            const QString value = Unquoted(token.mid(equals + 1));
            const FieldRule *field = FieldFor(rule, name);
            if (!field)
                Fail(QStringLiteral("%1 has no field %2.")
                         .arg(rule.keyword, MessageQuote::Name(name)));
            // QHash::insert would keep only the later value, so a repeated field is refused
            // instead.
            if (message.m_fields.contains(name))
                Fail(QStringLiteral("Field %1 is given twice.").arg(name));
            if (!Fits(field->value(), value))
                Fail(QStringLiteral("Field %1 must be %2, not %3.")
                         .arg(name, Describe(field->value()), MessageQuote::Value(value)));
            message.m_fields.insert(name, value);
            lastName = name;
        }
        // The count check runs before the required check. A line without RESULTS, or with no
        // fields at all, therefore fails as cut short rather than as lacking a field.
        if (rule.countField)
            CheckItems(rule, message, lastName);
        // Indexed fields are left to CheckItems, which knows how many items there are.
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
        // The count's own rule holds it from 1 to MaxItems.
        const qint32 count = message.Int(countField, 0);
        // Every field name, plain or not, is split; the plain names of FINISHED end in no digit
        // and pass. Example: RESULTS=2 with T3 present fails with "T3 belongs to item 3, but
        // RESULTS=2."
        for (auto it = message.m_fields.cbegin(); it != message.m_fields.cend(); ++it) {
            const std::optional<qint32> item = SplitIndexed(it.key()).second;
            if (item && *item > count)
                Fail(QStringLiteral("%1 belongs to item %2, but %3=%4.")
                         .arg(it.key())
                         .arg(*item)
                         .arg(countField)
                         .arg(count));
        }
        // Each required indexed field must appear for every item from 1 to the count. RESULTS=2
        // needs T1, T2, S1, S2, CPS1, CPS2, KIT1, KIT2, AT1 and AT2; optional ones such as V may
        // be left out of any item.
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
        // No digits, an item below 1, or digits not in canonical form give no item. "T01" and "T0"
        // name no item, and a number too big for toInt reads as 0 and fails too.
        if (digits == 0 || item < 1 || number != QString::number(item))
            return {sName, std::nullopt};
        return {sName.left(digits), item};
    }

    // An exact plain match is taken before the name is split. An indexed field needs its item
    // number, so a bare "T" in FINISHED has no field.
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
        // Exactly one pair around the whole value is removed: NAME="Free T4" gives Free T4, and
        // NAME="" gives the empty text, which then fails Fits for any text kind.
        if (sValue.size() >= 2 && sValue.startsWith(QLatin1Char('"')) &&
            sValue.endsWith(QLatin1Char('"')) && sValue.count(QLatin1Char('"')) == 2)
            return sValue.mid(1, sValue.size() - 2);
        // Any other quote fails, as in a"b or in a value with three quotes.
        if (sValue.contains(QLatin1Char('"')))
            Fail(QStringLiteral("The value %1 has a misplaced quote.")
                     .arg(MessageQuote::Value(sValue)));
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
        // A quote toggles the quoted state and is kept in the token, so NAME="a b" is one token.
        // Blanks split tokens only outside quotes.
        while (m_pos < m_text.size() && (quoted || !m_text[m_pos].isSpace())) {
            if (m_text[m_pos] == QLatin1Char('"'))
                quoted = !quoted;
            ++m_pos;
        }
        // An odd number of quotes leaves the line open at its end.
        if (quoted)
            Fail(QStringLiteral("A quote is not closed."));
        // Empty only at the end of the line, which callers read as no more tokens.
        return m_text.mid(start, m_pos - start);
    }

    // The rest of the line: a text, which may stand in quotes as any value with blanks does;
    // the quotes are the line's, not the text's.
    QString Rest()
    {
        // Takes all that is left and moves to the end, so nothing can follow a Rest value.
        const QString rest = m_text.mid(m_pos).trimmed();
        m_pos = m_text.size();
        // The quotes are stripped only when one pair encloses the whole rest: MSG "Load reagents"
        // gives Load reagents, while MSG say "hi" keeps its quotes.
        if (rest.size() >= 2 && rest.startsWith(QLatin1Char('"')) &&
            rest.endsWith(QLatin1Char('"')) && rest.count(QLatin1Char('"')) == 2)
            return rest.mid(1, rest.size() - 2);
        return rest;
    }

    QString m_text;
    qsizetype m_pos = 0;
};

// A fresh parser for each line, so no position carries over from one line to the next.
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

// No checks and no quote handling, unlike NextToken; an empty or blank line gives the empty text.
QString InstrumentMessage::KeywordOf(const QString &sLine)
{
    const QString line = sLine.trimmed();
    qsizetype end = 0;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    return line.left(end);
}

std::optional<QString> InstrumentMessage::CharacterProblem(const QString &sLine)
{
    // Only the first control character found is reported. Positions count UTF-16 code units from
    // 1, so a character outside the Basic Multilingual Plane takes two.
    for (qsizetype i = 0; i < sLine.size(); ++i) {
        if (ControlCharacters::IsControl(sLine[i].unicode()))
            return QStringLiteral("The line holds the control character %1 at position %2.")
                .arg(MessageQuote::Printable(QStringView(sLine).mid(i, 1)))
                .arg(i + 1);
    }
    return std::nullopt;
}

// Gives 0 when ParseWholeNumber gives nothing; Arg gives the empty text for an index past the last
// value.
qint32 InstrumentMessage::IntArg(int nIndex) const
{
    return ParseWholeNumber(Arg(nIndex)).value_or(0);
}

// Gives LoadChain when the text names no area.
TubeArea InstrumentMessage::AreaArg(int nIndex) const
{
    return TubeAreaFromName(Arg(nIndex)).value_or(TubeArea::LoadChain);
}

// The inverse of SplitIndexed for items from 1.
QString InstrumentMessage::ItemField(const char *sName, qint32 nItem)
{
    return QLatin1String(sName) + QString::number(nItem);
}

QString InstrumentMessage::Text(const QString &sName) const
{
    return m_fields.value(sName);
}

// Whether the field is absent or present but not a whole number, the default comes back.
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
