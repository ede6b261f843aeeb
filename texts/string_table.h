// The string table: every user text of the system (message boxes, status lines, captions,
// log markers) by its id, 102 to 141.
#pragma once

/// The text of string `id`; an empty text for an id the table does not hold.
const char* StringText(int id);
