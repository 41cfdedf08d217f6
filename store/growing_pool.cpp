/*
 * Queues each task and starts a thread only when queued tasks outnumber the idle workers and fewer
 * than max_ threads run. Workers count themselves idle while waiting on wake_. shutdown sets
 * stopping_ and joins the threads, which leave only once the queue is empty.
 */
#include "growing_pool.h"

#include <system_error>

void GrowingPool::enqueue(std::function<void()> fn) {
  std::function<void()> here;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(fn));
    // For example, with two idle workers a third queued task starts a thread.
    if (idle_ < jobs_.size() && threads_.size() < max_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had now: the task waits for one of those running,
        // or, with none, runs here.
        if (threads_.empty()) {
          here = std::move(jobs_.back());
          jobs_.pop_back();
        }
      }
    }
  }
  if (here) here();
  else wake_.notify_one();
}

void GrowingPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& t : threads) t.join();
}

void GrowingPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    // The wait ends with an empty queue only when stopping, so tasks still queued are finished
    // first.
    if (jobs_.empty()) return;
    std::function<void()> fn = std::move(jobs_.front());
    jobs_.pop_front();
    // Runs the task unlocked, so enqueue and the other workers go on meanwhile.
    lock.unlock();
    fn();
    lock.lock();
  }
}
