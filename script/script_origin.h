// What the program knows of a fetched script, kept beside it so that every later start
// knows the script was fetched: a file of the script's name with ".origin" added, holding
// "fetched from ADDRESS" and, once the user has agreed to the script's foreign commands,
// "agreed DIGEST" (Sha256Hex of the script as it was agreed to). A script without such a
// file is the user's own.
#pragma once

#include <optional>
#include <string>

struct ScriptOrigin {
  std::string address;       // where the script was fetched from
  std::string agreedDigest;  // the script the user agreed to; empty while none
};

/// The origin file of the script at `scriptFile`.
std::string OriginFileOf(const std::string& scriptFile);

/// The origin of the script at `scriptFile`; none when it is the user's own.
std::optional<ScriptOrigin> ReadScriptOrigin(const std::string& scriptFile);

/// Records `origin` for the script at `scriptFile`. False when it cannot be written.
bool WriteScriptOrigin(const std::string& scriptFile, const ScriptOrigin& origin);

/// Makes the script at `scriptFile` the user's own again.
void ForgetScriptOrigin(const std::string& scriptFile);
