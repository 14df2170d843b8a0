/*
 * Runs work on a background thread and carries its exception back to the caller. Start() leaves
 * the work in a slot and wakes Serve(), which runs it and marks it done for Wait(). One condition
 * variable signals both ways.
 */
#include "platform/pdf/worker.h"

#include <system_error>
#include <utility>

#include "platform/text/error.h"

namespace norvex::pdf {

Worker::~Worker() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    isStopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Worker::Start(std::function<void()> work) {
  // Only the caller's side touches this flag, so it needs no lock.
  if (isBusy_) throw Error("the worker's work before has not been waited for");
  isBusy_ = true;
  {
    const std::lock_guard lock(mutex_);
    work_ = std::move(work);
    isDone_ = false;
  }
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&Worker::Serve, this);
    } catch (const std::system_error&) {
      // Without a thread the work is done here, which only takes longer.
      try {
        std::exchange(work_, nullptr)();
      } catch (...) {
        error_ = std::current_exception();
      }
      isDone_ = true;
      return;
    }
  }
  changed_.notify_all();
}

void Worker::Wait() {
  if (!isBusy_) throw Error("the worker has no work to wait for");
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return isDone_; });
  isBusy_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void Worker::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return work_ || isStopping_; });
    // Stopping is tested first, so work not yet taken is dropped.
    if (isStopping_) return;
    const std::function<void()> work = std::exchange(work_, nullptr);
    // Unlocked while the work runs, so that Wait() and the destructor can take the mutex
    // meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    isDone_ = true;
    changed_.notify_all();
  }
}

}  // namespace norvex::pdf
