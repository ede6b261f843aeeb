// The head exchange of the HTTP/1.0 GET dialogues: the bare request and the first chunk of
// the reply, captured in the probe's transcript, and the part of that head a probe shows.
#pragma once

#include "probe/socket_probe.h"
#include "wire/probe_options.h"

/// Sends "GET url HTTP/1.0" and receives one chunk of the reply, both captured in the
/// transcript. True when that chunk holds a line beginning with "HTTP/" (letter case
/// ignored); `buffer` (SocketProbe::kBufferSize bytes) then holds the status line.
bool HeadExchange(SocketProbe& probe, const ProbeOptions& options, char* buffer);

/// True when the status line reports " 200 OK".
bool IsStatusOk(const char* statusLine);

/// The head exchange as TestHttp and TestDownload show it: after a status line, the
/// transcript up to the reply's "Date:" header is written to the output (nothing when the
/// head has none). kResultOk for a status of " 200 OK", kStatusNot200 for any other status,
/// kNoGreeting (nothing written) when no status line arrived.
int ShownHeadExchange(SocketProbe& probe, const ProbeOptions& options, char* buffer);
