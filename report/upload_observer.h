// What an upload attempt tells whoever started it, once, from its worker thread.
#pragma once

#include <string>

struct UploadOutcome {
  /// The child's output ran to its end with result code 0 and the attempt was not stopped.
  bool succeeded = false;
  /// The child's result code, or the worker's own code (not started, no result, stopped).
  int code = 0;
  /// What the upload page's message box says: the success message, or the failure message
  /// with the path, the code, the reason and the report mailbox.
  std::string message;
};

class UploadObserver {
 public:
  virtual ~UploadObserver() = default;
  /// The attempt has ended. An observer with a window hands it to the window's thread
  /// without waiting for it.
  virtual void UploadEnded(const UploadOutcome& outcome) = 0;
};
