// WorkGroup: the threads and child processes of one test run or one upload attempt, kept
// so that their owner can end them all and wait until none is left (at program end,
// nothing may outlive the window's thread). The threads themselves never wait for each
// other; only an owner waits, and only with a time limit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/process.h"

class WorkGroup : public std::enable_shared_from_this<WorkGroup> {
 public:
  WorkGroup() = default;
  /// Lets go of threads that were never waited for; they end by themselves.
  ~WorkGroup();
  WorkGroup(const WorkGroup&) = delete;
  WorkGroup& operator=(const WorkGroup&) = delete;

  /// Runs `body` on a new thread of the group. The group counts the thread as ended only
  /// once `body` has returned and everything it held has been released. False when no
  /// thread can be created. Call only on a group held by a shared_ptr.
  bool Start(std::function<void()> body);

  /// Keeps `child` so that TerminateChildren and WaitUntilGone reach it.
  void Adopt(std::shared_ptr<platform::ChildProcess> child);

  /// Ends every adopted child (and its process group) that is still there.
  void TerminateChildren();

  /// Waits at most `millis` until every thread of the group has ended (joining it) and
  /// every adopted child is gone with its process group (ChildProcess::WaitUntilGone). True when nothing is left. Never
  /// call it from a thread of the group.
  bool WaitUntilGone(uint32_t millis);

 private:
  struct Member {
    std::thread thread;
    bool ended = false;
  };
  void Ended(Member* member);
  // Removes the members that have ended and hands over their threads, to be joined.
  std::list<std::thread> TakeEnded();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Member> members_;
  std::vector<std::shared_ptr<platform::ChildProcess>> children_;
};
