// Types only: see the header.
#include "foundation/bare_assemb_types.h"
