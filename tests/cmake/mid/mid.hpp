// The probes' middle library: its header names neither of its dependencies.
#pragma once

namespace lh::probe {

int mid();

}  // namespace lh::probe
