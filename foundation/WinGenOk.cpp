#include "foundation/WinGenOk.h"
