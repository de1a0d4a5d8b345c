/*
 * Keeps only the REAGENT messages of the shipped scenario, each given delay 0; empty when the file
 * cannot be opened.
 */
#include "ShippedReagents.h"

#include <QFile>
#include <QList>

QByteArray ShippedReagentLines()
{
    QFile shipped(QStringLiteral(TESSARYN_RESOURCE_DIR) +
                  QStringLiteral("/simulator/default-scenario.msg"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray lines;
    for (const QByteArray &line : shipped.readAll().split('\n')) {
        // What follows the first space is the message, so "5 REAGENT x" becomes "0 REAGENT x".
        const QByteArray message = line.mid(line.indexOf(' ') + 1).trimmed();
        if (message.startsWith("REAGENT "))
            lines += "0 " + message + '\n';
    }
    return lines;
}
