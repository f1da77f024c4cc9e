// Something that finishes in a later frame (a background scene load, a web request); routines await it.
#pragma once

namespace lh {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  /// True once the operation has finished, successfully or not. Polled once per frame.
  virtual bool isDone() const = 0;
};

}  // namespace lh
