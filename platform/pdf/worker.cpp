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

void Worker::Start(std::function<std::string()> make) {
  if (isBusy_) throw Error("the worker's text before has not been taken");
  isBusy_ = true;
  {
    const std::lock_guard lock(mutex_);
    make_ = std::move(make);
    isMade_ = false;
  }
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&Worker::Serve, this);
    } catch (const std::system_error&) {
      // Without a thread the text is made here, which only takes longer.
      try {
        made_ = std::exchange(make_, nullptr)();
      } catch (...) {
        error_ = std::current_exception();
      }
      isMade_ = true;
      return;
    }
  }
  changed_.notify_all();
}

std::string Worker::Take() {
  if (!isBusy_) throw Error("the worker has no text to take");
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return isMade_; });
  isBusy_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return std::exchange(made_, {});
}

void Worker::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return make_ || isStopping_; });
    if (isStopping_) return;
    const std::function<std::string()> make = std::exchange(make_, nullptr);
    lock.unlock();
    std::string made;
    std::exception_ptr error;
    try {
      made = make();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    made_ = std::move(made);
    error_ = error;
    isMade_ = true;
    changed_.notify_all();
  }
}

}  // namespace norvex::pdf
