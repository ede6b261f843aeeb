// A shaped link for one test: two network namespaces of their own joined by a veth pair
// whose ends send at a set rate (tests/support/shaped_link.sh), removed when the object
// goes. The server side has kServerAddress, the client side kClientAddress; a thread enters
// a side with a ScopedNamespace, and every socket it makes there stays there.
#pragma once

#include <string>

class ShapedLink {
 public:
  static constexpr const char* kServerAddress = "169.254.17.1";
  static constexpr const char* kClientAddress = "169.254.17.2";

  /// Makes the link at `rate`, a tc rate such as "8mbit". Check `ready()` before use.
  explicit ShapedLink(const std::string& rate);
  ~ShapedLink();
  ShapedLink(const ShapedLink&) = delete;
  ShapedLink& operator=(const ShapedLink&) = delete;

  bool ready() const { return whyNot_.empty(); }
  /// Why the link could not be made (no root, no namespaces, no tbf), for the skip message.
  const std::string& whyNot() const { return whyNot_; }
  std::string serverNamespace() const { return name_ + "-s"; }
  std::string clientNamespace() const { return name_ + "-c"; }

 private:
  std::string name_;
  std::string whyNot_;
};

/// The calling thread in the named network namespace until the object goes.
class ScopedNamespace {
 public:
  explicit ScopedNamespace(const std::string& name);
  ~ScopedNamespace();
  ScopedNamespace(const ScopedNamespace&) = delete;
  ScopedNamespace& operator=(const ScopedNamespace&) = delete;

  bool entered() const { return entered_; }

 private:
  int home_ = -1;
  bool entered_ = false;
};
