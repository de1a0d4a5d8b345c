#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>

// A program error or event number: the custom-error base 0x80040000, plus 512, plus a code.
constexpr qint32 AppErrorNumber(int code)
{
    return static_cast<qint32>(0x80040000u + 512u + static_cast<quint32>(code));
}

// The code an error screen shows for a number (signed arithmetic, so foreign numbers stay
// recognisable).
constexpr qint64 AppErrorCode(qint32 number)
{
    return static_cast<qint64>(number) - static_cast<qint64>(static_cast<qint32>(0x80040000u)) -
           512;
}

// The exception every component and screen raises: a number, the trail of places the error
// passed and a description.
class ComError : public std::exception
{
public:
    // Raised by `New<T>()` for an interface nobody registered.
    static constexpr qint32 ClassNotRegistered = static_cast<qint32>(0x80040154u);
    // A call with an argument the component does not take.
    static constexpr qint32 InvalidArgument = static_cast<qint32>(0x80070057u);
    // A value the formatter cannot read.
    static constexpr qint32 InvalidValue = AppErrorNumber(50);

    ComError(qint32 number, QString source, QString description);

    qint32 number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    // Screen procedures append "|Type::Procedure" (or " | Type::Procedure") to the trail.
    ComError withTrail(const QString &typeName, const QString &procedure,
                       const QString &separator = QStringLiteral("|")) const;
    // Module procedures put " Main | Procedure | " in front of the trail.
    ComError withMainTrail(const QString &procedure) const;
    ComError withSource(QString source) const;
    ComError withDescription(QString description) const;

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

// The trail of a procedure in the shared module: " Main | Procedure | " + old source.
QString MainTrail(const QString &procedure, const QString &oldSource);
// The trail of a screen procedure: old source + separator + type + "::" + procedure.
QString ScreenTrail(const QString &oldSource, const QString &typeName, const QString &procedure,
                    const QString &separator = QStringLiteral("|"));
