// The remote script fetch: a script given as an "http://" address is downloaded into the
// program's own script path by the program itself, started in its probe mode's GETF case.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "wire/script_limits.h"

class CZentrik_App;
namespace platform {
class ChildProcess;
}

/// Receives the fetch's child before it starts, so that another thread can end it.
using FetchChildHandler = std::function<void(const std::shared_ptr<platform::ChildProcess>&)>;

/// The child command line that fetches `address` with the program `exeName`:
/// "<exeName> -case GETF -host <host> -port <port> -url /<path>", the program name in quotes
/// when it holds a blank (a copy saved as "qv3nd (1)"), the host following the
/// first "http://" (in any letter case), the port after the first ":" behind it (80 without
/// one), the path after the "/" that ends them. Empty when there is nothing to fetch: no
/// "http://", no "/" after the host or port, an empty host or port or a blank, tab or quote
/// in the host, port or path (either would change the child's words), or a command line
/// longer than 511 characters.
std::string FetchCommandLine(const std::string& exeName, const std::string& address);

/// Fetches the script at `address` through a child running FetchCommandLine, and waits
/// until the child's output has ended, for at most `limitMillis` in all: a server that
/// drips its reply is cut off there. Marks `app.scriptFetched` once a child has started,
/// since the script path may then hold what it downloaded. When nothing arrives, the file at
/// the script path stays as it was, and `app.fetchFailure` says why where the fetch knows:
/// a script larger than kMaxScriptBytes, or one not complete in time. What the child left
/// of a file it was writing when it ended part-way is removed. `childHandler`, when given,
/// receives the child; a child ended through it ends the fetch as one that brought nothing.
void FetchRemoteScript(CZentrik_App& app, const std::string& address, const FetchChildHandler& childHandler = {},
                       uint32_t limitMillis = kScriptFetchMillis);
