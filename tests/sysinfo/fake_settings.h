// Machine settings made by hand: keys with their values, error messages, a proxy answer.
#pragma once

#include <map>
#include <string>

#include "sysinfo/machine_settings.h"

class FakeSettings final : public MachineSettings {
 public:
  std::map<std::string, std::map<std::string, std::string>, std::less<>> keys;
  std::map<int, std::string> messages;
  std::optional<ProxySettings> proxy;
  int missingKeyError = 2;

  int OpenKeyError(std::string_view path) override { return keys.contains(path) ? 0 : missingKeyError; }

  std::optional<std::string> ReadValue(std::string_view path, std::string_view name) override {
    const auto key = keys.find(path);
    if (key == keys.end()) return std::nullopt;
    const auto value = key->second.find(std::string(name));
    if (value == key->second.end()) return std::nullopt;
    return value->second;
  }

  std::string ErrorMessage(int code) override { return messages.contains(code) ? messages[code] : ""; }
  std::optional<ProxySettings> QueryProxy() override { return proxy; }
};
