// A desktop of the test's own for the length of one test: empty XDG configuration and data
// folders, no desktop session, and a display named ":99" that helper programs may be kept
// from. Defaults and programs are added by the test.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"

class ScopedDesktop {
 public:
  ScopedDesktop() {
    std::filesystem::create_directories(folder_.path() / "config");
    std::filesystem::create_directories(folder_.path() / "data/applications");
  }

  /// Makes `id` the default for `type` ("x-scheme-handler/mailto") in the user's mimeapps.list.
  void SetDefault(const std::string& type, const std::string& id) {
    defaults_ += type + "=" + id + "\n";
    WriteFileBytes(folder_ / "config/mimeapps.list", "[Default Applications]\n" + defaults_);
  }

  /// Adds the desktop entry `id` named `name` whose program is a script of `script` lines.
  void AddProgram(const std::string& id, const std::string& name, const std::string& script) {
    const std::string program = folder_ / id.substr(0, id.find('.'));
    WriteFileBytes(program, "#!/bin/sh\n" + script);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    WriteFileBytes(folder_ / ("data/applications/" + id),
                   "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + program + " %u\n");
  }

 private:
  TempDir folder_;
  std::string defaults_;
  ScopedEnvironment configHome_{"XDG_CONFIG_HOME", folder_ / "config"};
  ScopedEnvironment configDirs_{"XDG_CONFIG_DIRS", folder_ / "config"};
  ScopedEnvironment dataHome_{"XDG_DATA_HOME", folder_ / "data"};
  ScopedEnvironment dataDirs_{"XDG_DATA_DIRS", folder_ / "data"};
  ScopedEnvironment currentDesktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
  ScopedEnvironment session_{"DESKTOP_SESSION", std::nullopt};
  ScopedEnvironment kde_{"KDE_FULL_SESSION", std::nullopt};
  ScopedEnvironment gnome_{"GNOME_DESKTOP_SESSION_ID", std::nullopt};
  ScopedEnvironment bus_{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
  ScopedEnvironment display_{"DISPLAY", ":99"};
  ScopedEnvironment wayland_{"WAYLAND_DISPLAY", std::nullopt};
};
