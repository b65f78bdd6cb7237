#pragma once
// Intrusive shared ownership for display objects and everything that registers handlers.
// A new object starts with one reference that belongs to its creator (make<T>() adopts it),
// so a constructor can hand out Ref(this) to handler registries before it returns.
//
// An empty Ref is an "empty handle": dereferencing it through -> does nothing useful but is
// safe for the platform's display types (a fresh detached stand-in object answers with its
// defaults) and is counted as a miss, which whole-game tests assert to be zero.
#include <cstddef>
#include <deque>
#include <type_traits>
#include <utility>

namespace mw {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  void retain() const { ++refs_; }
  void release() const {
    if (--refs_ == 0) delete this;
  }
  long ref_count() const { return refs_; }

 private:
  mutable long refs_ = 1;
};

// Records a use of an empty handle (counted, traced as {"ev":"miss"}).
void note_miss(const char* what);
long miss_count();
void reset_miss_count();

// Stand-in objects for empty handles, defined for the display types that child lookups return.
template <class T>
struct NullObject {
  static constexpr bool available = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Shares an object that someone else already owns (for example `this`).
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.get()) {
    if (p_) p_->retain();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Takes over the creation reference of a freshly constructed object.
  static Ref adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }

  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* operator->() const {
    if (p_) return p_;
    if constexpr (NullObject<T>::available) {
      note_miss(NullObject<T>::name);
      return NullObject<T>::get();
    } else {
      static_assert(NullObject<T>::available || sizeof(T) > 0);
      note_miss("object");
      return nullptr;  // a programming error: only display handles may be empty
    }
  }
  T& operator*() const { return *operator->(); }
  T* detach() { return std::exchange(p_, nullptr); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// A fresh detached stand-in for an empty handle, kept alive for the next few misses so that a
// chained call on the returned pointer stays valid.
template <class T, class Made = T>
T* fresh_stand_in() {
  static std::deque<Ref<Made>> recent;
  recent.push_back(make<Made>());
  recent.back()->stand_in = true;
  if (recent.size() > 16) recent.pop_front();
  return recent.back().get();
}

// Checked downcast; empty when the object is not a T.
template <class T, class U>
Ref<T> ref_cast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace mw
