#pragma once
// The server's workers: a thread for each connection being served, started as
// connections come and kept for the next ones, up to a cap past which
// connections wait for a free worker. A few slow clients then hold threads of
// their own rather than the ones a normal request needs.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(size_t maxThreads) : max_(maxThreads) {}
  GrowingPool(const GrowingPool&) = delete;
  GrowingPool& operator=(const GrowingPool&) = delete;
  ~GrowingPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override;
  // Finishes the waiting tasks, then ends the threads.
  void shutdown() override;

 private:
  void Work();

  const size_t max_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};
