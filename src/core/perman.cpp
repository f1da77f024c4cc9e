// Perman's single-instance test.
#include "core/perman.hpp"

#include "core/single_instance.hpp"

namespace lh {

// Allows one Perman per engine: awake passes the engine's slot to claimSingleInstance, which tests
// and fills it.
Ref<Perman>& Perman::Instance(Engine& engine) { return instanceSlot<Perman>(engine); }

void Perman::awake() { claimSingleInstance(*this, Instance(engine())); }

}  // namespace lh
