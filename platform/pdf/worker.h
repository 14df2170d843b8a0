#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace norvex::pdf {

// A thread of its own that does one piece of work at a time while its caller goes on. The thread starts with
// the first piece; where none can be started, Start() does the work at once.
class Worker {
 public:
  Worker() = default;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker();  // after the work that is being done

  // The work before must have been waited for.
  void Start(std::function<void()> work);
  // Waits for the work to be done, and throws what it threw.
  void Wait();

 private:
  void Serve();

  bool isBusy_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> work_;  // until the thread takes it
  bool isDone_ = false;
  bool isStopping_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace norvex::pdf
