/*
 * Looks up the usual description of an error number and throws it as a ComError whose source is
 * "TESSARYN". The description is followed by the caller's detail when one is given. A number with
 * no entry in the table is described only as "Error" and the number.
 */
#include "platform/controls/VbError.h"

#include "components/ComError.h"

namespace {

// One row of the description table, with its text stored as Latin-1 characters.
struct ErrorText
{
    qint32 number;
    const char *description;
};

// The lookup scans every row, so the order of the rows does not matter.
constexpr ErrorText ErrorTexts[] = {
    {VbError::InvalidProcedureCall, "Invalid procedure call or argument"},
    {VbError::FileNotFound, "File not found"},
    {VbError::DeviceUnavailable, "Device unavailable"},
    {VbError::PathNotFound, "Path not found"},
    {VbError::ObjectNotSet, "Object variable or With block variable not set"},
    {VbError::ControlArrayElementMissing, "Control array element doesn't exist"},
    {VbError::InvalidPropertyValue, "Invalid property value"},
    {VbError::InvalidPropertyArrayIndex, "Invalid property array index"},
    {VbError::TextReadOnly, "'Text' property is read-only"},
    {VbError::FormAlreadyShown, "Form already displayed; can't show modally"},
    {VbError::NoSuchProperty, "Object doesn't support this property or method"},
    {VbError::InvalidPicture, "Invalid picture"},
    {VbError::IndexOutOfBounds, "Index out of bounds"},
    {VbError::ElementNotFound, "Element not found"},
    {VbError::KeyNotUnique, "Key is not unique in collection"},
};

} // namespace

void RaiseVbError(qint32 number, const QString &detail)
{
    // This is the fallback: a number that no row matches, such as 999, gives "Error 999".
    QString description = QStringLiteral("Error %1").arg(number);
    // The loop does not stop at a match, so if two rows shared a number the later row would win.
    for (const ErrorText &text : ErrorTexts) {
        if (text.number == number)
            description = QString::fromLatin1(text.description);
    }
    // For example, number 380 with detail "Width" gives "Invalid property value: Width".
    if (!detail.isEmpty())
        description += QStringLiteral(": ") + detail;
    throw ComError(number, QStringLiteral("TESSARYN"), description);
}
