#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "base/Result.h"
#include "engine/core/Event.h"
#include "online/net/wire/WireValues.h"

namespace online::net {

class Networked;

// What the layer needs of any replicated variable, whatever its type.
class ReplicatedBase {
 public:
  virtual ~ReplicatedBase() = default;

 protected:
  ReplicatedBase() = default;
  // A copy belongs to no object until its own object declares it.
  ReplicatedBase(const ReplicatedBase&) {}
  ReplicatedBase& operator=(const ReplicatedBase&) = delete;

  // Refuses (and logs) a write on a peer that is not the host while the object is
  // spawned; marks the value for the next frame's batch when it may go ahead.
  base::Status CheckWrite() const;
  void MarkChanged();

 private:
  friend class Networked;
  friend class NetworkLayer;
  virtual void WriteValue(WireWriter& w) const = 0;
  // Into the staging slot, so a whole batch is read before any value changes.
  virtual void ReadStaged(WireReader& r) = 0;
  // Takes the staged value; true when it differs from the one held.
  virtual bool ApplyStaged() = 0;
  virtual void NotifyApplied() = 0;

  Networked* owner_ = nullptr;
  bool dirty_ = false;
};

// A value of the networked object that only the host writes. Every peer reads it;
// every change (old, new) is told through OnChanged: on the host as the write
// happens, on a client once the whole frame's batch of changes has been applied,
// variable by variable in the order the objects declared them. T is bool,
// std::int32_t, float or FixedText.
template <class T>
class Replicated final : public ReplicatedBase {
 public:
  explicit Replicated(T initial = T{}) : value_(std::move(initial)) {}
  Replicated(const Replicated& other) : ReplicatedBase(other), value_(other.value_) {}

  const T& Value() const { return value_; }
  // The host's write (or any write while the object is not spawned). A client's
  // write while spawned, and a float that is not finite, are refused and logged.
  base::Status Set(T value) {
    if (const base::Status allowed = CheckWrite(); !allowed.ok()) return allowed;
    if constexpr (std::is_same_v<T, float>) {
      if (!std::isfinite(value)) return base::Error{"a replicated float must be finite"};
    }
    if (value == value_) return {};
    T old = std::exchange(value_, std::move(value));
    MarkChanged();
    OnChanged.Raise(old, value_);
    return {};
  }

  engine::Event<T, T> OnChanged;

 private:
  void WriteValue(WireWriter& w) const override { Write(w, value_); }
  void ReadStaged(WireReader& r) override { Read(r, staged_); }
  bool ApplyStaged() override {
    if (staged_ == value_) return false;
    previous_ = std::exchange(value_, staged_);
    return true;
  }
  void NotifyApplied() override { OnChanged.Raise(previous_, value_); }

  T value_;
  T staged_{};
  T previous_{};
};

}  // namespace online::net
