// One step of a routine.
#include "platform/engine/routine.hpp"

namespace lh {

void Routine::resume() {
  if (done()) return;
  handle_.resume();
  if (auto error = handle_.promise().error) {
    handle_.promise().error = nullptr;
    std::rethrow_exception(error);
  }
}

}  // namespace lh
