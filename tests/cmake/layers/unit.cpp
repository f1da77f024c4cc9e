// A source for the static libraries of the layer tree, which is configured and never built.
