/*
 * Replaces the real desktop in tests. Texts and deliveries land in public vectors for a test to
 * inspect, while the picked table and the default printer are answered from fields that it sets
 * beforehand, both empty at first. Files to open or print, print jobs and mail pass through
 * Deliver, which deliveryFails turns into a throw.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/text/error.h"

namespace norvex::test {

// Records what it is asked to do, and fails on demand.
class FakeDesktop : public Desktop {
 public:
  void ShowError(std::string_view text) override { errors.emplace_back(text); }
  void Log(std::string_view line) override { log.emplace_back(line); }
  void ShowStatus(std::string_view text) override {
    statuses.emplace_back(text);
    if (onStatus) onStatus(text);
  }
  std::optional<std::string> PickTable() override { return pickedTable; }
  std::optional<PrinterMetrics> DefaultPrinter() override { return printer; }

  void ShellExecute(ShellVerb verb, std::string_view target) override {
    // Any verb other than kOpen is recorded as printing.
    Deliver(verb == ShellVerb::kOpen ? opened : printed, std::string(target));
  }
  void Print(const PrintJob& job) override {
    Deliver(jobs, job);
    if (onPrint) onPrint(job);
  }
  void SendMail(const MailItem& mail) override { Deliver(sent, mail); }
  void DisplayMail(const MailItem& mail) override { Deliver(drafts, mail); }

  std::optional<std::string> pickedTable;
  std::optional<PrinterMetrics> printer;
  bool deliveryFails = false;
  std::function<void(const PrintJob&)> onPrint;    // while the job's file still exists
  std::function<void(std::string_view)> onStatus;  // once the status is recorded

  std::vector<std::string> errors, log, statuses, opened, printed;
  std::vector<PrintJob> jobs;
  std::vector<MailItem> sent, drafts;

 private:
  // Throws before recording, so a refused item leaves no entry and Print does not reach onPrint.
  template <typename T>
  void Deliver(std::vector<T>& record, const T& item) const {
    if (deliveryFails) throw Error("the desktop refuses");
    record.push_back(item);
  }
};

}  // namespace norvex::test
