#pragma once

// Registers the platform services with the component registry: EventChannelFactory, Registry,
// EventLog, Session, StringTable and Formatter.
void RegisterServiceComponents();
