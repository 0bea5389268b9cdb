// The search engines: finding parsed search words in text buffers, and the lists of hits.
// Callers include this header; each topic has its own.
#pragma once

#include "textproc/search_engines_engine.h"
#include "textproc/search_engines_found.h"
