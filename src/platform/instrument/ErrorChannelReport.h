#pragma once

#include <QString>
#include <memory>

class EventChannel;

// Publishes a problem on the error channel in the form the error monitor takes
// (ErrorChannelReportEvent); the addition is cut to 255 characters. Without a channel the
// problem goes to the program's warning output, so it is not lost.
void ReportToErrorChannel(const std::shared_ptr<EventChannel> &objChannel, qint32 lNumber,
                          const QString &sSource, const QString &sAddition);
