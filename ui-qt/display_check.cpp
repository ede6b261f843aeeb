/*
 * Catches a missing display in two steps: a look at the environment variables, then a message
 * handler for the fatal errors Qt itself reports.
 */
#include "ui-qt/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kNoDisplayNeeded = "; the probe mode (-case NAME) needs none";

QtMessageHandler previousHandler = nullptr;

void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler != nullptr) previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "qv3nd: the wizard cannot open its windows (%s)%s\n",
               message.simplified().toLocal8Bit().constData(), kNoDisplayNeeded);
  std::fflush(stderr);
  // Qt aborts once a handler returns from a fatal message, so the process ends here; _Exit need
  // not flush any stream, hence the fflush before it.
  std::_Exit(2);
}

}  // namespace

std::optional<std::string> MissingDisplay() {
  // Only the plugin name before the colon counts; a name such as offscreen needs neither variable
  // and passes.
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  std::string missing;
  if (platform == QLatin1String("xcb")) {
    if (!x11) missing = "DISPLAY is not set";
  } else if (platform.startsWith(QLatin1String("wayland"))) {
    if (!wayland) missing = "WAYLAND_DISPLAY is not set";
  } else if (platform.isEmpty() && !x11 && !wayland) {
    // With no platform named, either variable alone is enough.
    missing = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  if (missing.empty()) return std::nullopt;
  return "qv3nd: no display to show the wizard on (" + missing + ")" + kNoDisplayNeeded;
}

void EndQuietlyOnFatalErrors() { previousHandler = qInstallMessageHandler(EndOnFatal); }
