#pragma once

#include <QByteArrayView>
#include <QString>

// The diagnostics log's view of bytes on the line: control characters by name, and the access
// password of a header frame masked, so that the log can be read and passed on safely.
QString AstmDiagnosticText(QByteArrayView bytes);
