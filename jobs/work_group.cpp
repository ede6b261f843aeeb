/*
 * Runs bodies on threads that mark their own list entry as ended, and leaves the joining to a
 * later Start or WaitUntilGone. One mutex guards the threads and the children; joins and waits on
 * children happen outside it. Adopted children stay listed until the group goes.
 */
#include "jobs/work_group.h"

#include <chrono>
#include <system_error>

namespace {

void JoinAll(std::list<std::thread>& threads) {
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

WorkGroup::~WorkGroup() {
  // The last holder may be one of the group's own threads, which cannot join itself.
  for (Member& member : members_) {
    if (member.thread.joinable()) member.thread.detach();
  }
}

bool WorkGroup::Start(std::function<void()> body) {
  std::list<std::thread> ended = TakeEnded();
  JoinAll(ended);
  std::lock_guard<std::mutex> lock(mutex_);
  Member& member = members_.emplace_back();
  try {
    // The captured group pointer keeps the group alive while the body runs, and list nodes never
    // move, so the member pointer holds. The lock is still held, so Ended cannot mark the member
    // before its thread is stored.
    member.thread = std::thread([group = shared_from_this(), member = &member, body = std::move(body)]() mutable {
      body();
      body = nullptr;  // what the body held goes before the thread counts as ended
      group->Ended(member);
    });
  } catch (const std::system_error&) {
    members_.pop_back();
    return false;
  }
  return true;
}

void WorkGroup::Adopt(std::shared_ptr<platform::ChildProcess> child) {
  std::lock_guard<std::mutex> lock(mutex_);
  children_.push_back(std::move(child));
}

void WorkGroup::TerminateChildren() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& child : children_) child->Terminate(0);
}

// Threads and children share one deadline: of 500 ms with 300 spent on threads, the children get
// about 200 together; after it, a child is asked with 0.
bool WorkGroup::WaitUntilGone(uint32_t millis) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  std::unique_lock<std::mutex> lock(mutex_);
  const bool ended = changed_.wait_until(lock, deadline, [this] {
    for (const Member& member : members_) {
      if (!member.ended) return false;
    }
    return true;
  });
  // Copied so that the waits on children run without the lock, which Adopt and TerminateChildren
  // need.
  std::vector<std::shared_ptr<platform::ChildProcess>> children = children_;
  lock.unlock();
  std::list<std::thread> threads = TakeEnded();
  JoinAll(threads);
  if (!ended) return false;
  for (const auto& child : children) {
    const auto left = deadline - std::chrono::steady_clock::now();
    const auto leftMillis = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (!child->WaitUntilGone(leftMillis > 0 ? static_cast<uint32_t>(leftMillis) : 0)) return false;
  }
  return true;
}

void WorkGroup::Ended(Member* member) {
  std::lock_guard<std::mutex> lock(mutex_);
  member->ended = true;
  changed_.notify_all();
}

std::list<std::thread> WorkGroup::TakeEnded() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::list<std::thread> threads;
  for (auto at = members_.begin(); at != members_.end();) {
    if (at->ended) {
      threads.push_back(std::move(at->thread));
      at = members_.erase(at);
    } else {
      ++at;
    }
  }
  return threads;
}
