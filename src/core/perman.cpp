// Perman's single-instance test.
#include "core/perman.hpp"

#include "core/single_instance.hpp"

namespace lh {

void Perman::awake() { claimSingleInstance(*this, Instance); }

}  // namespace lh
