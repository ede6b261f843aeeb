/*
 * Finds texts by a linear search over a constant table, so the returned pointers stay valid
 * throughout the run.
 */
#include "ui/string_table.h"

namespace {

struct StringEntry {
  int id;
  const char* text;
};

constexpr StringEntry kStrings[] = {
    {140, "Upload Speed."},
    {141, "Receive Speed."},
};

}  // namespace

const char* StringText(int id) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id == id) return entry.text;
  }
  return "";
}
