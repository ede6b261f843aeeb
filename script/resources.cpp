/*
 * Looks a built-in text up by exact name; the first match wins.
 */
#include "script/resources.h"

std::optional<std::string_view> FindResourceText(std::string_view name) {
  for (const Resource& resource : BuiltInResources()) {
    if (resource.name == name) return resource.text;
  }
  return std::nullopt;
}
