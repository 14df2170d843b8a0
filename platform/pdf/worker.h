#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace norvex::pdf {

// A thread of its own that makes one text at a time while its caller goes on. The thread starts with the
// first text; where none can be started, Start() makes the text at once.
class Worker {
 public:
  Worker() = default;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker();  // after the text that is being made

  // The text before must have been taken.
  void Start(std::function<std::string()> make);
  // Waits for the text and returns it, or throws what making it threw.
  std::string Take();

 private:
  void Serve();

  bool isBusy_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<std::string()> make_;  // until the thread takes it
  bool isMade_ = false;
  bool isStopping_ = false;
  std::string made_;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace norvex::pdf
