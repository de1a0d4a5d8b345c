#pragma once

#include <QByteArrayView>
#include <QString>

// The diagnostics log's view of bytes on the line: the framing characters by name, every other
// control character by its code, and the access password of a header frame masked, so that the
// log can be read and passed on safely.
QString AstmDiagnosticText(QByteArrayView bytes);
