// Basic shared types. Callers include this header; each topic has its own header.
#pragma once

#include "foundation/basic_types_grid.h"
#include "foundation/basic_types_host.h"
#include "foundation/basic_types_records.h"
