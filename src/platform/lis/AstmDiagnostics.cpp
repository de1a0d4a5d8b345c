#include "platform/lis/AstmDiagnostics.h"

#include "platform/lis/AstmFrame.h"
#include "rules/ControlCharacters.h"

namespace {

struct ControlName
{
    char code;
    const char *name;
};
constexpr ControlName ControlNames[] = {
    {AstmFrame::STX, "<STX>"}, {AstmFrame::ETX, "<ETX>"}, {AstmFrame::EOT, "<EOT>"},
    {AstmFrame::ENQ, "<ENQ>"}, {AstmFrame::ACK, "<ACK>"}, {AstmFrame::NAK, "<NAK>"},
    {AstmFrame::ETB, "<ETB>"}, {AstmFrame::CR, "<CR>"},   {AstmFrame::LF, "<LF>"}};

// A header frame is STX, the frame number, "H|", the delimiters, the control ID and then the
// password as the fourth field.
QByteArray MaskPassword(QByteArrayView bytes)
{
    QByteArray out = bytes.toByteArray();
    const qsizetype header = out.indexOf("H|");
    if (header < 0 || header > 2)
        return out;
    qsizetype start = header;
    for (int bar = 0; bar < 3 && start >= 0; ++bar)
        start = out.indexOf('|', start + 1);
    if (start < 0)
        return out;
    qsizetype end = start + 1;
    while (end < out.size() && out[end] != '|' && out[end] != AstmFrame::CR &&
           out[end] != AstmFrame::ETB && out[end] != AstmFrame::ETX)
        ++end;
    if (end > start + 1)
        out.replace(start + 1, end - start - 1, "****");
    return out;
}

} // namespace

QString AstmDiagnosticText(QByteArrayView bytes)
{
    QString text;
    for (const char c : MaskPassword(bytes)) {
        const auto named = std::find_if(std::begin(ControlNames), std::end(ControlNames),
                                        [c](const ControlName &n) { return n.code == c; });
        if (named != std::end(ControlNames))
            text += QLatin1String(named->name);
        else if (ControlCharacters::IsControl(static_cast<unsigned char>(c)))
            text +=
                QStringLiteral("<%1>").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
        else
            text += QChar::fromLatin1(c);
    }
    return text;
}
