/*
 * Builds the errors for bad settings: RaiseInvalidSetting throws an InvalidSetting ComError
 * quoting key, section, shown value and what was expected. FailureAddition passes an error's
 * description on as extra report text only for invalid settings and registry write failures, and
 * gives an empty text otherwise.
 */
#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/OutsideText.h"

void RaiseInvalidSetting(const RegistrySetting &setting, const QString &value,
                         const QString &expected)
{
    throw ComError(MainError::InvalidSetting, QStringLiteral("TESSARYN"),
                   QStringLiteral("The setting %1 in section %2 is \"%3\"; %4.")
                       .arg(QString::fromLatin1(setting.key), QString::fromLatin1(setting.section),
                            ShownOutsideText(value), expected));
}

QString FailureAddition(const ComError &error)
{
    // These descriptions name the setting or the file the operator has to mend.
    const bool namesWhatToMend =
        error.number() == MainError::InvalidSetting || error.number() == RegistryError::WriteFailed;
    return namesWhatToMend ? error.description() : QString();
}
