// OpenGL 3.3 core, straight from Mesa's libGL: no loader library.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
