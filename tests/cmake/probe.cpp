// Includes the one header named by PROBE_HEADER: whether this compiles tells what a target can see.
#include PROBE_HEADER
