#pragma once

#include <functional>
#include <memory>

namespace norvex {

class PreviewFile;

// The preview window, to its renderer. It takes its settings and its pages from the renderer.
class PreviewForm {
 public:
  virtual ~PreviewForm() = default;

  // Shows the window, calls the renderer's LayOut() from inside it, and returns when the window has closed
  // and that call has ended.
  virtual void ShowModal() = 0;
  // Handles the user's pending input. Called after every printed record.
  virtual void Yield() = 0;
  // Closes the window, and aborts a layout that is still running. Nothing is destroyed.
  virtual void Release() = 0;
};

// Answers null when no window can be made.
using PreviewFormFactory = std::function<std::unique_ptr<PreviewForm>(PreviewFile& renderer)>;

}  // namespace norvex
