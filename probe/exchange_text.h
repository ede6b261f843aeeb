// The text rules of Exchange: how a sent command is masked in the echo, and how a received
// chunk is split into lines and matched against the expected reply.
#pragma once

#include <string>
#include <string_view>

/// The echo copy of a sent text: cut after whichever of "pass " and "1 LOGIN " comes first
/// and followed by "****\r\n"; a text without either is unchanged.
std::string MaskEcho(std::string_view sent);

/// Splits the zero-terminated chunk in place into lines (the first ending at the first CR or
/// LF, each further one at the next LF; empty lines skipped) and compares the start of each
/// with `prefix`, ignoring letter case. Stops at the first line that matches and returns true.
bool MatchReplyLine(char* chunk, const char* prefix);

/// Splits the chunk as MatchReplyLine does and looks for a status line: one that begins with
/// `status` (letter case ignored) followed by a blank or by the line's end, as a POP3 "+OK"
/// may stand alone on its line.
bool MatchStatusLine(char* chunk, const char* status);
