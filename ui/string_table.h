// The string table: every user text of the system by its id.
#pragma once

/// The text of string `id`; an empty text for an id the table does not hold.
const char* StringText(int id);
