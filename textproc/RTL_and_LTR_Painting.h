// Painting of left-to-right and right-to-left text: word chunks and their line layout, the
// text drawer, and the concordance-line painter. Each topic has its own header, included here.
#pragma once

#include "textproc/RTL_and_LTR_Painting_canvas.h"
#include "textproc/RTL_and_LTR_Painting_chunks.h"
#include "textproc/RTL_and_LTR_Painting_drawer.h"
