// Lazy sequences: Generator<T>, a C++20 coroutine that yields values one at a
// time, and Enumerable<T>, a re-walkable sequence whose every walk runs a fresh
// generator.
//
//   Sys::Enumerable<int> Evens(int limit) {
//     return Sys::Enumerable<int>([limit]() -> Sys::Generator<int> {
//       for (int i = 0; i < limit; i += 2) co_yield i;
//     });
//   }
//   for (int v : Evens(10)) ...               // work happens while the caller walks
//   auto e = Evens(10).GetEnumerator();       // MoveNext()/Current(); Reset() raises
//
// Conventions:
// - A generator starts suspended: nothing of its body runs until the first step.
// - An error raised in the body reaches the caller of the step that ran it; the
//   generator is finished afterwards.
// - Abandoning a walk (destroying the generator, enumerator or iterator) destroys
//   the coroutine frame, so the body's locals are destroyed at once.
// - Enumerable keeps its factory alive for every walk it started, so a capturing
//   lambda is safe there. A capturing lambda called directly must outlive the
//   generator it returns; pass state as parameters instead (they are copied into
//   the frame).
// - Enumerator::Reset() raises NotSupportedException: restarting in place is not
//   offered; walk the Enumerable again instead.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Sys/Exception.h"

namespace Sys {

template <class T>
class Generator {
 public:
  struct promise_type {
    const T* current = nullptr;
    std::exception_ptr error;

    Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(const T& value) noexcept {
      current = std::addressof(value);
      return {};
    }
    std::suspend_always yield_value(T&& value) noexcept {
      current = std::addressof(value);
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Generators only yield; they cannot wait.
    template <class U>
    std::suspend_never await_transform(U&&) = delete;
  };

  Generator() = default;
  Generator(Generator&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)), keepAlive_(std::move(other.keepAlive_)) {}
  Generator& operator=(Generator&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, nullptr);
      keepAlive_ = std::move(other.keepAlive_);
    }
    return *this;
  }
  ~Generator() { Destroy(); }

  // Runs the body to its next value; false once it has ended (and from then on).
  // An error raised by the body passes to the caller.
  bool MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.promise().current = nullptr;
    handle_.resume();
    if (handle_.promise().error) {
      auto error = std::exchange(handle_.promise().error, nullptr);
      std::rethrow_exception(error);
    }
    return !handle_.done();
  }
  // The value of the last successful MoveNext. Raises InvalidOperationException
  // "Enumeration has either not started or has already finished." otherwise.
  const T& Current() const {
    if (!handle_ || handle_.done() || handle_.promise().current == nullptr)
      throw InvalidOperationException("Enumeration has either not started or has already finished.");
    return *handle_.promise().current;
  }

  // Range-for over one walk of this generator.
  struct Sentinel {};
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    explicit Iterator(Generator* g) : g_(g) { done_ = !g_->MoveNext(); }
    const T& operator*() const { return g_->Current(); }
    Iterator& operator++() {
      done_ = !g_->MoveNext();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return done_; }

   private:
    Generator* g_;
    bool done_;
  };
  Iterator begin() { return Iterator(this); }
  Sentinel end() { return {}; }

  // Keeps `owner` alive as long as this generator (used by Enumerable).
  void KeepAlive(std::shared_ptr<const void> owner) { keepAlive_ = std::move(owner); }

 private:
  explicit Generator(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  std::coroutine_handle<promise_type> handle_;
  std::shared_ptr<const void> keepAlive_;
};

// One walk of an Enumerable, in the managed iterator shape.
template <class T>
class Enumerator {
 public:
  explicit Enumerator(Generator<T> g) : g_(std::move(g)) {}
  bool MoveNext() { return g_.MoveNext(); }
  const T& Current() const { return g_.Current(); }
  // Raises NotSupportedException (default message).
  [[noreturn]] void Reset() { throw NotSupportedException(); }

 private:
  Generator<T> g_;
};

template <class T>
class Enumerable {
 public:
  using Factory = std::function<Generator<T>()>;

  // An empty sequence.
  Enumerable() : Enumerable([]() -> Generator<T> { co_return; }) {}
  // Raises ArgumentNullException for an empty factory.
  explicit Enumerable(Factory factory) {
    if (!factory) throw ArgumentNullException("factory");
    factory_ = std::make_shared<const Factory>(std::move(factory));
  }

  // A fresh walk; each call starts over.
  Enumerator<T> GetEnumerator() const { return Enumerator<T>(Start()); }

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    explicit Iterator(Generator<T> g) : g_(std::make_unique<Generator<T>>(std::move(g))) { done_ = !g_->MoveNext(); }
    const T& operator*() const { return g_->Current(); }
    Iterator& operator++() {
      done_ = !g_->MoveNext();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(typename Generator<T>::Sentinel) const { return done_; }

   private:
    std::unique_ptr<Generator<T>> g_;
    bool done_;
  };
  Iterator begin() const { return Iterator(Start()); }
  typename Generator<T>::Sentinel end() const { return {}; }

  // Walks the sequence once into a vector.
  std::vector<T> ToVector() const {
    std::vector<T> out;
    for (const T& v : *this) out.push_back(v);
    return out;
  }

 private:
  Generator<T> Start() const {
    Generator<T> g = (*factory_)();
    g.KeepAlive(factory_);
    return g;
  }
  std::shared_ptr<const Factory> factory_;
};

}  // namespace Sys
