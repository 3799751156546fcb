#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace advertising {

// A list of event handlers that the plug-in's thread may raise while the main
// thread subscribes: every change makes a new list (copy on write) under the
// lock, and a raise works on the list as it was, without the lock.
template <class... Args>
class OrvEventList {
 public:
  using Handler = std::function<void(Args...)>;
  struct Entry {
    int id = 0;
    std::string name;  // the handler's name, for the too-many-subscribers warning
    Handler handler;
  };
  using Snapshot = std::shared_ptr<const std::vector<Entry>>;

  // Returns the id that unsubscribes it.
  int Subscribe(Handler handler, std::string name = "handler") {
    std::lock_guard lock(mutex_);
    auto list = list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
    const int id = ++nextId_;
    list->push_back({id, std::move(name), std::move(handler)});
    list_ = std::move(list);
    return id;
  }

  void Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    if (!list_) return;
    auto list = std::make_shared<std::vector<Entry>>(*list_);
    list->erase(std::remove_if(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; }),
                list->end());
    // An empty list is none, as before the first subscriber.
    list_ = list->empty() ? nullptr : Snapshot(std::move(list));
  }

  // The handlers now, or none.
  Snapshot Get() const {
    std::lock_guard lock(mutex_);
    return list_;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    list_ = nullptr;
  }

 private:
  mutable std::mutex mutex_;
  Snapshot list_;
  int nextId_ = 0;
};

}  // namespace advertising
