// The verdict list: after a run, the count and one line per command (wizard/prompt_states.h),
// each line selectable. On the test-run page a selected command's line scrolls the log to
// that command's header.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

class VerdictList : public QListWidget {
 public:
  explicit VerdictList(QWidget* parent = nullptr);

  /// Shows `lines` (UTF-8) in place of what was there.
  void SetLines(const std::vector<std::string>& lines);
};
