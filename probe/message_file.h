// The message file the SMTP probe sends as a complete message (the result file, say): its
// lines as a text-mode reading gives them, each sent with CR LF.
#pragma once

#include <string>

enum class MessageFileStatus { kRead, kCannotRead, kNoMemory };

/// Reads the file at `path` into `message`: each line, ended by LF, by CR LF or by the end of
/// the file, loses one more trailing CR and is followed by CR LF. A last line without a line
/// feed is kept like any other, and a line of any length stays whole; nothing else is changed
/// (no dot-stuffing: the file holds the complete data, its closing "." line included).
MessageFileStatus ReadMessageFile(const char* path, std::string& message);
