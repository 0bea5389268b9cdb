// The search engines: finding parsed search words in text buffers, the lists of hits, and the
// search-word lists.
// Callers include this header; each topic has its own.
#pragma once

#include "textproc/search_engines_engine.h"
#include "textproc/search_engines_found.h"
#include "textproc/search_engines_items.h"
