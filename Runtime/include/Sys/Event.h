// Events: a list of subscribers that is invoked as a snapshot.
//
//   Sys::Event<int> changed;
//   auto token = changed.Add([](int v) { ... });
//   changed.Invoke(3);        // every subscriber present when Invoke began, in order
//   changed.Remove(token);
//
// Conventions:
// - Invoke calls the subscribers as they were when it began: one added during the
//   call is not called this time, one removed during the call still is.
// - An error raised by a subscriber passes to the caller of Invoke; the later
//   subscribers are not called for that invocation.
// - Adding an empty callback does nothing (answers token 0), like adding null.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Sys/Object.h"

namespace Sys {

template <class... Args>
class Event {
 public:
  using Handler = Action<Args...>;
  using Token = uint64_t;

  Token Add(Handler handler) {
    if (!handler) return 0;
    auto next = std::make_shared<List>(*handlers_);
    next->push_back({++lastToken_, std::move(handler)});
    handlers_ = std::move(next);
    return lastToken_;
  }
  // False when no subscriber has that token.
  bool Remove(Token token) {
    auto next = std::make_shared<List>();
    for (const auto& entry : *handlers_)
      if (entry.token != token) next->push_back(entry);
    if (next->size() == handlers_->size()) return false;
    handlers_ = std::move(next);
    return true;
  }
  void Clear() { handlers_ = std::make_shared<const List>(); }
  bool Empty() const { return handlers_->empty(); }
  std::size_t Count() const { return handlers_->size(); }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = handlers_;
    for (const auto& entry : *snapshot) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
  Token lastToken_ = 0;
};

}  // namespace Sys
